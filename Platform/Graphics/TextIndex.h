#pragma once

#include <string_view>
#include <vector>

namespace platform::gfx {

// Maps positions in UTF-8 text between byte offsets and UTF-16 units, as the platform counts
// characters: a character outside the basic plane counts two units. Malformed bytes count one
// unit each. Offsets past the end are clamped.
class TextIndex {
public:
    explicit TextIndex(std::string_view text);

    long utf16Length() const { return static_cast<long>(byteAtUnit_.size()) - 1; }
    // The byte offset of a UTF-16 offset; an offset inside a surrogate pair maps to the start of
    // its character.
    long byteOffset(long utf16Offset) const;
    // The UTF-16 offset of a byte offset; a byte inside a character maps to that character's start.
    long utf16Offset(long byteOffset) const;

    static long utf16Length(std::string_view text);

private:
    std::vector<long> byteAtUnit_; // utf16Length + 1 entries
    std::vector<long> unitAtByte_; // size + 1 entries
};

} // namespace platform::gfx
