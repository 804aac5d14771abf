/*
 * Scans the text once to fill a table for each direction, so a later lookup is only a clamp and an
 * array read. The static length runs the same scanner without building tables, so both counts
 * agree.
 */
#include "Platform/Graphics/TextIndex.h"

#include <algorithm>

namespace platform::gfx {

namespace {

// Length of the UTF-8 sequence starting at i (1 for malformed bytes) and its UTF-16 units.
void sequenceAt(std::string_view text, size_t i, size_t& bytes, long& units)
{
    auto lead = static_cast<unsigned char>(text[i]);
    size_t need = lead < 0x80 ? 1
        : (lead >> 5) == 0x6  ? 2
        : (lead >> 4) == 0xE  ? 3
        : (lead >> 3) == 0x1E ? 4
                              : 0;
    // A sequence cut short by the end of the text counts as one malformed byte, which also keeps
    // the loop below within bounds.
    if (need == 0 || i + need > text.size()) {
        bytes = 1;
        units = 1;
        return;
    }
    for (size_t k = 1; k < need; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            bytes = 1;
            units = 1;
            return;
        }
    }
    bytes = need;
    units = need == 4 ? 2 : 1;
}

} // namespace

TextIndex::TextIndex(std::string_view text)
{
    // Enough for any text, since no sequence has more units than bytes.
    byteAtUnit_.reserve(text.size() + 1);
    unitAtByte_.assign(text.size() + 1, 0);
    long unit = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t bytes;
        long units;
        sequenceAt(text, i, bytes, units);
        // A one-byte character followed by a four-byte one gives byteAtUnit_ 0, 1, 1, 5 and
        // unitAtByte_ 0, 1, 1, 1, 1, 3.
        for (long u = 0; u < units; ++u)
            byteAtUnit_.push_back(static_cast<long>(i));
        for (size_t b = 0; b < bytes; ++b)
            unitAtByte_[i + b] = unit;
        unit += units;
        i += bytes;
    }
    // The closing entries make the end offset itself valid, and leave empty text with length 0.
    byteAtUnit_.push_back(static_cast<long>(text.size()));
    unitAtByte_[text.size()] = unit;
}

long TextIndex::byteOffset(long utf16Offset) const
{
    utf16Offset = std::clamp<long>(utf16Offset, 0, utf16Length());
    return byteAtUnit_[static_cast<size_t>(utf16Offset)];
}

long TextIndex::utf16Offset(long byteOffset) const
{
    byteOffset = std::clamp<long>(byteOffset, 0, static_cast<long>(unitAtByte_.size()) - 1);
    return unitAtByte_[static_cast<size_t>(byteOffset)];
}

long TextIndex::utf16Length(std::string_view text)
{
    long units = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t bytes;
        long u;
        sequenceAt(text, i, bytes, u);
        units += u;
        i += bytes;
    }
    return units;
}

} // namespace platform::gfx
