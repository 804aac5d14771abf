// Sample texts shared by the text tests (one definition, so the sources can be compiled in one batch).
#pragma once

#include <string>

// "😀" is U+1F600: one code point, written in UTF-16 as a surrogate pair (two units).
inline const std::string kEmoji = "\xF0\x9F\x98\x80";
