/*
 * Queries an order of the order centre and turns the reply into a bill detail ready to show. The
 * service sends the order id and sorts the reply by its response code; a success goes through the
 * DTO builder, and failures become a message for the delegate. The builder reads the reply with
 * null words removed, so a missing field is an empty text that usually drops its row. Amounts
 * arrive in fen and are shown in yuan.
 */
#include "Src/Order/Model/AllOrderDetailService.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
#include "Src/Order/Model/OrderBaseDTO.h"

#include <cstdio>

using platform::Value;
namespace support = KVOrderRequestSupport;

namespace {

// Fen to yuan with two decimals: 12345 gives "123.45" and 5 gives "0.05".
std::string aoYuan(long long fen)
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(fen) / 100.0);
    return buffer;
}

// Payment types whose line shows the type name alone; for other types the builder puts the channel
// name in front.
bool aoIsBalanceLike(const std::string& payType)
{
    for (const char* code : { "QAV_BALANCE", "ZOZ_BALANCE", "QAV_CREDITPAYMENT", "ZOZ_CREDITPAYMENT",
             "QAV_COUPONS", "QAV_PROMOTION" })
        if (payType == code)
            return true;
    return false;
}

// Puts the line break before every line but the first, so the joined text neither starts nor ends
// with one.
void aoAppendLine(std::string& lines, const std::string& line)
{
    lines += lines.empty() ? line : "\n" + line;
}

} // namespace

// Turns the empty text OrderBaseDTO returns into no value, which lets the builder skip the time
// row with a plain if.
std::optional<std::string> AllOrderDetailDTO::convertTimeFormat(const std::string& text)
{
    std::string converted = OrderBaseDTO::convertTimeFormat(text);
    if (converted.empty())
        return std::nullopt;
    return converted;
}

std::shared_ptr<KVBillDetailDTO> AllOrderDetailDTO::encodeVersionTwoDataFromDictionary(
    const Value& reply, const std::string& inExFlag, std::int64_t billMode)
{
    auto detail = std::make_shared<KVBillDetailDTO>();
    const std::string outOrderNo = platform::withoutNullWord(platform::textOrNumber(reply, "outOrderNo"));
    const long units = platform::Text::length(outOrderNo);
    // The store number is the order number without its last two units: "M12345601" gives
    // "M123456". Order numbers under three units give an empty text, which fails the prefix test
    // and so counts as no store.
    const std::string storeNo
        = units >= 3 ? platform::Text::substringTo(outOrderNo, units - 2) : std::string();
    const bool store = platform::Text::hasPrefix(storeNo, "M");
    const std::string goodsType = platform::withoutNullWord(platform::textOrNumber(reply, "goodsType"));
    const std::string orderName = platform::withoutNullWord(platform::textOrNumber(reply, "orderName"));
    std::string typeName = goodsType.empty() ? orderName : goodsType;
    detail->iconName = "icon_bill_all";
    // Outside shopping the name is the goods type, else the order name, and a store order
    // overrides both. In shopping a missing goods type gets the fixed name instead of the order
    // name, and a store order changes only the rows below, not the name.
    if (billMode != 0) {
        if (store)
            typeName = "门店购物";
    } else {
        if (goodsType.empty())
            typeName = "实物类商品";
        detail->iconName = "icon_bill_gouWu";
    }
    detail->typeName = typeName;
    detail->statusName = platform::withoutNullWord(platform::textOrNumber(reply, "statusCn"));
    detail->statusCode = platform::withoutNullWord(platform::textOrNumber(reply, "status"));
    detail->statusColor = detail->statusCode == "00" ? KVBillDetailDTO::kBlue : KVBillDetailDTO::kGrey;

    if (store) {
        detail->rows.push_back({ "交易方", "特萨罗门店" });
        detail->rows.push_back({ "订单编号", storeNo });
    } else {
        const std::string saler = platform::withoutNullWord(platform::textOrNumber(reply, "salerUserName"));
        if (!saler.empty())
            detail->rows.push_back({ "交易方", saler });
        detail->rows.push_back({ "订单编号", outOrderNo });
    }
    if (auto created
        = convertTimeFormat(platform::withoutNullWord(platform::textOrNumber(reply, "createTime"))))
        detail->rows.push_back({ "创建时间", *created });
    if (auto paid = convertTimeFormat(platform::withoutNullWord(platform::textOrNumber(reply, "payTime"))))
        detail->rows.push_back({ "付款时间", *paid });
    const Value& list = reply["payDetailList"];
    // The single payment type is shown only when the reply has no payment list. An empty list
    // gives no payment row at all and leaves the order amount as the bill amount.
    if (!list.isArray()) {
        const std::string payType = platform::withoutNullWord(platform::textOrNumber(reply, "payType"));
        if (!payType.empty())
            detail->rows.push_back({ "付款方式", payType });
    }
    if (!orderName.empty())
        detail->rows.push_back({ "商品名称", orderName });
    const std::string orderAmount
        = aoYuan(Value(platform::withoutNullWord(platform::textOrNumber(reply, "amount"))).integerValue());
    detail->rows.push_back({ "订单金额", orderAmount });

    std::string amount = orderAmount;
    if (list.isArray() && list.size() > 0) {
        std::string pays;
        std::string discounts;
        long long paidFen = 0;
        for (const Value& entry : list.arrayItems()) {
            const std::string fenText = platform::withoutNullWord(platform::textOrNumber(entry, "payAmount"));
            // An entry without an amount still gets its line, shown as "0.00", and adds nothing to
            // the sum.
            const std::string amountText = fenText.empty() ? "0.00" : aoYuan(Value(fenText).integerValue());
            if (platform::withoutNullWord(platform::textOrNumber(entry, "isDiscount")) == "true") {
                aoAppendLine(discounts,
                    platform::withoutNullWord(platform::textOrNumber(entry, "payTypeName")) + "  "
                        + amountText);
                continue;
            }
            const std::string payType = platform::withoutNullWord(platform::textOrNumber(entry, "payType"));
            aoAppendLine(pays,
                aoIsBalanceLike(payType)
                    ? platform::withoutNullWord(platform::textOrNumber(entry, "payTypeName")) + "  "
                        + amountText
                    : platform::withoutNullWord(platform::textOrNumber(entry, "payChannelName")) + " "
                        + platform::withoutNullWord(platform::textOrNumber(entry, "payTypeName")) + "  "
                        + amountText);
            if (!fenText.empty())
                paidFen += Value(fenText).integerValue();
        }
        if (!pays.empty())
            detail->rows.push_back({ "支付方式", pays });
        if (!discounts.empty())
            detail->rows.push_back({ "优惠金额", discounts });
        // Replaces the order amount with what was actually paid; a list holding nothing but
        // discounts gives "0.00".
        amount = aoYuan(paidFen);
    }
    detail->billAmount = amount;
    // Any flag other than "IN", the empty one included, shows as an expense. The grouping commas
    // go into this text only; billAmount stays without them.
    detail->amountText = (inExFlag == "IN" ? "+" : "-") + ValueStringUnit::amountAddDouhao(amount);
    if (platform::withoutNullWord(platform::textOrNumber(reply, "isRefundAmount")) == "1") {
        detail->bottomType = 2;
        auto refund = std::make_shared<KVRefundInfoDTO>();
        // The refund query gets the full order number, even for a store order whose row shows the
        // shortened one.
        refund->businessNo = outOrderNo;
        refund->orderCreateTime = platform::withoutNullWord(platform::textOrNumber(reply, "orderCreateTime"));
        refund->partnerMerchantNo
            = platform::withoutNullWord(platform::textOrNumber(reply, "partnerMerchantNo"));
        detail->refundInfoDTO = refund;
    }
    return detail;
}

