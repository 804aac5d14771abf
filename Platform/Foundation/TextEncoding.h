#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Conversion of UTF-8 text to and from the legacy encodings the system meets: GB 18030 and its
// subsets GBK and GB 2312, Big5, UTF-16 in either byte order, Latin-1 and ASCII.
// Conversions are strict: a character the target cannot hold, bytes that are not valid in the
// source encoding, or input that is not valid UTF-8 give nullopt, never a replacement character.
class TextEncoding {
public:
    enum Encoding { UTF8, ASCII, Latin1, GB18030, GBK, GB2312, Big5, UTF16LE, UTF16BE };

    static std::optional<Data> encode(std::string_view text, Encoding encoding);
    static std::optional<std::string> decode(const Data& bytes, Encoding encoding);
    static std::optional<std::string> decode(std::string_view bytes, Encoding encoding);
    // Byte count of the text in the encoding, or nullopt when it cannot be encoded.
    static std::optional<size_t> byteCount(std::string_view text, Encoding encoding);

    // The encoding of a charset name as HTTP and HTML give it ("utf-8", "GBK", "gb2312", "big5",
    // "ISO-8859-1" ...), letter case ignored; nullopt for one this class does not handle.
    static std::optional<Encoding> fromName(std::string_view charset);
    static const char* name(Encoding encoding);
};

} // namespace platform
