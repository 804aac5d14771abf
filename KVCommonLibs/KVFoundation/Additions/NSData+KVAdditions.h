#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

// Codes of bytes (the data category "KVAdditions"). Pure functions; any thread.

// MD5 in 32 upper-case hex digits.
std::string MD5EncodedString(const platform::Data& bytes);
// The 20 bytes of HMAC-SHA1 keyed with the key text's UTF-8 bytes.
platform::Data HMACSHA1EncodedDataWithKey(const platform::Data& bytes, std::string_view key);
std::string base64EncodedString(const platform::Data& bytes);
// Nothing for text that is no Base64.
std::optional<platform::Data> dataWithBase64EncodedString(std::string_view text);
