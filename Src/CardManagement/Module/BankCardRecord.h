#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// What the card pages decide from one bank card record (a dictionary of the card list's reply): its
// kind, its colours, its texts. Plain functions, so the rules are tested without a screen.
namespace BankCardRecord {

// A record's value as text; empty for an absent key and for the null object, "null" and "(null)", so
// a missing identifier is never sent or tested as the text "(null)".
std::string text(const platform::Value& record, std::string_view key);

// The kind of a card by its two identifiers: 0 withdrawal card with quick pay, 1 withdrawal card
// without quick pay (it offers "开通快捷支付"), 2 quick-pay card only, 3 neither.
long cardKind(const platform::Value& record);
// A card that carries a quick-pay contract: removing it needs the pay password.
bool isQuickPayCard(const platform::Value& record);
// The "开通快捷" road: a withdrawal card without quick pay.
bool canOpenQuickPay(const platform::Value& record);

// The colour scheme of `color` ("1" to "4"; absent or empty counts "4"): the gradient's two colours as
// RGB numbers, nothing for any other value.
std::optional<std::pair<unsigned, unsigned>> colorScheme(const platform::Value& record);
// "储蓄卡" for "1", "信用卡" for "2", nothing otherwise.
std::optional<std::string> kindText(std::string_view cardType);
// The tail of `cardNo`: its last four characters when it has five or more, else all of it.
std::string cardTail(const platform::Value& record);
// "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  <tail>".
std::string maskedNumber(const platform::Value& record);
// The holder's name differs from the account's; an empty name on either side never matches.
bool holderDiffers(const platform::Value& record, const std::string& accountName);
// Repayment is offered: a credit card with a repayment product.
bool canRepay(const platform::Value& record);

} // namespace BankCardRecord
