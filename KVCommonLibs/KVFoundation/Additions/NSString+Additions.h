#pragma once

#include "Platform/Foundation/TextEncoding.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Geometry.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {
class Font;
enum class LineBreakMode;
} // namespace platform::gfx

// Text utilities of the whole app (the string categories "Additions" and "KVAdditions"): the parameter
// text every service request carries, address tails, percent-encoding, query parsing and small tests.
// Pure functions; any thread.

// Absent (null), the null object, or one of the texts "null" and "(null)".
bool isNullLikeValue(const platform::Value& value);

// "%@=%@" pairs of the text and number values joined by "&", in the dictionary's order, nothing escaped.
std::string queryStringNoEncodeFromDictionary(const platform::Value& dictionary);
// The same with every value percent-encoded (keys as they are).
std::string queryStringFromDictionary(const platform::Value& dictionary);
// A pair list [key, value, key, value ...]: values percent-encoded; pairs of other kinds skipped.
std::string queryStringFromArray(const platform::Value& pairs);
// key, value, key, value ...; reading stops at the first null entry; a later key replaces an earlier one.
std::string queryStringFromKeyValues(std::initializer_list<platform::Value> keysAndValues);

// The address, "?" (or "&" when it already has a query) and the pair text.
std::string urlByAppendingDict(std::string_view url, const platform::Value& dictionary);
std::string urlByAppendingDictNoEncode(std::string_view url, const platform::Value& dictionary);
std::string urlByAppendingArray(std::string_view url, const platform::Value& pairs);
std::string urlByAppendingKeyValues(
    std::string_view url, std::initializer_list<platform::Value> keysAndValues);
// Appends pairs whose "?" and "=" are escaped, after "?" or "&".
std::string stringByAddingQueryDictionary(std::string_view text, const platform::Value& dictionary);
// Splits the query at "&" and ";" first, then decodes names and values (so an escaped "&" or "=" inside
// a value stays data). Pieces without exactly one "=" and pairs that do not decode are skipped.
platform::Value queryDictionaryUsingEncoding(
    std::string_view text, platform::TextEncoding::Encoding encoding = platform::TextEncoding::UTF8);

// UTF-8 bytes percent-escaped except letters, digits and "-._~".
std::string URLEncoding(std::string_view text);
// "+" to blank, then escapes to bytes; nothing when the bytes are no UTF-8.
std::optional<std::string> URLDecoding(std::string_view text);
// The "http://" and "https://" addresses in the text, each up to the next blank.
std::vector<std::string> allURLs(std::string_view text);

bool empty(std::string_view text);
bool notEmpty(std::string_view text);
bool eq(std::string_view text, std::string_view other);
std::string trim(std::string_view text);
bool isWhitespaceAndNewlines(std::string_view text);
// Empty, or only blanks and tabs (a line break is not).
bool isEmptyOrWhitespace(std::string_view text);
// Every run of white space replaced; nothing for null-like inputs.
std::optional<std::string> replacedWhiteSpacsByString(
    const platform::Value& text, const platform::Value& replacement);
// Case-insensitive containment.
bool plm_containsString(std::string_view text, std::string_view search);
// YES as soon as one text element of the list differs from the text (letter case ignored when
// caseInsens is set); NO when every text element equals it, and for a list without texts. Elements of
// other kinds, and a value that is no list, are passed over. This is not a membership test: a list
// holding the text and another one answers YES.
bool isValueOf(std::string_view text, const platform::Value& list, bool caseInsens);
bool isValueOf(std::string_view text, const platform::Value& list);

bool isSetter(std::string_view name);
bool isGetter(std::string_view name);
// "userName" to "setUserName:".
std::string getterToSetter(std::string_view name);
// "setUserName:" to "userName".
std::string setterToGetter(std::string_view name);

// -1 ascending, 0 same, 1 descending; versions split at "a" (see the app's version rules).
int versionStringCompare(std::string_view version, std::string_view other);
// Display length in whole characters: a character of three UTF-8 bytes counts 1, any other 0.5, rounded up.
std::int32_t calculateTextNumber(std::string_view text);
// Bytes in GB 18030; 0 when the text cannot be encoded.
std::int32_t convertToInt(std::string_view text);
// The size the text needs laid out in the font at the width, with no limit on the height, rounded up
// to whole points as the platform's measuring does. A width of 0 or less sets no width limit: the
// text keeps to its own lines. The empty text needs no room.
platform::gfx::Size heightWithFont(std::string_view text, const platform::gfx::Font& font, double width,
    platform::gfx::LineBreakMode linebreak);
