/*
 * Wraps a vector of symbols whose elements can only be read, with begin and end so that a
 * range-for works on it.
 */
#pragma once

#include "Kits/ZBarSDK/ZBarSymbol.h"

#include <cstddef>
#include <vector>

// The codes read from one picture, in the order the reader found them.
class ZBarSymbolSet {
public:
    ZBarSymbolSet() = default;
    explicit ZBarSymbolSet(std::vector<ZBarSymbol> symbols)
        : symbols_(std::move(symbols))
    {
    }

    std::size_t count() const { return symbols_.size(); }
    bool empty() const { return symbols_.empty(); }
    // The index is not checked: it must be below count(), so ask empty() before reading the first
    // symbol.
    const ZBarSymbol& operator[](std::size_t index) const { return symbols_[index]; }
    std::vector<ZBarSymbol>::const_iterator begin() const { return symbols_.begin(); }
    std::vector<ZBarSymbol>::const_iterator end() const { return symbols_.end(); }

private:
    std::vector<ZBarSymbol> symbols_;
};
