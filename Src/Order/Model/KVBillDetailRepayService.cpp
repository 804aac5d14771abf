/*
 * Gets the order information needed to pay an unpaid bill again, whatever its kind.
 * KVBillDetailRepayService stores the caller's two callbacks, picks a request by bill mode, and
 * brings the different answers together in finish, which calls one of the callbacks. Card
 * transfers go straight to KVTransferRepayOrderService, while an account transfer must pass a risk
 * check first. The caller has to keep the service alive while a request runs, because the pending
 * callbacks hold it weakly.
 */
#include "Src/Order/Model/KVBillDetailRepayService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/MobileRecharge/Model/PLMMobileRechargeService.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/KVBillKindHooks.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"
#include "Src/Order/Model/LifePaymentDetailService.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

using platform::Value;
namespace support = KVOrderRequestSupport;

// Asks for a card transfer's order information. Success is marked by "is_success" being "T", and
// the answer keeps just outOrderNo and orderInfo from the nested response.
void KVTransferRepayOrderService::transferRepayOrderRequest(const std::string& orderNo)
{
    std::weak_ptr<KVTransferRepayOrderServiceDelegate> weak = delegate;
    auto answer = [weak](bool ok, std::optional<Value> info, std::optional<std::string> message) {
        if (auto target = weak.lock())
            target->transferRepayOrderWithResult(ok, info, message);
    };
    const auto data = support::sealedPairs(Value::dictionary({ { "partner", "KV_IPHONE" },
        { "userNo", support::sessionAccountNo() }, { "orderNo", orderNo }, { "payVersion", "2" } }));
    if (!data) {
        // Answers on a later turn of the main loop, so the delegate never hears back before this
        // call has returned.
        platform::RunLoop::main().post(
            [answer] { answer(false, std::nullopt, std::string(KVBillDetailRepayService::kBusyMessage)); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "transfer_repay_order" }, { "data", *data } }),
        [answer](const Value& reply) {
            if (platform::textOrNumber(reply, "is_success") == "T") {
                const Value& response = reply["response"];
                answer(true,
                    Value::dictionary({ { "outOrderNo", platform::textOrNumber(response, "outOrderNo") },
                        { "orderInfo", platform::textOrNumber(response, "orderInfo") } }),
                    std::nullopt);
                return;
            }
            // The text may come under any of three keys, two of which differ only in the case of
            // the first letter; the first one that is not empty wins.
            std::string message = platform::textOrNumber(reply, "ResponseMsg");
            if (message.empty())
                message = platform::textOrNumber(reply, "responseMsg");
            if (message.empty())
                message = platform::textOrNumber(reply, "desc");
            answer(false, std::nullopt, message);
        },
        [answer](long, const std::string& message) { answer(false, std::nullopt, message); });
}

