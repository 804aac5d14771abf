/*
 * Builds upload lines field by field, joins them into one text, and supplies the digest, encoding
 * and date helpers. The `Joint` functions share one piece of state, the line they append to: an
 * empty line means the first column, so they have to be called in column order on a line that
 * starts empty. Dates and data become text first and pass through `JointSourceStr`, which settles
 * how empty values look.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/Locale.h"

#include <cstdio>

namespace {

// Shares the dictionary with the subclass fields, so no record may use "createTime" as a field
// key.
constexpr const char* kCreateTimeKey = "createTime";

std::string md5Of(const void* bytes, std::size_t length)
{
    platform::Data digest = platform::Digest::hash(platform::Digest::Algorithm::MD5, bytes, length);
    if (digest.empty())
        return std::string();
    return platform::DataEncoding::hexString(digest, platform::DataEncoding::HexCase::Lower);
}

} // namespace

Qx_Pf_Info::Qx_Pf_Info()
    : createTime_(platform::Date::now())
{
}

void Qx_Pf_Info::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    coder.set(kCreateTimeKey, platform::Value(createTime_));
}

void Qx_Pf_Info::initWithCoder(const platform::Value::Dictionary& coder)
{
    createTime_ = coder.get(kCreateTimeKey).date();
}

void Qx_Pf_Info::JointSourceStr(std::string& line, std::string_view value)
{
    if (!line.empty()) {
        line.push_back('|');
        line.append(value);
    } else if (!value.empty()) {
        line.append(value);
    } else {
        // The blank keeps the line non-empty, so the next field gets its "|": "" then "a" gives "
        // |a". Without it the result would be "a", one column short.
        line.push_back(' ');
    }
}

void Qx_Pf_Info::JointInt(std::string& line, std::int32_t value)
{
    // A first number needs no blank, since its text has at least one digit.
    if (!line.empty())
        line.push_back('|');
    line.append(std::to_string(value));
}

void Qx_Pf_Info::JointLong(std::string& line, std::int64_t value)
{
    if (!line.empty())
        line.push_back('|');
    line.append(std::to_string(value));
}

void Qx_Pf_Info::JointFloat(std::string& line, float value)
{
    if (!line.empty())
        line.push_back('|');
    char buffer[64];
    // Rounds to one decimal: 12.34 gives "12.3". The largest float has 39 digits before the point,
    // so 64 bytes also hold the sign, the decimal and the final NUL.
    std::snprintf(buffer, sizeof buffer, "%1.1f", static_cast<double>(value));
    line.append(buffer);
}

void Qx_Pf_Info::JointDate(std::string& line, const std::optional<platform::Date>& value)
{
    JointSourceStr(line, value ? formatDate(*value, "yyyyMMddHHmmssSSS") : std::string());
}

void Qx_Pf_Info::JointData(std::string& line, const std::optional<platform::Data>& value)
{
    JointSourceStr(line, value ? base64forData(*value) : std::string());
}

std::string Qx_Pf_Info::format_info(const List& records)
{
    std::string text;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i])
            text.append(records[i]->description());
        // The separator follows the position, not the content: A, null, B gives `A#@##@#B`, so a
        // null record or an empty line still holds its place.
        if (i + 1 < records.size())
            text.append("#@#");
    }
    return text;
}

std::string Qx_Pf_Info::md5(std::string_view text)
{
    // A view can hold NUL bytes in its middle, so the cut is made here: the four bytes "ab", NUL,
    // "c" hash as "ab".
    auto nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    return md5Of(text.data(), text.size());
}

std::string Qx_Pf_Info::md5Data(const platform::Data& bytes)
{
    return md5Of(bytes.data(), bytes.size());
}

std::string Qx_Pf_Info::base64forData(const platform::Data& bytes)
{
    return platform::DataEncoding::base64(bytes);
}

std::string Qx_Pf_Info::urlEncodeValue(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Read as unsigned so that bytes from 0x80 up index `digits` at 8 to 15 and not below zero. A
    // space (0x20) becomes "%20", and the bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(digits[c >> 4]);
            encoded.push_back(digits[c & 0x0f]);
        }
    }
    return encoded;
}

std::string Qx_Pf_Info::formatDate(platform::Date date, std::string_view pattern)
{
    // The fixed POSIX locale and the Gregorian calendar: the device's locale never changes the digits,
    // and "yyyy" is the calendar year even in the last days of December.
    return platform::DateFormatter(pattern, platform::Locale::posix()).string(date);
}

std::string Qx_Pf_Info::timeStampNow()
{
    // Seventeen digits, from four for the year down to three for the milliseconds, the same
    // pattern `JointDate` writes.
    return formatDate(platform::Date::now(), "yyyyMMddHHmmssSSS");
}
