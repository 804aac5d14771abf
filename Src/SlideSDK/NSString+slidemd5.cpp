#include "Src/SlideSDK/NSString+slidemd5.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"

std::string slidemd5_md5(std::string_view text)
{
    // A C string ends at its first NUL; the digest sees what such a string holds.
    const auto end = text.find('\0');
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    return platform::DataEncoding::hexString(platform::Digest::md5(text));
}
