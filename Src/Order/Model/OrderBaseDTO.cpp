/*
 * Fills a bill-list row from one dictionary of the server's reply and translates between the
 * numbers used around it. The bill-list type is read early because the icon follows from it; the
 * payment details come last and are folded into two multi-line texts, one for payments and one for
 * discounts. The static helpers need no row: they map types to icons, titles and filter modes and
 * back, and format a 14-digit time. Unknown numbers get a default, not an error.
 */
#include "Src/Order/Model/OrderBaseDTO.h"

#include "Platform/Foundation/ValueText.h"

#include <array>
#include <cstdio>

using platform::Value;

namespace {

// The order modes 0-8 in the built-in filter order, as bill-list types.
constexpr std::array<long, 9> kTypeOfMode { 0, 7, 1, 5, 4, 6, 3, 2, 8 };

// A missing value, the null object, "null" and "(null)" become the empty text; a number its text.
std::string cleaned(const Value& dictionary, const char* key)
{
    // withoutNullWord is followed by a test for "<null>", so that this spelling is emptied as
    // well.
    std::string text = platform::withoutNullWord(platform::textOrNumber(dictionary, key));
    return text == "<null>" ? std::string() : text;
}

// Turns fen into yuan with two decimals, after two spaces: head "A" and 1234 give "A  12.34".
std::string yuanLine(const std::string& head, long long fen)
{
    char amount[48];
    std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(fen) / 100.0);
    return head + "  " + amount;
}

// Tells the payment types whose line shows the type name alone, without a channel name before it.
// The match is exact and case-sensitive.
bool isBalanceLikePayType(const std::string& payType)
{
    static constexpr const char* kBalanceLike[] = { "QAV_BALANCE", "ZOZ_BALANCE", "QAV_CREDITPAYMENT",
        "ZOZ_CREDITPAYMENT", "QAV_COUPONS", "QAV_PROMOTION" };
    for (const char* code : kBalanceLike)
        if (payType == code)
            return true;
    return false;
}

// Puts the line break before each line but the first, so the text neither starts nor ends with an
// empty line.
void appendLine(std::string& lines, const std::string& line)
{
    if (!lines.empty())
        lines += "\n";
    lines += line;
}

} // namespace

// The base class reads its part first. The second parameter is unnamed and has no effect.
void OrderBaseDTO::encodeFromDictionary(const Value& dictionary, std::int64_t)
{
    CommonDTO::encodeFromDictionary(dictionary);
    billListType = static_cast<std::int32_t>(dictionary["productType"].integerValue());
    iconImage = getDeafultIconImageByBillListType(billListType);
    orderName = platform::textOrNumber(dictionary, "orderName");
    payAmount = platform::textOrNumber(dictionary, "payAmount");
    // realAmount stands in only if payAmount is empty; a "0" counts as an amount and is kept.
    if (payAmount.empty())
        payAmount = platform::textOrNumber(dictionary, "realAmount");
    orderAmount = platform::textOrNumber(dictionary, "amount");
    // Read without cleaned, so the word "null" can remain in it; MobilePhoneTrafficDTO filters it
    // before showing a discount.
    discountAmount = platform::textOrNumber(dictionary, "discountAmount");
    createTime = platform::textOrNumber(dictionary, "createTime");
    orderStatus = platform::textOrNumber(dictionary, "statusCn");
    // "#RRGGBB" arrives; only one leading "#" goes, so a colour sent without it is kept whole.
    orderStatusColor = platform::textOrNumber(dictionary, "statusColor");
    if (!orderStatusColor.empty() && orderStatusColor.front() == '#')
        orderStatusColor.erase(0, 1);
    oiStatus = platform::textOrNumber(dictionary, "status");
    orderNo = platform::textOrNumber(dictionary, "orderNo");
    orderId = platform::textOrNumber(dictionary, "orderId");
    toUserName = cleaned(dictionary, "toUserName");
    businessType = platform::textOrNumber(dictionary, "businessType");
    srcDataVersion = platform::textOrNumber(dictionary, "srcDataVersion");
    inExpFlag = platform::textOrNumber(dictionary, "inExpFlag");
    goodsType = cleaned(dictionary, "goodsType");
    merOrderNo = cleaned(dictionary, "merOrderNo");
    ownerUserNo = cleaned(dictionary, "ownerUserNo");
    iconUrl = cleaned(dictionary, "iconUrl");
    acqType = cleaned(dictionary, "acqType");
    psTime = cleaned(dictionary, "psTime");
    refundAmount = cleaned(dictionary, "refundAmount");
    goodsTypeName = platform::textOrNumber(dictionary, "goodsTypeName");

    // Cleared before the array test, because the loop appends: a row filled twice would otherwise
    // keep its old lines, and one without payDetail would show those of the order before.
    payAmountType.clear();
    discountAmountType.clear();
    const Value& details = dictionary["payDetail"];
    if (!details.isArray())
        return;
    for (const Value& detail : details.arrayItems()) {
        const long long fen = detail["amount"].integerValue();
        // A discount entry goes to its own text and skips the payment lines, so no entry is listed
        // in both.
        if (platform::textOrNumber(detail, "isDiscount") == "true") {
            appendLine(discountAmountType, yuanLine(cleaned(detail, "payTypeName"), fen));
            continue;
        }
        // A balance-like type gives "name  12.34", any other "channel name  12.34". Several
        // payments stand one below the other in the order of the array.
        const std::string payType = cleaned(detail, "payType");
        appendLine(payAmountType,
            isBalanceLikePayType(payType)
                ? yuanLine(cleaned(detail, "payTypeName"), fen)
                : yuanLine(cleaned(detail, "payChannelName") + " " + cleaned(detail, "payTypeName"), fen));
    }
}

