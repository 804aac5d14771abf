#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The two language tables of the pinyin conversion, shipped as data files in the app bundle
// (Pinyin/GB2312Pinyin.txt and Pinyin/CJKFirstLetters.txt) and read once on first use.

// The syllable of a GB 2312 zone-position code (zone * 100 + position, "中" is 5448): upper case,
// toneless, "U" for u-umlaut. The empty text for codes outside the two levels of Chinese characters
// and for characters without an entry. Level-1 codes are found in the ordered list of runs, level-2
// codes by direct index. Any thread.
std::string pinyinFromZonePositionCode(std::uint32_t code);
// The same syllable appended to `out`, without a text of its own (the converter's loop).
void appendPinyinOfZonePositionCode(std::string& out, std::uint32_t code);

// The first letter (lower case) of the pinyin of an ideograph U+4E00 to U+9FA5; 0 outside that range
// or when the table is not available. Any thread.
char pinyinFirstLetter(char16_t ideograph);

// The whole initial-letter table, one letter per code point from U+4E00; empty when unavailable.
std::string_view pinyinFirstLetters();
