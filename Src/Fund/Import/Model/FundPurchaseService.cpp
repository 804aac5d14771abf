/*
 * Turns the purchase form into an encoded order request and hands the caller a payment text and
 * order number, or an error message. The input is checked first, then the order text is built,
 * encoded and sent. The handlers hold only the caller's completion and not the service, so the
 * outcome is reported even if the service has been released by then.
 */
#include "Src/Fund/Import/Model/FundPurchaseService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/Fund/Import/Model/FundPurchaseDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::Value;

std::optional<std::string> FundPurchaseService::orderText(
    const FundPurchaseDTO& form, const std::string& accountNo, const std::string& userName)
{
    // The amount is passed on unconverted: purchaseMoney "1000", ten yuan in fen, becomes
    // addAmount "1000".
    return FundRequest::unencodedPairs(Value::dictionary({ { "accountNo", accountNo },
        { "companyId", form.companyId }, { "productId", form.productId }, { "addAmount", form.purchaseMoney },
        { "channel", "01" }, { "userName", userName }, { "receiveinfo", "" } }));
}

void FundPurchaseService::sendFundPurchaseRequest(
    const std::shared_ptr<FundPurchaseDTO>& form, Completion isSuccess)
{
    const std::string accountNo = FundRequest::accountNo();
    // Failures found before sending are queued on the main queue, so a caller on the main thread
    // never has its completion run before this method has returned.
    auto fail = [isSuccess](const std::string& message) {
        platform::DispatchQueue::main().async([isSuccess, message] {
            if (isSuccess)
                isSuccess(false, std::nullopt, std::nullopt, message);
        });
    };
    // Nothing goes out without an account; the caller still hears an answer.
    if (!form || accountNo.empty() || FundRequest::isNullLike(accountNo)) {
        fail(FundRequest::kServerBusy);
        return;
    }
    // Dereferencing form is valid only because the check above has already turned away a null one.
    auto text = orderText(*form, accountNo, FundRequest::logonId());
    if (!text) {
        fail(FundRequest::kServerBusy);
        return;
    }
    const Value parameters = Value::dictionary(
        { { "service", "purse_create_order" }, { "data", KVPBEUtil::pbeEncodeString(*text).value_or("") } });
    FundRequest::send(
        FundRequest::purseURL("createOrder.do"), "GET", parameters,
        [isSuccess](const Value& reply) {
            if (!isSuccess)
                return;
            if (FundRequest::replyText(reply, "errorCode") != "0000") {
                const std::string message = FundRequest::replyText(reply, "errorMessage");
                isSuccess(
                    false, std::nullopt, std::nullopt, message.empty() ? FundRequest::kServerBusy : message);
                return;
            }
            const Value& answer = reply["respMsg"];
            const std::string payUrl = FundRequest::replyText(answer, "payUrl");
            const std::string orderNo = FundRequest::replyText(answer, "orderNo");
            // A "0000" reply without a payUrl still counts as a failure, since the cashier would
            // have nothing to open.
            if (payUrl.empty()) {
                isSuccess(false, std::nullopt, std::nullopt, std::string("页面跳转失败，请您稍后再试"));
                return;
            }
            if (!orderNo.empty())
                VQXIOSKVDataCollection::OrderNumCollection(orderNo, "051025");
            // orderNo may be an empty string here: a missing number skips the recording above but
            // does not stop the payment.
            isSuccess(true, payUrl, orderNo, std::nullopt);
        },
        [isSuccess](const std::string& message) {
            if (isSuccess)
                isSuccess(false, std::nullopt, std::nullopt, message);
        });
}