// The callbacks capture the delegate weakly and nothing of the service itself, so the service may
// go away before the reply. The delegate is taken at the time of the call; one set later does not
// get this answer.
void AllOrderDetailService::beginSendRequestWithOrderIdVersion2(
    const std::string& orderId, const std::string& inExFlag, std::int64_t billMode)
{
    std::weak_ptr<AllOrderDetailServiceDelegate> weak = delegate;
    auto answer
        = [weak](bool ok, std::optional<std::string> message, std::shared_ptr<KVBillDetailDTO> detail) {
              if (auto target = weak.lock())
                  target->allOrderDetailWithResult(ok, message, detail);
          };
    const auto data = support::sealedPairs(Value::dictionary({ { "merchantOrderId", orderId } }));
    if (!data) {
        // Posted rather than called directly, so the delegate is not called back from inside its
        // own request.
        platform::RunLoop::main().post([answer] { answer(false, std::string(kBusyMessage), nullptr); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kVersion2Path), "GET",
        Value::dictionary({ { "data", *data }, { "service", "queryOrderDetailInfo" } }),
        [answer, inExFlag, billMode](const Value& reply) {
            const std::string code = platform::withoutNullWord(platform::textOrNumber(reply, "responseCode"));
            if (code == "0000") {
                answer(true, std::nullopt,
                    AllOrderDetailDTO::encodeVersionTwoDataFromDictionary(reply, inExFlag, billMode));
                return;
            }
            // Code "F" carries its text under "error", which is passed on as it is. Other codes
            // use "responseMsg" and fall back to the busy message when that is empty.
            if (code == "F") {
                answer(false, platform::withoutNullWord(platform::textOrNumber(reply, "error")), nullptr);
                return;
            }
            const std::string message
                = platform::withoutNullWord(platform::textOrNumber(reply, "responseMsg"));
            answer(false, message.empty() ? std::string(kBusyMessage) : message, nullptr);
        },
        [answer](long, const std::string& message) { answer(false, message, nullptr); });
}
