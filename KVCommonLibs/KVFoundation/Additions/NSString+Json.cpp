/*
 * Parses JSON text into values and lays JSON text out for reading. The two parsing calls check the
 * UTF-8 before they hand the text to the platform parser and differ in what they do on failure and
 * with nulls. The layout call doesn't parse: it walks the characters with a nesting level and an
 * in-string flag.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+Json.h"

#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"

using platform::Value;

Value dictionaryFromJson(const std::optional<std::string>& text)
{
    auto fail = [] {
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "=====JSON解析错误=====");
        return Value::dictionary();
    };
    // The test for absent text must come first, as the other two dereference it.
    if (!text || isEmptyOrWhitespace(*text) || !platform::Text::isValidUTF8(*text))
        return fail();
    auto parsed = Value::fromJSON(*text);
    // A list at the top level is valid JSON but ends here as a failure; objectFromJSONString would
    // return it.
    if (!parsed || !parsed->isDictionary())
        return fail();
    return dictionaryByRemovingNull(*parsed);
}

std::optional<Value> objectFromJSONString(std::string_view text)
{
    if (!platform::Text::isValidUTF8(text))
        return std::nullopt;
    auto parsed = Value::fromJSON(text);
    if (!parsed) {
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "The json parse error.");
        return std::nullopt;
    }
    return parsed;
}

std::string formatJSON(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    int level = 0;
    bool inString = false;
    auto newline = [&](int indent) {
        out += '\n';
        // More closing than opening brackets make the level negative, which would turn into a huge
        // count in the unsigned cast; the lower limit of 0 prevents that.
        out.append(static_cast<std::size_t>(std::max(indent, 0)) * 4, ' ');
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && i > 0 && text[i - 1] != '\\')
            inString = !inString;
        // Inside a string, blanks, commas and brackets are plain content and must not break lines
        // or change the level.
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
        case '\t':
        case '\n':
        case ' ':
            break;
        case ',':
            out += ',';
            newline(level);
            break;
        case '{':
        case '[':
            out += c;
            ++level;
            newline(level);
            break;
        case '}':
        case ']':
            // Lowered before the line break, so the bracket lines up with the line that opened it:
            // {"a":1} becomes "{", then "a":1 behind four blanks, then "}" at the margin.
            --level;
            newline(level);
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}
