#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

// Digests and codes of texts (the string categories "NSString_MD5", "Additions" and "KVAdditions").
// A text enters as its UTF-8 bytes. Pure functions; any thread.

// MD5 in 32 lower-case hex digits, of the bytes up to the first zero byte.
std::string md5HexDigest(std::string_view text);
std::string md5Hash(std::string_view text);
std::string MD5(std::string_view text);
// MD5 of all the bytes in 32 upper-case hex digits.
std::string MD5EncodedString(std::string_view text);
// SHA-1 in 40 upper-case hex digits.
std::string sha1(std::string_view text);
// Base64 of the 20 SHA-1 bytes.
std::string sha1_base64(std::string_view text);
// The 20 bytes of HMAC-SHA1 keyed with the key text's bytes.
platform::Data HMACSHA1EncodedDataWithKey(std::string_view text, std::string_view key);
std::string base64EncodedString(std::string_view text);
// Upper-case hex of the bytes; nothing for absent bytes.
std::optional<std::string> hexStringOfData(const std::optional<platform::Data>& bytes);
// Lenient: digits of either case, any other character counts 0, an odd last digit is a high half.
std::optional<platform::Data> dataOfHexString(const std::optional<std::string>& hex);
// A new UUID in its 36-character upper-case form.
std::string generateGuid();
std::string GUIDString();