// The account transfer's version has its own path and reply format: success is code "0000", and
// the order information is the text under "responseData". The answer has no outOrderNo, unlike
// that of a card transfer.
void KVTransferRepayOrderService::transferAccountRepayOrderRequest(const std::string& orderNo)
{
    std::weak_ptr<KVTransferRepayOrderServiceDelegate> weak = delegate;
    auto answer = [weak](bool ok, std::optional<Value> info, std::optional<std::string> message) {
        if (auto target = weak.lock())
            target->transferRepayOrderWithResult(ok, info, message);
    };
    const auto data = support::sealedPairs(
        Value::dictionary({ { "userNo", support::sessionAccountNo() }, { "orderNo", orderNo } }));
    if (!data) {
        platform::RunLoop::main().post(
            [answer] { answer(false, std::nullopt, std::string(KVBillDetailRepayService::kBusyMessage)); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kAccountPath), "GET",
        Value::dictionary({ { "service", "repayMemtransOrderNew" }, { "data", *data } }),
        [answer](const Value& reply) {
            const std::string code = platform::textOrNumber(reply, "ResponseCode");
            if (code == "0000") {
                answer(true,
                    Value::dictionary({ { "orderInfo", platform::textOrNumber(reply, "responseData") } }),
                    std::nullopt);
                return;
            }
            // Code "0001" gets a fixed text telling the user to refresh the order; other codes
            // show the server's message.
            answer(false, std::nullopt,
                code == "0001" ? std::string("该订单状态已更新，请刷新订单")
                               : platform::textOrNumber(reply, "ResponseMsg"));
        },
        [answer](long, const std::string& message) { answer(false, std::nullopt, message); });
}

// The service hands itself out through shared_from_this, which needs a shared owner, so instances
// are made here.
std::shared_ptr<KVBillDetailRepayService> KVBillDetailRepayService::create()
{
    return std::shared_ptr<KVBillDetailRepayService>(new KVBillDetailRepayService());
}

// Each mode that finds its request returns early; whatever is left reaches the failure at the end.
// There is room for one pair of callbacks, so a new call replaces a pair still waiting. Run one
// request at a time on an instance.
void KVBillDetailRepayService::sendRepayReauestWithBillType(
    long billMode, const std::shared_ptr<KVBillDetailInfoDTO>& billRepayDTO, Success success, Failure failure)
{
    success_ = std::move(success);
    failure_ = std::move(failure);
    if ((billMode == 3 || billMode == 4) && billRepayDTO) {
        transferRepayOrderService_ = std::make_unique<KVTransferRepayOrderService>();
        transferRepayOrderService_->delegate = shared_from_this();
        transferRepayOrderService_->transferRepayOrderRequest(billRepayDTO->orderNo);
        return;
    }
    if (billMode == 1 && billRepayDTO) {
        std::weak_ptr<KVBillDetailRepayService> weak = shared_from_this();
        PLMMobileRechargeService::mobileRechareRepay(
            billRepayDTO->orderNo, [weak](bool ok, const Value& payload) {
                auto self = weak.lock();
                if (!self)
                    return;
                // The payload's text means two things: the order information on success, the error
                // message on failure. A payload that is not a string counts as empty, and on
                // failure that gives the busy message.
                const std::string text = payload.isString() ? payload.string() : std::string();
                if (ok)
                    self->finish(Value::dictionary({ { "orderInfo", text } }), "", "");
                else
                    self->finish(std::nullopt, "", text.empty() ? std::string(kBusyMessage) : text);
            });
        return;
    }
    // These two kinds are reissued through a hook looked up by mode. Without a hook the code falls
    // through to the common failure below.
    if (billMode == 2 || billMode == 6) {
        auto reissue = KVBillKindHooks::reissue(billMode);
        if (reissue && billRepayDTO) {
            std::weak_ptr<KVBillDetailRepayService> weak = shared_from_this();
            reissue(billRepayDTO->orderNo,
                [weak](const std::optional<Value>& info, const std::optional<std::string>& message) {
                    if (auto self = weak.lock())
                        self->finish(info, "", info ? std::string() : message.value_or(kBusyMessage));
                });
            return;
        }
    }
    if (billMode == 7 && billRepayDTO) {
        std::weak_ptr<KVBillDetailRepayService> weak = shared_from_this();
        LifePaymentDetailService::beginRepayLifeOrderHttpRequest(
            billRepayDTO->orderNo,
            [weak](const Value& info) {
                if (auto self = weak.lock())
                    self->finish(info, "", "");
            },
            [weak](const std::optional<std::string>&, const std::string& message) {
                if (auto self = weak.lock())
                    self->finish(std::nullopt, "", message.empty() ? std::string(kBusyMessage) : message);
            });
        return;
    }
    // An account transfer takes two steps. The order number is kept in accountOrderNo_ because the
    // risk check's answer does not carry it, and transferRiskControlWithResultOverLimit needs it
    // to issue the order.
    if (billMode == 5 && billRepayDTO) {
        accountOrderNo_ = billRepayDTO->orderNo;
        transferRiskControlService_ = std::make_unique<KVTransferRiskControlService>();
        transferRiskControlService_->delegate = shared_from_this();
        transferRiskControlService_->transferCisRequest(billRepayDTO->transferAmount,
            billRepayDTO->payerUserNo, KVTransferAccountWriteInfoDTO::shareInstance().userName);
        return;
    }
    // Reached by an unsupported mode, a missing DTO or a missing hook. The failure is posted, so
    // it arrives after this call returns, and the strong self keeps the service alive until then.
    auto self = shared_from_this();
    platform::RunLoop::main().post([self] { self->finish(std::nullopt, "", kBusyMessage); });
}

// The answer without a limit code takes the same path, and the caller then gets an empty code.
void KVBillDetailRepayService::transferRiskControlWithResult(
    bool result, const std::optional<std::string>& message)
{
    transferRiskControlWithResultOverLimit(result, message, std::nullopt);
}

void KVBillDetailRepayService::transferRiskControlWithResultOverLimit(
    bool result, const std::optional<std::string>& message, const std::optional<std::string>& overLimitCode)
{
    if (!result) {
        // A refused check issues nothing; the page decides by the code.
        finish(std::nullopt, overLimitCode.value_or(""), message.value_or(kBusyMessage));
        return;
    }
    // The check has passed, so the order can now be issued; its answer arrives in
    // transferRepayOrderWithResult, as for a card transfer.
    transferRepayOrderService_ = std::make_unique<KVTransferRepayOrderService>();
    transferRepayOrderService_->delegate = shared_from_this();
    transferRepayOrderService_->transferAccountRepayOrderRequest(accountOrderNo_);
}

// Ends both card and account transfers. The errorCode argument holds the message text, so it goes
// to finish as the message and the code stays empty.
void KVBillDetailRepayService::transferRepayOrderWithResult(
    bool result, const std::optional<Value>& orderInfoDic, const std::optional<std::string>& errorCode)
{
    if (result && orderInfoDic)
        finish(orderInfoDic, "", "");
    else
        finish(std::nullopt, "", errorCode.value_or(kBusyMessage));
}

// Calls success when there is information, otherwise failure with code and message; a callback
// that was not given is skipped. Both are moved out and the fields cleared before the call, so a
// callback may start a new request without losing its callbacks, and a second finish for the same
// request calls nothing.
void KVBillDetailRepayService::finish(
    std::optional<Value> info, const std::string& code, const std::string& message)
{
    auto success = std::move(success_);
    auto failure = std::move(failure_);
    success_ = nullptr;
    failure_ = nullptr;
    if (info) {
        if (success)
            success(*info);
    } else if (failure) {
        failure(code, message);
    }
}
