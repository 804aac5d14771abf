/*
 * Converts text between UTF-8 and the other encodings through ICU, with UTF-16 as the form in
 * between. encode checks the UTF-8, turns it into UTF-16 units and those into target bytes; decode
 * goes the other way and looks for lone surrogates before the units become UTF-8. UTF-8 in both
 * directions, and ASCII when decoding, need a validity check and no converter. The other paths
 * open a converter for the one call, so calls share no state. Both directions measure with an
 * empty buffer first, then fill one of exactly that size.
 */
#include "Platform/Foundation/TextEncoding.h"

#include "Platform/Foundation/Text.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace platform {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Also the result of name(). fromName lists each of these strings in lower case, so a name given
// out here parses back to the same encoding; keep the two in step. The return after the switch
// serves only a value outside the enumeration.
const char* icuName(TextEncoding::Encoding encoding)
{
    switch (encoding) {
    case TextEncoding::UTF8:
        return "UTF-8";
    case TextEncoding::ASCII:
        return "US-ASCII";
    case TextEncoding::Latin1:
        return "ISO-8859-1";
    case TextEncoding::GB18030:
        return "GB18030";
    case TextEncoding::GBK:
        return "windows-936";
    case TextEncoding::GB2312:
        return "EUC-CN";
    case TextEncoding::Big5:
        return "Big5";
    case TextEncoding::UTF16LE:
        return "UTF-16LE";
    case TextEncoding::UTF16BE:
        return "UTF-16BE";
    }
    return "UTF-8";
}

// A converter that stops at the first unmappable or malformed sequence instead of substituting.
Converter strictConverter(TextEncoding::Encoding encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(icuName(encoding), &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // No "best fit" mappings either: 國 must not quietly become another character.
    ucnv_setFallback(converter.get(), false);
    // ICU calls do nothing once the status holds a failure, so this one check covers both callback
    // setters above.
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

bool isAscii(std::string_view bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

std::optional<Data> TextEncoding::encode(std::string_view text, Encoding encoding)
{
    if (!Text::isValidUTF8(text))
        return std::nullopt;
    if (encoding == UTF8)
        return dataFromString(text);
    if (encoding == ASCII && !isAscii(text))
        return std::nullopt;
    const auto units = Text::toUTF16(text);
    // Empty text is a success with no bytes, which callers can tell apart from the nullopt of a
    // failure.
    if (units.empty())
        return Data {};
    auto converter = strictConverter(encoding);
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const auto source = reinterpret_cast<const UChar*>(units.data());
    const auto sourceLength = static_cast<int32_t>(units.size());
    // With no buffer and zero capacity ICU only counts the bytes, and reports an overflow as the
    // expected outcome; any other failure means a character the encoding cannot hold. For "中" in
    // GBK, one UTF-16 unit gives a count of 2.
    const int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, source, sourceLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    Data out(static_cast<size_t>(needed));
    // The overflow left by the measuring pass counts as a failure, and ICU would return at once if
    // it were still set.
    status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    const int32_t written = ucnv_fromUChars(
        converter.get(), reinterpret_cast<char*>(out.data()), needed, source, sourceLength, &status);
    // A full buffer without room for a terminator is a warning, not an error.
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> TextEncoding::decode(std::string_view bytes, Encoding encoding)
{
    if (encoding == UTF8)
        return Text::isValidUTF8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    if (encoding == ASCII)
        return isAscii(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    if (bytes.empty())
        return std::string();
    auto converter = strictConverter(encoding);
    if (!converter)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const auto sourceLength = static_cast<int32_t>(bytes.size());
    const int32_t needed = ucnv_toUChars(converter.get(), nullptr, 0, bytes.data(), sourceLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    // Sized in UTF-16 units, not bytes: the GBK bytes D6 D0 measure as one unit, U+4E2D.
    std::u16string units(static_cast<size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    const int32_t written = ucnv_toUChars(
        converter.get(), reinterpret_cast<UChar*>(units.data()), needed, bytes.data(), sourceLength, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    units.resize(static_cast<size_t>(written));
    // UTF-16 input may hold an unpaired surrogate, which UTF-8 cannot carry.
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // A high surrogate followed by a low one is a whole character, so both are skipped: D83D
        // DE00 passes. A D83D at the end, or a DE00 with no high one before it, falls through to
        // the check below and fails the decode. The bounds test must come before the read of the
        // next unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            return std::nullopt;
    }
    return Text::fromUTF16(units);
}

std::optional<std::string> TextEncoding::decode(const Data& bytes, Encoding encoding)
{
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), encoding);
}

std::optional<size_t> TextEncoding::byteCount(std::string_view text, Encoding encoding)
{
    // Runs the whole conversion and keeps only its size, so it costs as much as encode and fails
    // for the same text.
    auto bytes = encode(text, encoding);
    if (!bytes)
        return std::nullopt;
    return bytes->size();
}

std::optional<TextEncoding::Encoding> TextEncoding::fromName(std::string_view charset)
{
    // The table is matched exactly, so its entries must be in lower case and without blanks around
    // them: " GBK " becomes "gbk" and is found. A plain "utf-16" is not listed and gives nullopt,
    // as it does not tell the byte order.
    const std::string name = Text::lowercase(Text::trimmed(charset));
    struct Entry {
        const char* name;
        Encoding encoding;
    };
    static constexpr Entry entries[] = {
        { "utf-8", UTF8 },
        { "utf8", UTF8 },
        { "us-ascii", ASCII },
        { "ascii", ASCII },
        { "iso-8859-1", Latin1 },
        { "latin1", Latin1 },
        { "iso8859-1", Latin1 },
        { "gb18030", GB18030 },
        { "gbk", GBK },
        { "cp936", GBK },
        { "windows-936", GBK },
        { "gb2312", GB2312 },
        { "euc-cn", GB2312 },
        { "big5", Big5 },
        { "utf-16le", UTF16LE },
        { "utf-16be", UTF16BE },
    };
    for (const auto& entry : entries)
        if (name == entry.name)
            return entry.encoding;
    return std::nullopt;
}

const char* TextEncoding::name(Encoding encoding)
{
    return icuName(encoding);
}

} // namespace platform
