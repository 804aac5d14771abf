#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// The component's text routines for server data: trimming, the MD5 of password forms, the request
// body's percent-encoding, compact JSON in and out with nulls removed, random keys, amounts in fen as
// yuan and the limit texts of pay methods. Stateless; any thread.

// The text without white space and line breaks at both ends.
std::string wq_trim(std::string_view text);
// True for the empty text or spaces and tabs only (a line break is not blank here).
bool wq_isEmptyOrWhitespace(std::string_view text);
// 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes.
std::string wqMD5Hash(std::string_view text);
// Percent-encoding for a form value: every reserved character "!*'();:@&=+$,/?%#[]" escaped too.
std::string WQURLEncoding(std::string_view text);
// Compact JSON of a dictionary; "{}" when the value is no dictionary.
std::string wqJsonFromDictionary(const platform::Value& dictionary);
// The object of a JSON text with JSON nulls removed at every depth; an empty dictionary for a missing,
// blank or invalid text and for any JSON that is not an object.
platform::Value wqDictionaryFromJson(const std::optional<std::string>& json);
// `length` distinct letters and digits from the system's secure random source; nothing outside 0-62.
std::optional<std::string> wqRandomKey(long length);
// Fen as yuan with two decimals: "12345" gives "123.45", "-5" gives "-0.05", "" gives "0.00".
std::string wq_formatMoneyWithAmount(std::string_view fen);
// True for a text whose integer value is not 0 (numbers and absent values do not count).
bool wq_isValidQuota(const platform::Value& value);
// "限额：%@元/笔,%@元/日" and its shorter forms; the empty text when neither limit counts.
std::string wq_formatTextWithSingleLimitDayLimit(
    const platform::Value& singleLimit, const platform::Value& dayLimit);
std::string wq_formatTextWithSingleLimitMonthLimit(
    const platform::Value& singleLimit, const platform::Value& monthLimit);
// The text with every "*" removed.
std::string wq_removeAsterisk(std::string_view text);
// The leading 64-bit integer of a text as the platform reads it (0 when there is none).
long long wq_longLongValue(std::string_view text);
// A text that is missing, "(null)" or "null" (the server's and the format's empty markers).
bool wq_isNullMarker(const platform::Value& value);
