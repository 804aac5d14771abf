#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <string_view>

// The text rules the bank-card pages and services share: null-like values, reply texts, tails and masks
// of card and phone numbers, and the clean-up of values that go into "k=v" texts.
namespace CardManagementText {

inline constexpr const char* kServerBusy = "抱歉，服务器忙，请稍后重试。";
inline constexpr const char* kAddCardSucceeded = "Add_WithdrawBankSuccess";

// Empty, "null" and "(null)".
bool isNullLike(std::string_view text);
// A reply value as text: numbers and booleans by their decimal text ("1", "0"); empty for absent or
// null-like values.
std::string replyText(const platform::Value& dictionary, std::string_view key);
// The last four characters, the whole text when it has four or fewer.
std::string lastFour(std::string_view text);
// An 11-character number with characters 4 to 9 as "******"; any other text unchanged.
std::string maskedPhone(std::string_view text);
// Every character but ASCII digits removed.
std::string digitsOnly(std::string_view text);
// Every ASCII space removed: the grouping the pages put into typed card, phone and id numbers.
std::string withoutSpaces(std::string_view text);
// Free text for a "k=v" text: "&" and "=" removed, as they would change the pairs.
std::string pairSafeText(std::string_view text);
bool containsPairSeparator(std::string_view text);

} // namespace CardManagementText