// Takes exactly 14 digits, year first, and gives an empty text for anything else. The fields are
// cut from the original text, so leading zeros survive.
std::string OrderBaseDTO::convertTimeFormat(const std::string& text)
{
    if (text.size() != 14)
        return {};
    // The digit test has to come before the stoi calls, which throw on text that does not start
    // with a number.
    for (char c : text)
        if (c < '0' || c > '9')
            return {};
    const int month = std::stoi(text.substr(4, 2));
    const int day = std::stoi(text.substr(6, 2));
    const int hour = std::stoi(text.substr(8, 2));
    const int minute = std::stoi(text.substr(10, 2));
    const int second = std::stoi(text.substr(12, 2));
    // Each field is tested on its own: month "13" or hour "24" is refused, while hour "00" passes.
    // The year has no limit.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return {};
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) + " " + text.substr(8, 2)
        + ":" + text.substr(10, 2) + ":" + text.substr(12, 2);
}

// Types 4 and 6, the transfers to a bank card and to an account, share one icon. Type 0 and
// unknown types get the general one.
std::string OrderBaseDTO::getDeafultIconImageByBillListType(std::int64_t billListType)
{
    switch (billListType) {
    case 1:
        return "icon_bill_mobilePay";
    case 2:
        return "icon_bill_lifepay";
    case 3:
        return "icon_bill_schoolCard";
    case 4:
    case 6:
        return "icon_bill_transfer";
    case 5:
        return "icon_bill_credit";
    case 7:
        return "icon_bill_gouWu";
    case 8:
        return "icon_bill_redPacket";
    default:
        return "icon_bill_all";
    }
}

// Reads the table forwards, so mode 3 gives type 5. A mode outside 0 to 8 falls back to 0, the
// type titled 全部.
long OrderBaseDTO::getBillListTypeByOrderModel(long orderModel)
{
    if (orderModel < 0 || orderModel >= static_cast<long>(kTypeOfMode.size()))
        return 0;
    return kTypeOfMode[static_cast<std::size_t>(orderModel)];
}

// The reverse search: type 5 is found at mode 3. The table holds each type from 1 to 8 once, so
// the answer is unique. Type 0 gives 9, not mode 0, like any type out of range.
long OrderBaseDTO::getOrderModeByBillListType(long billListType)
{
    if (billListType < 1 || billListType > 8)
        return 9;
    for (std::size_t mode = 1; mode < kTypeOfMode.size(); ++mode)
        if (kTypeOfMode[mode] == billListType)
            return static_cast<long>(mode);
    return 9;
}

std::string OrderBaseDTO::titleOfBillListType(long billListType)
{
    // Indexed by bill-list type, not by mode, so the order must follow the types: 5 is 还款. A new
    // type needs an entry here and a wider range test below.
    static constexpr const char* kTitles[] = { "全部", "手机充值", "生活缴费", "校园一卡通", "转账到银行卡",
        "还款", "转账到普路摩", "购物", "红包" };
    if (billListType < 0 || billListType > 8)
        return {};
    return kTitles[billListType];
}
