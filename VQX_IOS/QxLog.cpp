/*
 * Decides whether a log line is written and masks identifying text in it. `log` reads the switch
 * from the user defaults on each call and passes the line to `always`, which writes the masked
 * form at Info level. `mask` goes through the line once, left to right, trying the UUID, mailbox
 * and digit rules in that order, and builds a new string.
 */
#include "VQX_IOS/QxLog.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/UserDefaults.h"

#include <cctype>

namespace {

bool isHex(char c)
{
    // The cast is needed because isxdigit is undefined for negative values, which a non-ASCII byte
    // can give as a plain char.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isMailboxCharacter(char c)
{
    // '*' is not in the set, so the backward walk in `mask` stops at a character already masked.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+';
}

// A UUID in its text form: 8-4-4-4-12 hexadecimal digits.
bool isUUIDAt(std::string_view text, std::size_t at)
{
    static constexpr int groups[] = { 8, 4, 4, 4, 12 };
    std::size_t i = at;
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < groups[g]; ++k, ++i) {
            if (i >= text.size() || !isHex(text[i]))
                return false;
        }
        if (g < 4) {
            if (i >= text.size() || text[i] != '-')
                return false;
            ++i;
        }
    }
    // One more hexadecimal digit here means a longer token, which does not count as a UUID.
    return i == text.size() || !isHex(text[i]);
}

std::string maskDigits(std::string_view digits)
{
    std::string masked(digits);
    std::size_t keepFront = digits.size() >= 11 ? 3 : 0;
    std::size_t keepBack = digits.size() >= 11 ? 4 : 2;
    // 12345678901 becomes 123****8901, and 1234567 becomes *****67.
    for (std::size_t i = keepFront; i + keepBack < digits.size(); ++i)
        masked[i] = '*';
    return masked;
}

} // namespace

bool QxLog::isOpen()
{
    return platform::UserDefaults::standard().objectForKey(kSwitchKey).isNull();
}

void QxLog::log(std::string_view line)
{
    if (isOpen())
        always(line);
}

void QxLog::always(std::string_view line)
{
    PLATFORM_LOG_TEXT(platform::LogFlag::Info, mask(line));
}

std::string QxLog::mask(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        // This rule comes before the digit rule, which would otherwise consume the leading digits
        // of a UUID such as 12345678-....
        bool wordStart = i == 0 || !isHex(line[i - 1]);
        if (wordStart && isUUIDAt(line, i)) {
            out.append(line.substr(i, 4));
            out.append("********-****-****-****-************");
            i += 36;
            continue;
        }
        if (line[i] == '@' && !out.empty() && isMailboxCharacter(out.back())) {
            // Mask the mailbox already copied, keeping its first character.
            std::size_t start = out.size();
            // For anna.b@host the walk goes back to the first a, giving a*****@host.
            while (start > 0 && isMailboxCharacter(out[start - 1]))
                --start;
            for (std::size_t k = start + 1; k < out.size(); ++k)
                out[k] = '*';
            out.push_back('@');
            ++i;
            continue;
        }
        if (isDigit(line[i]) && (i == 0 || !isDigit(line[i - 1]))) {
            std::size_t end = i;
            while (end < line.size() && isDigit(line[end]))
                ++end;
            std::string_view digits = line.substr(i, end - i);
            out.append(digits.size() >= 7 ? maskDigits(digits) : std::string(digits));
            i = end;
            continue;
        }
        out.push_back(line[i]);
        ++i;
    }
    return out;
}
