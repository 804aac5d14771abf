/*
 * Fetches the detail of one transfer order and turns the reply into the texts and rows of a bill
 * detail. Both request methods end in send, which seals the fields, calls the server and gives the
 * returned record to the card builder or the account builder, as its flag says. A failure comes
 * back through the same delegate call as a success, with a null detail and a message. The builders
 * keep no state and share the fee helpers, so the fee label and the fee row agree. The delegate
 * has to be set before a request is made, because send takes its weak pointer at that moment.
 */
#include "Src/Order/Model/KVTransferOrderDetailInfoService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"

#include <cstdio>
#include <cstdlib>

using platform::Value;
namespace support = KVOrderRequestSupport;

namespace {

// The fee in the form both builders show: charged picks the wording, and value is printed only
// when charged is true.
struct Fee {
    bool charged = false;
    double value = 0;
};

Fee feeOf(const Value& record)
{
    const std::string fee = platform::withoutNullWord(platform::textOrNumber(record, "transferFee"));
    Fee result;
    result.value = fee.empty() ? 0 : std::atof(fee.c_str());
    result.charged = !fee.empty() && result.value - 0.0001 > 0;
    return result;
}

// The format must take exactly one double, since it arrives as a plain pointer. Output beyond 63
// bytes is cut by snprintf, and the return copies the buffer into a string before it goes out of
// scope.
std::string format2(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The label is switched on for a free transfer too, which then reads 免手续费 instead of an amount.
void setFee(KVBillDetailDTO& detail, const Fee& fee)
{
    detail.isShowFeeLabel = true;
    detail.feeText = fee.charged ? format2("(手续费 %.2f元)", fee.value) : std::string("免手续费");
}

// Repeats the fee as a row, with a colon where the label has a space. Rows stand in the order they
// are pushed, and both builders call this last to keep the fee at the bottom.
void addFeeRow(KVBillDetailDTO& detail, const Fee& fee)
{
    detail.rows.push_back(
        { "手续费", fee.charged ? format2("(手续费：%.2f元)", fee.value) : std::string("免手续费") });
}

} // namespace

// Card codes and account codes are separate sets: "02" is a finished transfer here but still
// waiting for payment in accountStatusName. A code outside the list gives an empty name.
std::string KVTransferOrderDetailInfoBaseDTO::cardStatusName(const std::string& code)
{
    if (code == "00")
        return "待支付";
    if (code == "01")
        return "处理中";
    if (code == "02")
        return "转账成功";
    if (code == "03")
        return "转账失败";
    if (code == "99")
        return "订单关闭";
    return {};
}

// The range "04" to "10" is compared as text, which matches number order only for two digits. The
// size test keeps out longer text such as "040", which would also sort between the two ends. So
// "07" is a success, while "11" falls past the range and gets its own name.
std::string KVTransferOrderDetailInfoBaseDTO::accountStatusName(const std::string& code)
{
    if (code == "00" || code == "02")
        return "等待付款";
    if (code == "01" || code == "12" || (code.size() == 2 && code >= "04" && code <= "10"))
        return "交易成功";
    if (code == "03")
        return "超过额度已退款";
    if (code == "11")
        return "超时已退回";
    if (code == "13")
        return "交易关闭";
    return {};
}

// Builds the detail of a transfer to a bank card. A value that is not a dictionary gives null,
// which send reports as a failure; missing fields inside a dictionary do not stop the build.
std::shared_ptr<KVBillDetailDTO> KVTransferOrderDetailInfoBaseDTO::encodeTransferDataFromDictionary(
    const Value& record)
{
    if (!record.isDictionary())
        return nullptr;
    auto detail = std::make_shared<KVBillDetailDTO>();
    detail->iconName = "icon_bill_transfer";
    detail->typeName = "转账";
    // The card record's amount is used as it arrives, without the division by 100 that the account
    // builder makes. An empty amount stays empty, so that no lone minus sign is shown.
    const std::string amount = platform::withoutNullWord(platform::textOrNumber(record, "transferAmount"));
    detail->amountText = amount.empty() ? std::string() : "-" + ValueStringUnit::amountAddDouhao(amount);
    detail->statusCode = platform::textOrNumber(record, "payStatus");
    detail->statusName = cardStatusName(detail->statusCode);
    detail->statusColor = detail->statusCode == "00" || detail->statusCode == "01" ? KVBillDetailDTO::kBlue
                                                                                   : KVBillDetailDTO::kGrey;
    const Fee fee = feeOf(record);
    setFee(*detail, fee);

    const std::string bank = platform::withoutNullWord(platform::textOrNumber(record, "bankName"));
    const std::string cardNo = platform::withoutNullWord(platform::textOrNumber(record, "cardNo"));
    // Only the last four units of the card number are shown: with 16 units the tail starts at 12.
    // Below five units the whole text is taken, which also keeps the start index from going
    // negative.
    const long units = platform::Text::length(cardNo);
    const std::string tail = units < 5 ? cardNo : platform::Text::substringFrom(cardNo, units - 4);
    const std::string remark = platform::textOrNumber(record, "noticeTxt");
    const std::string payType = platform::textOrNumber(record, "payType");
    detail->rows.push_back({ "收款人姓名", platform::textOrNumber(record, "cardHoldName") });
    detail->rows.push_back({ "收款银行",
        (bank.empty() ? std::string() : ValueStringUnit::formatString(bank, 14)) + "  尾号" + tail });
    if (!remark.empty())
        detail->rows.push_back({ "事由", remark });
    detail->rows.push_back({ "创建时间", platform::textOrNumber(record, "createTime") });
    detail->rows.push_back({ "交易类型", platform::textOrNumber(record, "busType") });
    if (!payType.empty())
        detail->rows.push_back({ "付款方式", payType });
    detail->rows.push_back({ "订单编号", platform::textOrNumber(record, "orderNo") });
    addFeeRow(*detail, fee);

    detail->orderNo = platform::textOrNumber(record, "orderNo");
    detail->payTypeSignCode = platform::textOrNumber(record, "payTypeSignCode");
    detail->payVersion = platform::textOrNumber(record, "payVersion");
    detail->errorMsg = platform::textOrNumber(record, "errorMsg");

    // The closing step of the transfer. Its name and time depend on the status: "01" takes the
    // expected arrival from noticeTime, "02" and "03" take transferTime. For other codes, such as
    // "00" or "99", only the payment time and the status are filled in.
    auto over = std::make_shared<KVTransferOverInfoDTO>();
    over->paySuccessTime = platform::textOrNumber(record, "payTime");
    over->overStatus = detail->statusCode;
    if (over->overStatus == "01") {
        over->overStatusName = "预计到账";
        over->overStatusTime = platform::textOrNumber(record, "noticeTime");
    } else if (over->overStatus == "02" || over->overStatus == "03") {
        over->overStatusName = over->overStatus == "02" ? "转账成功" : "退款到账";
        over->overStatusTime = platform::textOrNumber(record, "transferTime");
    }
    detail->overInfoDTO = over;
    // An unpaid order gets 3, as in the other detail builders, and a closed one gets 0. Every
    // other status gets 1, an unknown code included.
    detail->bottomType = detail->statusCode == "00" ? 3 : detail->statusCode == "99" ? 0 : 1;
    return detail;
}

// Builds the detail of a transfer between accounts, seen from the session's side: the same record
// shows the payer to the receiver and the payee to the sender.
std::shared_ptr<KVBillDetailDTO> KVTransferOrderDetailInfoBaseDTO::encodeAccountInfoFromDictionary(
    const Value& record, const std::string& sessionAccountNo)
{
    if (!record.isDictionary())
        return nullptr;
    auto detail = std::make_shared<KVBillDetailDTO>();
    detail->iconName = "icon_bill_transfer";
    detail->typeName = "转账";
    // Without the empty test, a signed-out session would match a record whose payeeUserNo is empty
    // and show the transfer as incoming. With no session account the transfer counts as outgoing.
    const bool incoming
        = !sessionAccountNo.empty() && platform::textOrNumber(record, "payeeUserNo") == sessionAccountNo;
    // The amount arrives in fen and is read as an integer before the division: "12345" becomes
    // 123.45. billAmount keeps the plain figure, and amountText adds the sign and the grouping.
    detail->billAmount = format2("%.2f",
        static_cast<double>(Value(platform::textOrNumber(record, "transferAmount")).integerValue()) / 100.0);
    detail->amountText = (incoming ? "+" : "-") + ValueStringUnit::amountAddDouhao(detail->billAmount);
    detail->statusCode = platform::textOrNumber(record, "orderStatus");
    detail->statusName = accountStatusName(detail->statusCode);
    // The test goes by name because two codes, "00" and "02", share it. Changing that wording in
    // accountStatusName alone would also change the colour and the bottom type here.
    const bool waiting = detail->statusName == "等待付款";
    detail->statusColor = waiting ? KVBillDetailDTO::kBlue : KVBillDetailDTO::kGrey;
    const Fee fee = feeOf(record);
    setFee(*detail, fee);

    // The other party's name, and "--" counts as no name, so the row is left out for it as for an
    // empty text.
    const std::string name = platform::textOrNumber(record, incoming ? "payerName" : "payeeName");
    if (!name.empty() && name != "--")
        detail->rows.push_back({ incoming ? "付款人姓名" : "收款人姓名", name });
    const std::string account = platform::textOrNumber(record, incoming ? "payerUserName" : "payeeUserName");
    // This row is kept even without an account, with an empty value. Other text goes through the
    // email form if it validates as an email, and through the phone form otherwise.
    detail->rows.push_back({ incoming ? "付款账户" : "收款账户",
        account.empty()                                ? std::string()
            : InsureValidate::isValidateEmail(account) ? InsureValidate::email(account)
                                                       : InsureValidate::phonenum(account) });
    const std::string message = platform::textOrNumber(record, "paymentMessage");
    if (!message.empty() && message != "--")
        detail->rows.push_back({ "事由", message });
    detail->rows.push_back({ "创建时间",
        ValueStringUnit::formatDateString(platform::textOrNumber(record, "createTime"), 14).value_or("") });
    detail->rows.push_back({ "交易类型", "转账到普路摩" });
    const std::string payType = platform::textOrNumber(record, "payType");
    if (!payType.empty() && payType != "--")
        detail->rows.push_back({ "付款方式", payType });
    detail->rows.push_back({ "订单编号", platform::textOrNumber(record, "orderNo") });
    addFeeRow(*detail, fee);
    detail->payTypeSignCode = platform::textOrNumber(record, "payTypeSignCode");
    detail->payVersion = platform::textOrNumber(record, "payVersion");
    detail->errorMsg = platform::textOrNumber(record, "errorMsg");
    detail->bottomType = waiting ? 3 : 0;
    return detail;
}

void KVTransferOrderDetailInfoService::transferOrderNewDetailInfoRequest(const std::string& orderNo)
{
    send(kCardPath, "transferToCardDetail",
        Value::dictionary({ { "payVersion", "2" }, { "orderNo", orderNo } }), false);
}

void KVTransferOrderDetailInfoService::transferAccountOrderDetailInfoRequest(
    const std::string& orderNo, const std::string&)
{
    // The payer is always the session's own account, whatever the opener handed in.
    send(kAccountPath, "orderDetailQuery",
        Value::dictionary({ { "userNo", support::sessionAccountNo() }, { "orderNo", orderNo } }), true);
}

// The one path to the server for both queries; account decides only which builder reads the
// record.
void KVTransferOrderDetailInfoService::send(
    const char* path, const char* service, const Value& fields, bool account)
{
    // The callbacks hold the delegate weakly, so a page that closes during the request is not kept
    // alive and its answer is dropped. Setting another delegate later does not redirect a request
    // already under way.
    std::weak_ptr<KVTransferOrderDetailInfoServiceDelegate> weak = delegate;
    auto answer
        = [weak](bool ok, std::shared_ptr<KVBillDetailDTO> detail, std::optional<std::string> message) {
              if (auto target = weak.lock())
                  target->transferOrderDetailInfoCompletionWithRequest(ok, detail, message);
          };
    // If sealing fails, nothing is sent. The failure is posted to the main loop instead of being
    // called here, so the delegate is not entered again before the request method has returned.
    const auto data = support::sealedPairs(fields);
    if (!data) {
        platform::RunLoop::main().post([answer] { answer(false, nullptr, std::string(kBusyMessage)); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(path), "GET", Value::dictionary({ { "service", service }, { "data", *data } }),
        [answer, account](const Value& reply) {
            // The reply keys here begin with a capital R, unlike the "responseCode" of the
            // life-payment replies, so the check cannot be shared as it stands.
            if (platform::textOrNumber(reply, "ResponseCode") != "0000") {
                answer(false, nullptr, platform::textOrNumber(reply, "ResponseMsg"));
                return;
            }
            const Value& record = reply["responseData"];
            // The session account is read again when the reply arrives, and that value decides the
            // direction of the transfer.
            auto detail = account
                ? KVTransferOrderDetailInfoBaseDTO::encodeAccountInfoFromDictionary(
                    record, support::sessionAccountNo())
                : KVTransferOrderDetailInfoBaseDTO::encodeTransferDataFromDictionary(record);
            // A success without its record ends the wait with a message instead of an empty page.
            if (!detail) {
                answer(false, nullptr, std::string(kBusyMessage));
                return;
            }
            answer(true, detail, std::nullopt);
        },
        [answer](long, const std::string& message) { answer(false, nullptr, message); });
}
