/*
 * Queries a life-payment order, or issues an unpaid one again, and reports through a pair of
 * callbacks. Both requests encrypt a small JSON object, send it as data and test responseCode
 * before they touch responseData. The detail query then passes the record to the builder, which
 * turns fen into yuan and a status code into a name, a colour, a bottom type and perhaps a refund
 * row. Nothing is stored between calls; the callbacks are copied into the handlers and live as
 * long as those do.
 */
#include "Src/Order/Model/LifePaymentDetailService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"

using platform::Value;

// Works on the text, so no rounding can occur and the length is not limited by a number type. It
// does not check for digits; the caller must pass a whole number of fen. The sign is set aside
// first so that padding goes between it and the digits.
std::string LifePaymentDetailsDTO::convertedIntoYuan(const std::string& fen)
{
    std::string digits = fen;
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    // Covers both an empty input and a lone "-", which would otherwise be padded to zeros and
    // shown as an amount.
    if (digits.empty())
        return {};
    // Three characters guarantee one digit before the point: "5" becomes "005" and then "0.05".
    while (digits.size() < 3)
        digits.insert(0, "0");
    return sign + digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

// Gives null only when the record is not a dictionary; the detail request turns that into its
// failure message.
std::shared_ptr<KVBillDetailDTO> LifePaymentDetailsDTO::encodeDataFromDictionary(const Value& record)
{
    if (!record.isDictionary())
        return nullptr;
    auto detail = std::make_shared<KVBillDetailDTO>();
    detail->iconName = "icon_bill_lifepay";
    detail->typeName = platform::textOrNumber(record, "typeName");
    // The null words have to go before the conversion, which cuts by position: "null" would come
    // out as "nu.ll".
    std::string fen = platform::textOrNumber(record, "payAmount");
    if (fen == "null" || fen == "(null)")
        fen.clear();
    const std::string yuan = convertedIntoYuan(fen);
    // The heading gets the minus sign and the grouping, while the 订单金额 row further down shows the
    // plain yuan text. With no amount both stay empty.
    detail->amountText = yuan.empty() ? std::string() : "-" + ValueStringUnit::amountAddDouhao(yuan);
    detail->statusCode = platform::textOrNumber(record, "status");
    // One line per status code; refund is the text of the refund row, and an empty one means no
    // such row.
    struct Status {
        const char* code;
        const char* name;
        const char* refund;
    };
    static constexpr Status kStatuses[] = { { "01", "待支付", "" }, { "02", "支付成功", "" },
        { "03", "销账成功", "" }, { "04", "销账失败", "" }, { "05", "销账失败已退款", "退款完成" },
        { "06", "销账失败退款中", "退款中" }, { "07", "销账失败退款失败", "退款失败" },
        { "99", "交易关闭", "" } };
    std::string refund;
    // The codes are distinct, so at most one entry matches. An unknown code leaves the status name
    // unset and adds no refund row, but still gets the grey colour and bottom type 0.
    for (const auto& status : kStatuses)
        if (detail->statusCode == status.code) {
            detail->statusName = status.name;
            refund = status.refund;
        }
    detail->statusColor = detail->statusCode == "01" ? KVBillDetailDTO::kBlue : KVBillDetailDTO::kGrey;
    detail->bottomType = detail->statusCode == "01" ? 3 : 0;
    detail->rows.push_back({ "缴费城市", platform::textOrNumber(record, "orderName") });
    detail->rows.push_back({ "缴费单位", platform::textOrNumber(record, "companyName") });
    detail->rows.push_back({ "订单编号", platform::textOrNumber(record, "orderNo") });
    detail->rows.push_back({ "创建时间", platform::textOrNumber(record, "createdTime") });
    detail->rows.push_back({ "订单金额", yuan });
    const std::string contract = platform::textOrNumber(record, "contractNo");
    if (!contract.empty())
        detail->rows.push_back({ "合同编号", contract });
    // Extra rows supplied by the server, added in the order they arrive and before the refund row.
    // The label is read under the key "lable", and the spelling has to stay equal to the key in
    // the reply.
    const Value& extras = record["ext1List"];
    if (extras.isArray())
        for (const Value& extra : extras.arrayItems())
            detail->rows.push_back(
                { platform::textOrNumber(extra, "lable"), platform::textOrNumber(extra, "value") });
    if (!refund.empty())
        detail->rows.push_back({ "退款状态", refund });
    return detail;
}

// Either callback may be empty, so each is tested before it is called. The code argument of
// failure is nullopt on every path here; only the message tells what happened.
void LifePaymentDetailService::beginLifeOrderDetailHttpRequest(const std::string& orderNo,
    std::function<void(const std::shared_ptr<KVBillDetailDTO>&)> success,
    std::function<void(const std::optional<std::string>&, const std::string&)> failure)
{
    // The fields go as a compact JSON object, encrypted and percent-escaped.
    const auto cipher = KVPBEUtil::pbeEncodeString(Value::dictionary({ { "orderNo", orderNo } }).toJSON());
    // A missing or empty cipher becomes an empty text. There is no early answer in that case: the
    // request still goes out, and its reply or error brings the callback.
    const std::string data = cipher && !cipher->empty() ? URLEncoding(*cipher) : std::string();
    KVHttpClient::sendRequest(
        KVOrderRequestSupport::operationURL(kDetailPath), "GET",
        Value::dictionary({ { "service", "chargeOrderDetailQuery" }, { "data", data } }),
        [success, failure](const Value& reply) {
            if (platform::textOrNumber(reply, "responseCode") != "0000") {
                if (failure)
                    failure(std::nullopt, platform::textOrNumber(reply, "responseMsg"));
                return;
            }
            auto detail = LifePaymentDetailsDTO::encodeDataFromDictionary(reply["responseData"]);
            // A success without its record ends the wait with a message instead of an empty page.
            if (!detail) {
                if (failure)
                    failure(std::nullopt, "抱歉，服务器忙，请稍后重试。");
                return;
            }
            if (success)
                success(detail);
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure(std::nullopt, message);
        });
}

// Follows the same steps as the detail query, with partner added to the encrypted JSON. No builder
// is involved, so a good response code alone leads to success.
void LifePaymentDetailService::beginRepayLifeOrderHttpRequest(const std::string& orderNo,
    std::function<void(const Value&)> success,
    std::function<void(const std::optional<std::string>&, const std::string&)> failure)
{
    const auto cipher = KVPBEUtil::pbeEncodeString(
        Value::dictionary({ { "orderNo", orderNo }, { "partner", "PLM_IOS" } }).toJSON());
    const std::string data = cipher && !cipher->empty() ? URLEncoding(*cipher) : std::string();
    KVHttpClient::sendRequest(
        KVOrderRequestSupport::operationURL(kRepayPath), "GET",
        Value::dictionary({ { "service", "chargeOrderRepay" }, { "data", data } }),
        [success, failure](const Value& reply) {
            if (platform::textOrNumber(reply, "responseCode") != "0000") {
                if (failure)
                    failure(std::nullopt, platform::textOrNumber(reply, "responseMsg"));
                return;
            }
            // Only orderInfo is passed on, in a new dictionary. Its text is not tested here, so
            // the receiver has to allow for an empty one.
            if (success)
                success(Value::dictionary(
                    { { "orderInfo", platform::textOrNumber(reply["responseData"], "orderInfo") } }));
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure(std::nullopt, message);
        });
}
