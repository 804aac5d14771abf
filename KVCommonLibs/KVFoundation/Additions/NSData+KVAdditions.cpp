/*
 * Turns bytes into MD5, HMAC-SHA1 and Base64 codes; the two hash calls pass a view of the bytes to
 * the text overloads, while Base64 goes to the platform in both directions.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSData+KVAdditions.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Platform/Foundation/DataEncoding.h"

namespace {

// Borrows the storage without a copy, so the view must not outlive the data.
std::string_view bytesView(const platform::Data& bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

} // namespace

std::string MD5EncodedString(const platform::Data& bytes)
{
    return MD5EncodedString(bytesView(bytes));
}

platform::Data HMACSHA1EncodedDataWithKey(const platform::Data& bytes, std::string_view key)
{
    return HMACSHA1EncodedDataWithKey(bytesView(bytes), key);
}

std::string base64EncodedString(const platform::Data& bytes)
{
    return platform::DataEncoding::base64(bytes);
}

std::optional<platform::Data> dataWithBase64EncodedString(std::string_view text)
{
    return platform::DataEncoding::dataFromBase64(text);
}
