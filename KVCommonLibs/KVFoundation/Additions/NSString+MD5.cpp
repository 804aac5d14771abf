#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"

using platform::DataEncoding;
using platform::Digest;

std::string md5HexDigest(std::string_view text)
{
    // The C-string form of the text: it ends at the first zero byte.
    auto zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    return DataEncoding::hexString(Digest::md5(text), DataEncoding::HexCase::Lower);
}

std::string md5Hash(std::string_view text)
{
    return md5HexDigest(text);
}

std::string MD5(std::string_view text)
{
    return md5HexDigest(text);
}

std::string MD5EncodedString(std::string_view text)
{
    return DataEncoding::hexString(Digest::md5(text));
}

std::string sha1(std::string_view text)
{
    return DataEncoding::hexString(Digest::sha1(text));
}

std::string sha1_base64(std::string_view text)
{
    return DataEncoding::base64(Digest::sha1(text));
}

platform::Data HMACSHA1EncodedDataWithKey(std::string_view text, std::string_view key)
{
    return Digest::hmac(Digest::Algorithm::SHA1, key, text);
}

std::string base64EncodedString(std::string_view text)
{
    return DataEncoding::base64(text);
}

std::optional<std::string> hexStringOfData(const std::optional<platform::Data>& bytes)
{
    if (!bytes)
        return std::nullopt;
    return DataEncoding::hexString(*bytes);
}

std::optional<platform::Data> dataOfHexString(const std::optional<std::string>& hex)
{
    if (!hex)
        return std::nullopt;
    // A character that is no hex digit reads as 0.
    auto digit = [](char c) -> int {
        const int value = platform::DataEncoding::hexDigitValue(c);
        return value < 0 ? 0 : value;
    };
    const std::string& text = *hex;
    // Every reply passes through here: one allocation, no per-character locale look-up.
    platform::Data bytes((text.size() + 1) / 2);
    for (std::size_t i = 0, out = 0; i < text.size(); i += 2, ++out) {
        int high = digit(text[i]);
        int low = i + 1 < text.size() ? digit(text[i + 1]) : 0;
        bytes[out] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return bytes;
}

std::string generateGuid()
{
    return platform::SecureRandom::uuidString();
}

std::string GUIDString()
{
    return generateGuid();
}
