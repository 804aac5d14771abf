#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSDictionary+KVMPay.h"

#include <cinttypes>
#include <cstdio>
#include <set>

namespace {

bool wqIsTrimmedByte(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// "0", "A", "a", "1", "B", "b", ... "9", "J", "j", "K", "k", ... "Z", "z".
const std::string& wqKeyAlphabet()
{
    static const std::string alphabet = [] {
        std::string text;
        for (int i = 0; i < 26; ++i) {
            if (i <= 9)
                text += static_cast<char>('0' + i);
            text += static_cast<char>('A' + i);
            text += static_cast<char>('a' + i);
        }
        return text;
    }();
    return alphabet;
}

} // namespace

std::string wq_trim(std::string_view text)
{
    // Unicode white space beyond ASCII (the ideographic space, U+3000, and the no-break space) counts
    // too, as the platform's white-space-and-newline set has them.
    auto startsWithWide = [](std::string_view t) -> size_t {
        if (t.substr(0, 3) == "\xE3\x80\x80")
            return 3;
        if (t.substr(0, 2) == "\xC2\xA0")
            return 2;
        return 0;
    };
    auto endsWithWide = [](std::string_view t) -> size_t {
        if (t.size() >= 3 && t.substr(t.size() - 3) == "\xE3\x80\x80")
            return 3;
        if (t.size() >= 2 && t.substr(t.size() - 2) == "\xC2\xA0")
            return 2;
        return 0;
    };
    while (!text.empty()) {
        if (wqIsTrimmedByte(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        else if (size_t n = startsWithWide(text))
            text.remove_prefix(n);
        else
            break;
    }
    while (!text.empty()) {
        if (wqIsTrimmedByte(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        else if (size_t n = endsWithWide(text))
            text.remove_suffix(n);
        else
            break;
    }
    return std::string(text);
}

bool wq_isEmptyOrWhitespace(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

std::string wqMD5Hash(std::string_view text)
{
    return platform::DataEncoding::hexString(
        platform::Digest::md5(text), platform::DataEncoding::HexCase::Lower);
}

std::string WQURLEncoding(std::string_view text)
{
    // Only the unreserved characters stay: every character of the reserved set is escaped, as are the
    // characters a URL never allows.
    return platform::net::URL::percentEncode(text);
}

std::string wqJsonFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary()) {
        WQDebugLog("=====JSON解析错误=====");
        return "{}";
    }
    return dictionary.toJSON();
}

platform::Value wqDictionaryFromJson(const std::optional<std::string>& json)
{
    if (!json || wq_isEmptyOrWhitespace(*json)) {
        WQDebugLog("=====JSON解析错误=====");
        return platform::Value::dictionary();
    }
    auto parsed = platform::Value::fromJSON(*json);
    if (!parsed || !parsed->isDictionary()) {
        WQDebugLog("=====JSON解析错误=====");
        return platform::Value::dictionary();
    }
    return wq_dictionaryByRemovingNull(*parsed);
}

std::optional<std::string> wqRandomKey(long length)
{
    const std::string& alphabet = wqKeyAlphabet();
    if (length < 0 || length > static_cast<long>(alphabet.size()))
        return std::nullopt;
    // Distinct characters in the order drawn: each draw is uniform over the characters not yet taken,
    // so the key is as strong as the alphabet allows and never needs a retry loop.
    std::string pool = alphabet;
    std::string key;
    key.reserve(static_cast<size_t>(length));
    for (long i = 0; i < length; ++i) {
        auto index = static_cast<size_t>(platform::SecureRandom::uniform(pool.size()));
        key += pool[index];
        pool.erase(index, 1);
    }
    return key;
}

long long wq_longLongValue(std::string_view text)
{
    return platform::Value(text).integerValue();
}

std::string wq_formatMoneyWithAmount(std::string_view fen)
{
    const long long amount = wq_longLongValue(fen);
    // The sign goes first and the two parts are of the magnitude, so -5 fen reads "-0.05", never
    // "0.-5"; the magnitude is unsigned so the smallest 64-bit amount does not overflow.
    const bool negative = amount < 0;
    const unsigned long long magnitude
        = negative ? 0ULL - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
    char buffer[48];
    std::snprintf(
        buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100, magnitude % 100);
    return buffer;
}

bool wq_isValidQuota(const platform::Value& value)
{
    return value.isString() && value.integerValue() != 0;
}

namespace {

std::string wqLimitText(const platform::Value& single, const platform::Value& other, const char* unit)
{
    const bool singleCounts = wq_isValidQuota(single);
    const bool otherCounts = wq_isValidQuota(other);
    if (singleCounts && otherCounts)
        return "限额：" + single.string() + "元/笔," + other.string() + "元/" + unit;
    if (otherCounts)
        return "限额：" + other.string() + "元/" + unit;
    if (singleCounts)
        return "限额：" + single.string() + "元/笔";
    return "";
}

} // namespace

std::string wq_formatTextWithSingleLimitDayLimit(
    const platform::Value& singleLimit, const platform::Value& dayLimit)
{
    return wqLimitText(singleLimit, dayLimit, "日");
}

std::string wq_formatTextWithSingleLimitMonthLimit(
    const platform::Value& singleLimit, const platform::Value& monthLimit)
{
    return wqLimitText(singleLimit, monthLimit, "月");
}

std::string wq_removeAsterisk(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '*')
            out += c;
    }
    return out;
}

bool wq_isNullMarker(const platform::Value& value)
{
    if (value.isNull())
        return true;
    return value.isString() && platform::isNullWord(value.string());
}
