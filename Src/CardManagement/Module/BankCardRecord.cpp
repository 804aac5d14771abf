/*
 * Derives the card pages' decisions from one untyped record and keeps no state. Lookups go through
 * text(), which turns absent and null-like values into the empty string, so the other functions
 * need only test for empty. The kind and quick-pay rules rest on "quickAuthId" and "cardId", and
 * canOpenQuickPay() follows cardKind() so the two can't disagree.
 */
#include "Src/CardManagement/Module/BankCardRecord.h"

#include "Platform/Foundation/Text.h"
#include "Src/CardManagement/Module/CardManagementText.h"

namespace BankCardRecord {

std::string text(const platform::Value& record, std::string_view key)
{
    const std::string value = CardManagementText::replyText(record, key);
    return CardManagementText::isNullLike(value) ? std::string() : value;
}

long cardKind(const platform::Value& record)
{
    const bool quick = !text(record, "quickAuthId").empty();
    const bool withdraw = !text(record, "cardId").empty();
    if (!quick && withdraw)
        return 1;
    if (quick && withdraw)
        return 0;
    // "cardId" is empty on this path, so a filled "quickAuthId" gives 2 and two empty identifiers
    // give 3.
    return quick ? 2 : 3;
}

bool isQuickPayCard(const platform::Value& record)
{
    return !text(record, "quickAuthId").empty();
}

bool canOpenQuickPay(const platform::Value& record)
{
    return cardKind(record) == 1;
}

std::optional<std::pair<unsigned, unsigned>> colorScheme(const platform::Value& record)
{
    std::string color = text(record, "color");
    // The default is set before the comparisons, so nullopt is left for a value that is given but
    // unknown, such as "7".
    if (color.empty())
        color = "4";
    if (color == "1")
        return std::make_pair(0xff4848u, 0xff9161u);
    if (color == "2")
        return std::make_pair(0x1f86edu, 0x767cffu);
    if (color == "3")
        return std::make_pair(0x00ac75u, 0x00b7bau);
    if (color == "4")
        return std::make_pair(0x009bd5u, 0x0fbac5u);
    return std::nullopt;
}

std::optional<std::string> kindText(std::string_view cardType)
{
    if (cardType == "1")
        return std::string("储蓄卡");
    if (cardType == "2")
        return std::string("信用卡");
    return std::nullopt;
}

std::string cardTail(const platform::Value& record)
{
    const std::string number = text(record, "cardNo");
    const long length = platform::Text::length(number);
    // The test keeps the start index positive: "12345" is cut at index 1 and gives "2345", while
    // "1234" comes back whole.
    if (length < 5)
        return number;
    return platform::Text::substringFrom(number, length - 4);
}

std::string maskedNumber(const platform::Value& record)
{
    return "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  " + cardTail(record);
}

bool holderDiffers(const platform::Value& record, const std::string& accountName)
{
    const std::string holder = text(record, "cardHolderName");
    // Emptiness is tested before the comparison, as two missing names would otherwise count as
    // equal.
    return holder.empty() || CardManagementText::isNullLike(accountName) || holder != accountName;
}

bool canRepay(const platform::Value& record)
{
    return text(record, "cardType") == "2" && !text(record, "productId").empty();
}

} // namespace BankCardRecord
