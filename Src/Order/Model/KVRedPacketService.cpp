#include "Src/Order/Model/KVRedPacketService.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
#include "Src/Order/Model/OrderBaseDTO.h"

#include <cstdio>

using platform::Value;

std::string KVRedPacketDetailDTO::getStatusStr(const std::string& code)
{
    if (code == "12")
        return "退款中";
    if (code == "14")
        return "退款完成";
    return {};
}

std::shared_ptr<KVBillDetailDTO> KVRedPacketDetailDTO::encodeDataFromDictionary(const Value& reply)
{
    if (!reply.isDictionary())
        return nullptr;
    auto detail = std::make_shared<KVBillDetailDTO>();
    detail->iconName = "icon_bill_redPacket";
    detail->typeName = "拼手气红包";
    const std::string fen = platform::textOrNumber(reply, "orderAmount");
    char amount[48] = "0.00";
    if (!fen.empty() && fen != "null" && fen != "(null)")
        std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(Value(fen).integerValue()) / 100.0);
    detail->amountText = (platform::textOrNumber(reply, "fundFlow") == "0" ? "+" : "-")
        + ValueStringUnit::amountAddDouhao(amount);
    detail->statusCode = platform::textOrNumber(reply, "orderStatus");
    const std::string& code = detail->statusCode;
    detail->statusName = code == "01"  ? "待支付"
        : code == "11" || code == "13" ? "交易成功"
        : code == "12"                 ? "交易关闭(退款中)"
        : code == "14"                 ? "交易关闭(退款成功)"
        : code == "99"                 ? "交易关闭"
                                       : "";
    detail->statusColor = code == "01" ? KVBillDetailDTO::kBlue : KVBillDetailDTO::kGrey;
    const std::string partner = platform::textOrNumber(reply, "tradingPartner");
    detail->rows.push_back({ "交易方", partner.empty() ? std::string("普路摩红包") : partner });
    detail->rows.push_back({ "订单编号", platform::textOrNumber(reply, "businessOrderNo") });
    detail->rows.push_back(
        { "创建时间", OrderBaseDTO::convertTimeFormat(platform::textOrNumber(reply, "createdTime")) });
    detail->rows.push_back({ "交易类型", "即时到账支付" });
    detail->rows.push_back({ "商品名称", platform::textOrNumber(reply, "goodsName") });
    detail->rows.push_back({ "订单金额", amount });
    const std::string refund = getStatusStr(code);
    if (!refund.empty())
        detail->rows.push_back({ "退款状态", refund });
    return detail;
}

void KVRedPacketService::beginRedPacketDetailHttpRequest(const std::string& businessOrderNo,
    const std::string& businessType, std::function<void(const std::shared_ptr<KVBillDetailDTO>&)> success,
    std::function<void(const std::optional<std::string>&, const std::string&)> failure)
{
    const auto data = KVOrderRequestSupport::sealedPairs(
        Value::dictionary({ { "businessOrderNo", businessOrderNo }, { "businessType", businessType } }));
    if (!data) {
        platform::RunLoop::main().post([failure] {
            if (failure)
                failure(std::nullopt, "抱歉，服务器忙，请稍后重试。");
        });
        return;
    }
    KVHttpClient::sendRequest(
        KVOrderRequestSupport::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "query_hb_order_bill_details" }, { "data", *data } }),
        [success, failure](const Value& reply) {
            if (platform::textOrNumber(reply, "responseCode") == "0000") {
                if (success)
                    success(KVRedPacketDetailDTO::encodeDataFromDictionary(reply));
                return;
            }
            if (failure)
                failure(std::nullopt, platform::textOrNumber(reply, "responseMsg"));
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure(std::nullopt, message);
        });
}
