/*
 * Creates the order for a transfer to a wallet account or a bank card, and asks how an existing
 * order was paid. Each create request turns its shared form into "k=v" text through
 * accountOrderData or cardOrderData, seals and sends it, then hands the order text from the reply
 * to the delegate. The form is read during the call, so it must be filled beforehand, and later
 * edits do not reach a request already under way. A form that fails the checks is answered as a
 * failure without any request being sent. The payment query works apart from the forms and needs
 * only an order number.
 */
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdlib>

using platform::Value;
namespace support = KVTransferRequestSupport;

// The checks run before any pair is built, so one bad value yields nothing instead of a partial
// order. An unsafe payee code refuses the whole order, while names and the message go through
// pairSafe and do not stop it.
std::optional<std::string> KVTransferCreateOrderService::accountOrderData()
{
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    auto text = [](const std::string& value) { return support::isMissing(value) ? std::string() : value; };
    std::string fen;
    if (!support::fenFromTwoDecimalYuan(form.amount, fen))
        return std::nullopt;
    // The raw form values are tested here; text() below can only blank a missing one, so it brings
    // in no character this loop has not seen.
    for (const std::string* code : { &form.contactNo, &form.accountName, &form.phoneNum })
        if (!support::isPairSafeCode(*code))
            return std::nullopt;
    Value pairs = Value::dictionary(
        { { "name", support::pairSafe(support::payerName()) }, { "payerUserNo", support::payerAccountNo() },
            { "payerUserName", support::pairSafe(support::payerLogonId()) }, { "channel", "11" },
            { "payeeUserNo", text(form.contactNo) }, { "payeeUserName", text(form.accountName) },
            { "payeeName", support::pairSafe(text(form.userName)) }, { "payeePhoneNo", text(form.phoneNum) },
            { "transferAmount", fen } });
    // The payee's phone goes out a second time under this key, and only when isAuth is false. The
    // form starts with isAuth true, so by default the pair is left out.
    if (!form.isAuth)
        pairs.set("mobileNo", text(form.phoneNum));
    pairs.set("transferType", "02");
    pairs.set("orderFlag", "2");
    pairs.set("paymentMessage", support::pairSafe(form.remarks));
    // The pairs are joined without encoding, which is why each form value has to be checked or
    // made pair-safe first: a stray separator would otherwise read as a further pair.
    return queryStringNoEncodeFromDictionary(pairs);
}

