/*
 * Queries one mobile top-up order and builds its bill detail from two sources: the server's record
 * and the bill-list row the user opened. The row gives the order number for the request and later
 * the amounts, so it is held until the reply has been handled. Failures, whether before sending,
 * in the reply or in transport, go through one small helper that tests the callback first.
 */
#include "Src/Order/Model/MobilePhoneTrafficService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
#include "Src/Order/Model/OrderBaseDTO.h"

#include <cstdlib>

using platform::Value;

// The status, the type and the times come from the record, the amounts from the row. The row must
// therefore belong to the same order, which is not compared here.
std::shared_ptr<KVBillDetailDTO> MobilePhoneTrafficDTO::encodeDataFromMobilePhoneTrafficDTO(
    const Value& record, const OrderBaseDTO& row)
{
    if (!record.isDictionary())
        return nullptr;
    auto detail = std::make_shared<KVBillDetailDTO>();
    detail->iconName = "icon_bill_mobilePay";
    const std::string business = platform::textOrNumber(record, "businessType");
    // Stays empty for a call-credit order ("0"), and the goods row is then left out. For business
    // "1" with account "500" it becomes 全国流量500M.
    std::string goods;
    if (business == "0") {
        detail->typeName = "话费充值";
    } else if (business == "1" || business == "2") {
        detail->typeName = "流量充值";
        goods = (business == "1" ? "全国流量" : "省内流量") + platform::textOrNumber(record, "account") + "M";
    }
    detail->billAmount = row.payAmount;
    detail->amountText = "-" + row.payAmount;
    detail->statusCode = platform::textOrNumber(record, "status");
    // name is the status of the order and progress the text of the 充值进度 row. They can differ: "05"
    // is paid, yet its top-up is still running. An empty progress, as for "01", adds no row.
    struct Status {
        const char* code;
        const char* name;
        const char* progress;
    };
    static constexpr Status kStatuses[] = { { "01", "待支付", "" }, { "04", "充值失败", "充值失败" },
        { "05", "支付成功", "充值中" }, { "06", "支付失败", "支付失败" }, { "00", "充值成功", "充值成功" },
        { "12", "充值失败，退款成功", "充值失败-退款成功" },
        { "13", "充值失败，退款失败", "充值失败-退款失败" }, { "70", "部分成功", "部分成功" },
        { "71", "部分成功-退款成功", "部分成功-退款成功" } };
    std::string progress;
    // A code outside the table leaves the status name unset and adds no progress row.
    for (const auto& status : kStatuses)
        if (detail->statusCode == status.code) {
            detail->statusName = status.name;
            progress = status.progress;
        }
    // Bottom type 3 needs an unpaid order. A data order gets it at once, but a call-credit order
    // ("0") only if oldReturnFlag is "04"; otherwise bottomType keeps its initial value.
    if (detail->statusCode == "01"
        && (business != "0" || platform::textOrNumber(record, "oldReturnFlag") == "04"))
        detail->bottomType = 3;
    detail->statusColor = detail->statusCode == "01" ? KVBillDetailDTO::kBlue : KVBillDetailDTO::kGrey;
    const std::string name = platform::textOrNumber(record, "orderName");
    // Keeps the first 11 units of the order name as the number; a text of 11 or fewer is shown
    // whole.
    detail->rows.push_back(
        { "充值号码", platform::Text::length(name) > 11 ? platform::Text::substringTo(name, 11) : name });
    if (!goods.empty())
        detail->rows.push_back({ "商品名称", goods });
    detail->rows.push_back({ "订单编号", platform::textOrNumber(record, "orderNO") });
    detail->rows.push_back({ "创建时间", platform::textOrNumber(record, "createTime") });
    detail->rows.push_back({ "订单金额", row.orderAmount });
    const std::string& discount = row.discountAmount;
    // The row appears only for a discount above zero, so "0.00" adds nothing. The number serves
    // the test alone; the text is shown as the row holds it.
    if (!discount.empty() && discount != "null" && discount != "(null)" && std::atof(discount.c_str()) > 0)
        detail->rows.push_back({ "优惠金额", discount });
    if (!progress.empty())
        detail->rows.push_back({ "充值进度", progress });
    return detail;
}

void MobilePhoneTrafficService::beginMobilePhoneTrafficDetailHttpRequest(
    const std::shared_ptr<OrderBaseDTO>& row,
    std::function<void(const std::shared_ptr<KVBillDetailDTO>&)> success,
    std::function<void(const std::optional<std::string>&, const std::string&)> failure)
{
    // Copied into the handlers, so it carries its own copy of failure and can outlive this call.
    auto fail = [failure](const std::string& message) {
        if (failure)
            failure(std::nullopt, message);
    };
    // Sealed before the row is tested, hence the empty order number for a null row. One check
    // below then covers a missing row and a failed sealing.
    const auto data = KVOrderRequestSupport::sealedPairs(Value::dictionary(
        { { "orderNO", row ? row->orderNo : "" }, { "accountNO", KVOrderRequestSupport::sessionAccountNo() },
            { "partner", "QAV_IPHONE" }, { "version", "1.1" } }));
    if (!row || !data) {
        // Posted so that the caller gets its answer after this method returns, in the same manner
        // as an answer from the network.
        platform::RunLoop::main().post([fail] { fail("抱歉，服务器忙，请稍后重试。"); });
        return;
    }
    // The reply handler captures row as a shared pointer, so it is still valid when the builder
    // reads the amounts, even if the list has dropped it.
    KVHttpClient::sendRequest(
        KVOrderRequestSupport::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "mobile_query_order" },
            { "data", data->empty() ? std::string() : URLEncoding(*data) } }),
        [row, success, fail](const Value& reply) {
            // This service signals success with "T" in is_success and puts its record under
            // "response", unlike the code and responseData of the other detail queries.
            if (platform::textOrNumber(reply, "is_success") != "T") {
                fail(platform::textOrNumber(reply, "responseMsg"));
                return;
            }
            auto detail = MobilePhoneTrafficDTO::encodeDataFromMobilePhoneTrafficDTO(reply["response"], *row);
            // A success without its record ends the wait with a message instead of an empty page.
            if (!detail) {
                fail("抱歉，服务器忙，请稍后重试。");
                return;
            }
            if (success)
                success(detail);
        },
        [fail](long, const std::string& message) { fail(message); });
}
