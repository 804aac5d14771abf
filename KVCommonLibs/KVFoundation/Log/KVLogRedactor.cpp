#include "KVCommonLibs/KVFoundation/Log/KVLogRedactor.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

using platform::Value;

namespace {

// Values that say how a request went and nothing about whom it was for.
// A bare "code" is not among them: some operations send the SMS code under that name.
constexpr std::string_view kShownKeys[] = { "service", "version", "method", "channel", "platform",
    "appversion", "osversion", "devicetype", "encryptfalg", "encryptflag", "responsecode", "responsemsg",
    "errorcode", "errormsg", "resultcode", "resultmsg", "retcode", "retmsg", "msg", "message", "status",
    "success", "pageno", "pagesize", "pageindex", "total", "totalcount", "count" };

std::string compactKey(std::string_view key)
{
    std::string compact;
    compact.reserve(key.size());
    for (unsigned char c : key) {
        if (c != '_' && c != '-')
            compact += static_cast<char>(std::tolower(c));
    }
    return compact;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isEmailCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '_' || c == '-' || c == '+' || c == '%';
}

// Percent-decoded, for looking at a query parameter's name or value.
std::string decodedName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(name.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += name[i] == '+' ? ' ' : name[i];
        }
    }
    return out;
}

// E-mail addresses and runs of six or more digits masked.
std::string maskedNumbersAndAddresses(std::string_view text)
{
    std::string out(text);
    // E-mail addresses: the run of address characters around each "@", when a dot follows it.
    for (std::size_t at = out.find('@'); at != std::string::npos; at = out.find('@', at + 1)) {
        std::size_t begin = at;
        while (begin > 0 && isEmailCharacter(out[begin - 1]))
            --begin;
        std::size_t end = at + 1;
        while (end < out.size() && isEmailCharacter(out[end]))
            ++end;
        const std::string_view domain = std::string_view(out).substr(at + 1, end - at - 1);
        if (begin == at || domain.find('.') == std::string_view::npos)
            continue;
        out.replace(begin, end - begin, KVLogRedactor::kMask);
        at = begin + std::string_view(KVLogRedactor::kMask).size() - 1;
    }
    // Long digit runs: phone, identity, card and account numbers, six-digit codes.
    constexpr std::size_t kLongRun = 6;
    std::string result;
    result.reserve(out.size());
    for (std::size_t i = 0; i < out.size();) {
        if (!isDigit(out[i])) {
            result += out[i++];
            continue;
        }
        std::size_t end = i;
        while (end < out.size() && isDigit(out[end]))
            ++end;
        if (end - i >= kLongRun)
            result += KVLogRedactor::kMask;
        else
            result.append(out, i, end - i);
        i = end;
    }
    return result;
}

Value redactedUnder(const Value& value, bool shown)
{
    if (value.isDictionary()) {
        Value::Dictionary out;
        out.reserve(value.size());
        for (const auto& [key, item] : value.dictionaryItems())
            out.set(key, redactedUnder(item, KVLogRedactor::isShownKey(key)));
        return Value(std::move(out));
    }
    if (value.isArray()) {
        Value::Array out;
        out.reserve(value.size());
        for (const auto& item : value.arrayItems())
            out.push_back(redactedUnder(item, shown));
        return Value(std::move(out));
    }
    if (value.isNull())
        return value;
    if (!shown)
        return Value(KVLogRedactor::kMask);
    if (value.isString())
        return Value(KVLogRedactor::redactedText(value.string()));
    if (value.isData() || value.isDate())
        return Value(KVLogRedactor::kMask);
    return value;
}

} // namespace

bool KVLogRedactor::isShownKey(std::string_view key)
{
    const std::string compact = compactKey(key);
    return std::find(std::begin(kShownKeys), std::end(kShownKeys), compact) != std::end(kShownKeys);
}

Value KVLogRedactor::redacted(const Value& value)
{
    // A bare text or number has no key to allow it.
    return redactedUnder(value, false);
}

std::string KVLogRedactor::redactedText(std::string_view text)
{
    // Addresses inside the text (a transport's error names the one it failed on) go through
    // redactedAddress; the rest loses e-mail addresses and long numbers.
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t scheme = text.find("://", from);
        if (scheme == std::string_view::npos)
            break;
        std::size_t begin = scheme;
        while (begin > from && std::isalpha(static_cast<unsigned char>(text[begin - 1])))
            --begin;
        std::size_t end = scheme + 3;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '"'
            && text[end] != '\'' && text[end] != '<' && text[end] != '>')
            ++end;
        out += maskedNumbersAndAddresses(text.substr(from, begin - from));
        out += begin == scheme ? maskedNumbersAndAddresses(text.substr(begin, end - begin))
                               : redactedAddress(text.substr(begin, end - begin));
        from = end;
    }
    out += maskedNumbersAndAddresses(text.substr(std::min(from, text.size())));
    return out;
}

std::string KVLogRedactor::redactedAddress(std::string_view address)
{
    std::string_view rest = address;
    std::string fragment;
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        fragment = hash + 1 < rest.size() ? std::string("#") + kMask : "#";
        rest = rest.substr(0, hash);
    }
    std::string_view query;
    bool hasQuery = false;
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        query = rest.substr(question + 1);
        rest = rest.substr(0, question);
        hasQuery = true;
    }
    // "scheme://user:password@host/..." keeps only the host and what follows.
    std::string front(rest);
    if (auto scheme = front.find("://"); scheme != std::string::npos) {
        const std::size_t authority = scheme + 3;
        const std::size_t pathStart = std::min(front.find('/', authority), front.size());
        const std::size_t at = front.rfind('@', pathStart == 0 ? 0 : pathStart - 1);
        if (at != std::string::npos && at >= authority && at < pathStart)
            front.replace(authority, at - authority, kMask);
    }
    std::string out = maskedNumbersAndAddresses(front);
    if (hasQuery) {
        out += '?';
        std::size_t from = 0;
        bool first = true;
        while (from <= query.size()) {
            std::size_t amp = query.find('&', from);
            if (amp == std::string_view::npos)
                amp = query.size();
            const std::string_view pair = query.substr(from, amp - from);
            if (!first)
                out += '&';
            first = false;
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos) {
                // A value without a name: nothing says it may be shown.
                if (!pair.empty())
                    out += kMask;
            } else {
                const std::string_view name = pair.substr(0, equals);
                out.append(maskedNumbersAndAddresses(name));
                out += '=';
                // A shown value is kept as written unless its decoded text has something to mask.
                const std::string_view value = pair.substr(equals + 1);
                const std::string decoded = decodedName(value);
                const bool shown
                    = isShownKey(decodedName(name)) && maskedNumbersAndAddresses(decoded) == decoded;
                out += shown ? std::string(value) : std::string(kMask);
            }
            from = amp + 1;
        }
    }
    return out + fragment;
}
