#pragma once

#include <string>
#include <string_view>

// The slide bar's digest: MD5 of the text's UTF-8 bytes up to the first NUL, as 32 upper-case
// hexadecimal digits. Pure; any thread.
std::string slidemd5_md5(std::string_view text);
