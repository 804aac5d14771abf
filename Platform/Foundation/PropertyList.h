#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// Property lists in XML and binary form. Integers, doubles, bools, texts, data, dates, arrays and
// dictionaries round-trip; the null object has no property-list form and is left out of containers.
// A keyed-archive reference (UID) reads as the dictionary {"CF$UID": n}, and such a dictionary is
// written as a reference, as the platform's XML form has it.
//
// Stored files are not trusted: before the bytes reach the property-list library they pass a check of
// their own that refuses what would abort, overflow the stack or exhaust memory there (a NUL in a
// dictionary key, nesting past kMaxDepth, cycles, and object graphs that expand past the budgets
// below, where an object shared by several containers counts each time it is reached).
class PropertyList {
public:
    enum class Format { XML, Binary };

    // Containers nested deeper than this are refused.
    static constexpr int kMaxDepth = 512;
    // The tree the bytes expand to, shared objects counted at every place they are reached: at most
    // this many objects, and this many bytes of text and data.
    static constexpr std::size_t kMaxExpandedObjects = 500'000;
    static constexpr std::size_t kMaxExpandedBytes = 32u << 20;

    static Data write(const Value& value, Format format = Format::XML);
    // Reads either form (detected from the bytes); nullopt and `error` set when the bytes are no plist
    // or are refused. Without `error`, a refusal is logged as one warning.
    static std::optional<Value> read(const Data& bytes, std::string* error = nullptr);
};

} // namespace platform
