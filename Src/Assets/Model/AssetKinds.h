#pragma once

#include "Platform/Graphics/Color.h"

#include <string>
#include <string_view>

// The asset kinds every asset cell names its entries from, and the rules by which a cell shows a
// record's text: placeholders stay as they are, amounts turn into "****" while amounts are hidden.
namespace AssetKinds {

enum Kind {
    Balance,
    Zoz,
    Period,
    Fund,
    Crowdfunding,
    ConsumerCredit,
    Insurance,
    GroupBuy,
    TrainTicket,
    KindCount
};

struct Entry {
    const char* name;
    const char* icon;
    const char* slogan;
};
const Entry& entry(int kind);

inline constexpr const char* kMasked = "****";

// Whether a record's text stands for no figure for the amount of `kind`.
bool isPlaceholder(int kind, std::string_view text);
// Whether a yesterday's-income text is a placeholder ("查看收益", and for the fund also "立即转入", or
// empty).
bool isIncomePlaceholder(int kind, std::string_view text);
// The masking rule: the text, or "****" when hidden and it is an amount.
std::string maskedAmount(int kind, const std::string& text, bool hidden);
// The yesterday's-income rule: a placeholder as it is, else "昨日收益 %@" or "****".
std::string incomeLine(int kind, const std::string& text, bool hidden);

platform::gfx::Color darkText();
platform::gfx::Color orange();
platform::gfx::Color grey();
platform::gfx::Color hairline();

} // namespace AssetKinds