void KVTransferCreateOrderService::transferCreateAccountOrderRequest()
{
    std::weak_ptr<KVTransferCreateOrderDelegate> weak = delegate;
    // Every outcome goes through this one function. It holds only the weak delegate, so its copies
    // in the handlers can outlive the service and do nothing once the delegate is gone.
    auto answer
        = [weak](bool ok, Value info, std::optional<std::string> message, std::optional<std::string> code) {
              if (auto target = weak.lock())
                  target->transferCreateOrderWithResult(ok, info, message, code);
          };
    const auto data = accountOrderData();
    if (!data) {
        // Posted to the main run loop instead of called directly, so the delegate is not called
        // back while this method is still running.
        platform::RunLoop::main().post(
            [answer] { answer(false, Value(), std::string("转账信息有误，请重新填写"), std::nullopt); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kAccountOrderPath), "GET",
        Value::dictionary({ { "service", "createMemtransOrder" }, { "data", support::sealed(*data) } }),
        [answer](const Value& reply) {
            // Only a refusal by the back end carries an overLimitCode; the other failures pass
            // none.
            if (support::replyText(reply, "ResponseCode") != "0000") {
                answer(false, Value(), support::replyText(reply, "ResponseMsg"),
                    support::replyText(reply, "overLimitCode"));
                return;
            }
            const std::string orderInfo = support::replyText(reply, "responseData");
            // Here the order text is responseData itself, whereas the card reply holds it one
            // level deeper, inside "response".
            if (support::isMissing(orderInfo)) {
                answer(false, Value(), std::string(kServerBusy), std::nullopt);
                return;
            }
            const std::string item = support::replyText(reply, "outItemNo");
            // The item number serves only the data collection call. Without it the order still
            // succeeds and just goes unreported.
            if (!support::isMissing(item))
                VQXIOSKVDataCollection::OrderNumCollection(item, "021033");
            answer(true, Value::dictionary({ { "orderInfo", orderInfo } }), std::nullopt, std::nullopt);
        },
        [answer](long, const std::string& message) { answer(false, Value(), message, std::nullopt); });
}

// Refuses an empty card number but accepts an empty phone: digitsOnly finds no wrong character in
// "" and returns true, so noticeNum is then sent empty.
std::optional<std::string> KVTransferCreateOrderService::cardOrderData()
{
    const auto& form = KVTransferWriteInfoDTO::shareInstance();
    auto digitsOnly = [](const std::string& value) {
        // Comparing with '0' and '9' accepts ASCII digits alone, whatever the locale; full-width
        // digits typed on a Chinese keyboard are refused.
        for (char c : value)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    std::string fen;
    // The amount comes first because this call also fills fen, which the pairs below use.
    if (!support::fenFromTwoDecimalYuan(form.amount, fen) || form.cardNumberStr.empty()
        || !digitsOnly(form.cardNumberStr) || !digitsOnly(form.phoneNum)
        || !support::isPairSafeCode(form.prdId))
        return std::nullopt;
    // Encoded here because the joining below does not encode. A missing message is sent as an
    // empty text.
    const std::string remarks = support::isMissing(form.remarks) ? std::string() : URLEncoding(form.remarks);
    return queryStringNoEncodeFromDictionary(Value::dictionary({ { "partner", "KV_IPHONE" },
        { "userNo", support::payerAccountNo() }, { "name", support::pairSafe(support::payerName()) },
        { "cardNo", form.cardNumberStr }, { "cardHoldName", support::pairSafe(form.userName) },
        { "prdId", form.prdId }, { "channel", "11" }, { "payVersion", "2" }, { "transferAmount", fen },
        { "noticeNum", form.phoneNum }, { "noticeTxt", remarks } }));
}

// Follows the same course as the account order, but success is marked by "is_success" being "T",
// and a refusal without a description falls back to the busy text.
void KVTransferCreateOrderService::transferCreateOrderRequest()
{
    std::weak_ptr<KVTransferCreateOrderDelegate> weak = delegate;
    auto answer
        = [weak](bool ok, Value info, std::optional<std::string> message, std::optional<std::string> code) {
              if (auto target = weak.lock())
                  target->transferCreateOrderWithResult(ok, info, message, code);
          };
    const auto data = cardOrderData();
    if (!data) {
        platform::RunLoop::main().post(
            [answer] { answer(false, Value(), std::string("转账信息有误，请重新填写"), std::nullopt); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kCardOrderPath), "GET",
        Value::dictionary({ { "service", "transfer_sdk_create_order" }, { "data", support::sealed(*data) } }),
        [answer](const Value& reply) {
            if (support::replyText(reply, "is_success") != "T") {
                const std::string message = support::replyText(reply, "desc");
                answer(false, Value(), support::isMissing(message) ? std::string(kServerBusy) : message,
                    support::replyText(reply, "overLimitCode"));
                return;
            }
            const Value& response = reply["response"];
            const std::string orderInfo = support::replyText(response, "orderInfo");
            if (support::isMissing(orderInfo)) {
                answer(false, Value(), std::string(kServerBusy), std::nullopt);
                return;
            }
            const std::string outOrderNo = support::replyText(response, "outOrderNo");
            Value info = Value::dictionary({ { "orderInfo", orderInfo } });
            // The order number is optional in a successful reply. The key is set only when there
            // is one, so a delegate must be ready for a result holding just orderInfo.
            if (!support::isMissing(outOrderNo)) {
                VQXIOSKVDataCollection::OrderNumCollection(outOrderNo, "021017");
                info.set("outOrderNo", outOrderNo);
            }
            answer(true, info, std::nullopt, std::nullopt);
        },
        [answer](long, const std::string& message) { answer(false, Value(), message, std::nullopt); });
}

// Reduces the two paid parts to one code: balance 30 and card 70 give 1, balance 0 and card 100
// give 2, balance 100 and card 0 give 0. Whatever fits neither test, such as both parts being
// zero, also gives 0.
int KVTransferQueryTradeOrderService::payTypeCode(double balanceAmount, double channelAmount)
{
    if (balanceAmount > 0 && channelAmount > 0)
        return 1;
    if (balanceAmount == 0 && channelAmount > 0)
        return 2;
    return 0;
}

void KVTransferQueryTradeOrderService::transferQueryTradeOrderRequest(const std::string& outOrderNo)
{
    std::weak_ptr<KVTransferQueryTradeOrderServiceDelegate> weak = delegate;
    // A missing or unsafe number is sent as an empty one instead of stopping the request, so the
    // delegate still gets its answer through the usual handlers.
    const std::string number
        = support::isMissing(outOrderNo) || !support::isPairSafeCode(outOrderNo) ? std::string() : outOrderNo;
    KVHttpClient::sendRequest(
        support::operationURL(KVTransferCreateOrderService::kCardOrderPath), "GET",
        Value::dictionary({ { "service", "query_trade_order" },
            { "data", support::sealed("partner=QAV&out_order_no=" + number) } }),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "is_success") != "T") {
                target->transferQueryTradeOrderCompletionWithRequest(
                    false, 0, support::replyText(reply, "desc"));
                return;
            }
            const Value& response = reply["response"];
            // An absent amount counts as zero, and so does text that does not begin with a number,
            // since strtod returns 0 for it. Both give an exact 0.0, which the equality test in
            // payTypeCode relies on.
            auto amount = [&](const char* key) {
                const std::string text = support::replyText(response, key);
                return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
            };
            target->transferQueryTradeOrderCompletionWithRequest(
                true, payTypeCode(amount("pay_amount"), amount("pay_channel_amount")), std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->transferQueryTradeOrderCompletionWithRequest(false, 0, message);
        });
}
