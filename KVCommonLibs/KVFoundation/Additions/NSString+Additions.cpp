/*
 * Builds and parses query text, percent-encodes and decodes, and offers small tests, comparisons
 * and measurements of text. The queryString calls on dictionaries and key-value lists end in
 * joinPairs; the pair list has its own loop with the same skipping rule, and both encode through
 * URLEncoding. The urlBy calls put the separator chosen by separatorFor between the address and
 * that pair text. Parsing runs the other way and splits before it decodes. No state is kept
 * between calls.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

#include "Platform/Foundation/CharacterSet.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/TextLayout.h"

#include <cctype>
#include <cmath>

using platform::Value;

namespace {

// Compares ranges directly, so the C locale has no say as it would with std::isalnum. Bytes from
// 0x80 up never match, and URLEncoding therefore escapes them.
bool isAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string joinPairs(const Value& dictionary, bool encode)
{
    std::string result;
    if (!dictionary.isDictionary())
        return result;
    bool first = true;
    for (const auto& [key, value] : dictionary.dictionaryItems()) {
        auto text = platform::presentTextOrNumber(value);
        if (!text)
            continue;
        if (!first)
            result += '&';
        // Cleared only once a pair is really written, so a skipped value leaves no stray "&": a =
        // 1, b = null, c = 2 gives "a=1&c=2".
        first = false;
        result += key;
        result += '=';
        result += encode ? URLEncoding(*text) : *text;
    }
    return result;
}

std::string separatorFor(std::string_view url)
{
    // A query part makes the next pairs join with "&"; text that is no address gets "?".
    auto questionMark = url.find('?');
    if (questionMark == std::string_view::npos)
        return "?";
    auto hash = url.find('#');
    // A "?" behind the "#" belongs to the fragment, so "/p#x?y" counts as having no query, while
    // "/p?x#y" gets "&".
    if (hash != std::string_view::npos && hash < questionMark)
        return "?";
    return "&";
}

// Takes the entries in turn as key and value. A null in either place ends the reading, and a key
// still waiting for its value is dropped: (a, 1, b, null, c, 3) gives only a = 1.
Value keyValuesDictionary(std::initializer_list<Value> keysAndValues)
{
    Value dictionary = Value::dictionary();
    const Value* key = nullptr;
    for (const auto& entry : keysAndValues) {
        if (entry.isNull())
            break;
        if (!key) {
            // Points into the list's own storage, which outlives this loop; the key is turned into
            // text only when its value arrives.
            key = &entry;
            continue;
        }
        dictionary.set(key->description(), entry);
        key = nullptr;
    }
    return dictionary;
}

// Decodes one name or value already cut from the query. A "%" without two hex digits behind it
// fails the whole component, and "+" stays a plus, unlike in URLDecoding. The bytes are gathered
// first and interpreted last, because one character may be spread over several escapes.
std::optional<std::string> decodeComponent(std::string_view text, platform::TextEncoding::Encoding encoding)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                || !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return std::nullopt;
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    if (encoding == platform::TextEncoding::UTF8)
        return platform::Text::isValidUTF8(bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    return platform::TextEncoding::decode(std::string_view(bytes), encoding);
}

} // namespace

bool isNullLikeValue(const Value& value)
{
    if (value.isNull())
        return true;
    return value.isString() && platform::isNullWord(value.string());
}

std::string queryStringNoEncodeFromDictionary(const Value& dictionary)
{
    return joinPairs(dictionary, false);
}

std::string queryStringFromDictionary(const Value& dictionary)
{
    return joinPairs(dictionary, true);
}

// Reads the list directly instead of building a dictionary, so a key given twice appears twice.
// Five items make two pairs, starting at 0 and 2.
std::string queryStringFromArray(const Value& pairs)
{
    std::string result;
    if (!pairs.isArray())
        return result;
    const auto& items = pairs.arrayItems();
    bool first = true;
    // A last key without a value is left out.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        auto key = platform::presentTextOrNumber(items[i]);
        auto value = platform::presentTextOrNumber(items[i + 1]);
        if (!key || !value)
            continue;
        if (!first)
            result += '&';
        first = false;
        result += *key + "=" + URLEncoding(*value);
    }
    return result;
}

std::string queryStringFromKeyValues(std::initializer_list<Value> keysAndValues)
{
    return queryStringFromDictionary(keyValuesDictionary(keysAndValues));
}

// The separator is added even when no pair follows, so an empty dictionary turns "/p" into "/p?".
std::string urlByAppendingDict(std::string_view url, const Value& dictionary)
{
    return std::string(url) + separatorFor(url) + queryStringFromDictionary(dictionary);
}

std::string urlByAppendingDictNoEncode(std::string_view url, const Value& dictionary)
{
    // Null-like input returns the address without a separator; an empty dictionary still gets one.
    if (isNullLikeValue(dictionary))
        return std::string(url);
    return std::string(url) + separatorFor(url) + queryStringNoEncodeFromDictionary(dictionary);
}

std::string urlByAppendingArray(std::string_view url, const Value& pairs)
{
    return std::string(url) + separatorFor(url) + queryStringFromArray(pairs);
}

std::string urlByAppendingKeyValues(std::string_view url, std::initializer_list<Value> keysAndValues)
{
    return urlByAppendingDict(url, keyValuesDictionary(keysAndValues));
}

std::string stringByAddingQueryDictionary(std::string_view text, const Value& dictionary)
{
    std::vector<std::string> pairs;
    if (dictionary.isDictionary()) {
        for (const auto& [key, value] : dictionary.dictionaryItems()) {
            // Values of every kind are written through description(), where joinPairs would skip
            // some. Neither replacement produces a character the other one looks for, so "a=b?"
            // becomes "a%3Db%3F" in either order.
            std::string escaped = platform::Text::replacingOccurrences(value.description(), "?", "%3F");
            escaped = platform::Text::replacingOccurrences(escaped, "=", "%3D");
            pairs.push_back(key + "=" + escaped);
        }
    }
    std::string joined = platform::Text::joined(pairs, "&");
    return std::string(text) + (text.find('?') == std::string_view::npos ? "?" : "&") + joined;
}

Value queryDictionaryUsingEncoding(std::string_view text, platform::TextEncoding::Encoding encoding)
{
    Value result = Value::dictionary();
    std::size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && (text[position] == '&' || text[position] == ';'))
            ++position;
        // White space is dropped only at the start of a piece, so "a=1; b=2" yields the key "b"
        // and not " b".
        while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
            ++position;
        std::size_t end = position;
        while (end < text.size() && text[end] != '&' && text[end] != ';')
            ++end;
        std::string_view piece = text.substr(position, end - position);
        // Moves on before the checks below, so a rejected piece can't hold the loop in place.
        position = end;
        if (piece.empty())
            continue;
        auto equals = piece.find('=');
        // "a" and "a=b=c" are passed over, while "a=" is kept with an empty value. An "=" within a
        // value has to arrive as "%3D".
        if (equals == std::string_view::npos || piece.find('=', equals + 1) != std::string_view::npos)
            continue;
        auto key = decodeComponent(piece.substr(0, equals), encoding);
        auto value = decodeComponent(piece.substr(equals + 1), encoding);
        if (!key || !value)
            continue;
        result.set(*key, *value);
    }
    return result;
}

std::string URLEncoding(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    // Three output characters per byte is the upper limit, so the appends below need no further
    // allocation.
    result.reserve(text.size() * 3);
    // The bytes must be unsigned: a negative char would give a negative index into kHex after the
    // shift. The two bytes C3 A9 of "é" become "%C3%A9".
    for (unsigned char c : text) {
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += kHex[c >> 4];
            result += kHex[c & 0x0F];
        }
    }
    return result;
}

std::optional<std::string> URLDecoding(std::string_view text)
{
    std::string plus(text);
    // Plus signs are turned before the escapes are read, so an escaped plus survives: "a+b%2Bc"
    // gives "a b+c".
    for (auto& c : plus) {
        if (c == '+')
            c = ' ';
    }
    std::string bytes;
    bytes.reserve(plus.size());
    for (std::size_t i = 0; i < plus.size(); ++i) {
        if (plus[i] == '%') {
            // Both hex digits must lie inside the text, so "50%" or "%4" fails the whole call
            // instead of being copied as it stands.
            if (i + 2 >= plus.size() || !std::isxdigit(static_cast<unsigned char>(plus[i + 1]))
                || !std::isxdigit(static_cast<unsigned char>(plus[i + 2])))
                return std::nullopt;
            bytes += static_cast<char>(std::stoi(plus.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += plus[i];
        }
    }
    // Checked on the finished bytes, as a single escape may hold only part of a character.
    if (!platform::Text::isValidUTF8(bytes))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> allURLs(std::string_view text)
{
    std::vector<std::string> result;
    // Lower-cased byte by byte at the same length, so offsets found in it also fit the original
    // text, from which the results are cut with their letter case kept.
    std::string lower(text);
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t position = 0;
    while (position < lower.size()) {
        auto http = lower.find("http://", position);
        auto https = lower.find("https://", position);
        // npos is the largest value, so the minimum is the nearer address, and it is npos only
        // when neither scheme is found.
        auto start = std::min(http, https);
        if (start == std::string::npos)
            break;
        // Only a blank ends an address; punctuation or a line break before it stays in the entry.
        auto blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            result.emplace_back(text.substr(start));
            break;
        }
        result.emplace_back(text.substr(start, blank - start));
        position = blank;
    }
    return result;
}

bool empty(std::string_view text)
{
    return text.empty();
}

bool notEmpty(std::string_view text)
{
    return !text.empty();
}

bool eq(std::string_view text, std::string_view other)
{
    return text == other;
}

std::string trim(std::string_view text)
{
    return platform::Text::trimmed(text);
}

bool isWhitespaceAndNewlines(std::string_view text)
{
    return platform::Text::trimming(text, platform::CharacterSet::whitespaceAndNewlines()).empty();
}

bool isEmptyOrWhitespace(std::string_view text)
{
    return platform::Text::trimming(text, platform::CharacterSet::whitespace()).empty();
}

std::optional<std::string> replacedWhiteSpacsByString(const Value& text, const Value& replacement)
{
    if (isNullLikeValue(text) || isNullLikeValue(replacement) || !text.isString() || !replacement.isString())
        return std::nullopt;
    // The pattern takes a whole run at once, so three blanks between two words turn into one
    // replacement, not three.
    platform::Regex whitespace("\\s+");
    // The replacement is plain text, not a template: "$" and "\\" are taken literally.
    std::string literal;
    for (char c : replacement.string()) {
        if (c == '$' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return whitespace.replacing(text.string(), literal);
}

bool plm_containsString(std::string_view text, std::string_view search)
{
    return platform::Text::contains(text, search, platform::Text::CaseInsensitive);
}

bool isValueOf(std::string_view text, const Value& list, bool caseInsens)
{
    if (!list.isArray())
        return false;
    const auto options = caseInsens ? platform::Text::CaseInsensitive : platform::Text::CompareDefault;
    for (const Value& element : list.arrayItems()) {
        if (element.isString()
            && platform::Text::compare(text, element.string(), options) != platform::ComparisonResult::Same)
            return true;
    }
    return false;
}

bool isValueOf(std::string_view text, const Value& list)
{
    return isValueOf(text, list, false);
}

bool isSetter(std::string_view name)
{
    return name.substr(0, 3) == "set";
}

// Every name that doesn't begin with "set" counts, the empty one included.
bool isGetter(std::string_view name)
{
    return !isSetter(name);
}

std::string getterToSetter(std::string_view name)
{
    if (name.empty())
        return "set:";
    std::string first = platform::Text::uppercase(platform::Text::substringTo(name, 1));
    return "set" + first + platform::Text::substringFrom(name, 1) + ":";
}

std::string setterToGetter(std::string_view name)
{
    const long length = platform::Text::length(name);
    // Five is the shortest form that holds a name: "set", one character and the colon, as in
    // "setA:".
    if (length < 5)
        return {};
    std::string first = platform::Text::lowercase(platform::Text::substring(name, { 3, 1 }));
    // The cut goes by position: of the 12 characters in "setUserName:", 7 are copied from offset
    // 4, which puts "serName" behind the "u".
    return first + platform::Text::substring(name, { 4, length - 5 });
}

int versionStringCompare(std::string_view version, std::string_view other)
{
    auto mine = platform::Text::components(version, "a");
    auto theirs = platform::Text::components(other, "a");
    auto base = platform::Text::compare(mine.front(), theirs.front());
    if (base != platform::ComparisonResult::Same)
        return static_cast<int>(base);
    // With equal bases the version with fewer parts ranks higher, so "2.0" comes after "2.0a3".
    if (mine.size() < theirs.size())
        return 1;
    if (mine.size() > theirs.size())
        return -1;
    if (mine.size() == 1)
        return 0;
    // The parts behind the "a" are compared as numbers, so "2.0a10" ranks above "2.0a9", which a
    // plain text comparison would turn round.
    long long a = platform::Text::longLongValue(mine[1]);
    long long b = platform::Text::longLongValue(theirs[1]);
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::int32_t calculateTextNumber(std::string_view text)
{
    double total = 0;
    for (char16_t unit : platform::Text::toUTF16(text)) {
        // Units from U+0800 up are three UTF-8 bytes; surrogate halves are no character of their own.
        bool threeBytes = unit >= 0x0800 && !(unit >= 0xD800 && unit <= 0xDFFF);
        // The two halves of a surrogate pair add 0.5 each, so a character beyond U+FFFF counts 1
        // in all. "a中" makes 1.5, which is rounded up to 2.
        total += threeBytes ? 1.0 : 0.5;
    }
    return static_cast<std::int32_t>(std::ceil(total));
}

std::int32_t convertToInt(std::string_view text)
{
    auto count = platform::TextEncoding::byteCount(text, platform::TextEncoding::GB18030);
    // An empty text and one that can't be encoded both give 0, so the result doesn't tell them
    // apart.
    return count ? static_cast<std::int32_t>(*count) : 0;
}

platform::gfx::Size heightWithFont(std::string_view text, const platform::gfx::Font& font, double width,
    platform::gfx::LineBreakMode linebreak)
{
    if (text.empty())
        return { 0, 0 };
    platform::gfx::TextLayout layout(std::string(text), font);
    // Negative widths are brought to 0, the value that stands for no limit.
    layout.setMaxWidth(width > 0 ? width : 0);
    layout.setLineBreakMode(linebreak);
    return layout.size();
}
