#include "Src/CreditCardRepayment/Model/KVCCRServices.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Platform/Foundation/Text.h"
#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

using platform::Value;

namespace {

constexpr const char* kKVCCRServicePath = "creditService/";

// Sends one "key=value" operation under "creditService/"; `accepted` gets `response` of an
// accepted reply, `refused` the message and the whole reply, `failed` the client's message.
void kvccrSendFields(const std::string& path, const std::string& service, const Value& fields,
    std::function<void(const Value& response)> accepted,
    std::function<void(const std::string& message, const Value& reply)> refused,
    std::function<void(const std::string& message)> failed)
{
    KVCCRRequest::send(
        path, service, KVCCRRequest::cipherOfFields(fields),
        [accepted, refused](const Value& reply) {
            if (KVCCRRequest::accepted(reply))
                accepted(reply["response"]);
            else
                refused(KVCCRRequest::refusalMessage(reply), reply);
        },
        [failed](long, const std::string& message) { failed(message); });
}

} // namespace

void KVCCRProductConfigService::repaymentProductConfigRequset(const std::optional<std::string>& productId)
{
    const Value fields = Value::dictionary(
        { { "partner", KVCCRRequest::kPartner }, { "productId", KVCCRRequest::guarded(productId) } });
    auto weak = delegate;
    kvccrSendFields(
        std::string(kKVCCRServicePath) + "queryProductConfig.do", "repay_query_product_config", fields,
        [weak](const Value& response) {
            if (auto d = weak.lock())
                d->repaymentProductConfigWithResult(
                    true, CommonDTO::dtoFromDic<KVCCRConfigDTO>(response), std::nullopt);
        },
        [weak](const std::string& message, const Value&) {
            if (auto d = weak.lock())
                d->repaymentProductConfigWithResult(false, nullptr, message);
        },
        [weak](const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentProductConfigWithResult(false, nullptr, message);
        });
}

void KVCCRProductConfigService::requestSMSTemplate(
    const std::optional<std::string>& bankCode, TemplateSuccess success, TemplateFailure failure)
{
    // The one operation whose data text is a JSON object; its cipher is escaped once more.
    const std::string json = Value::dictionary({ { "bankCode", KVCCRRequest::guarded(bankCode) } }).toJSON();
    const std::string cipher = KVPBEUtil::pbeEncodeString(json).value_or("");
    KVCCRRequest::send(
        std::string(kKVCCRServicePath) + "getRepayTransactionTemplate.do", "getRepayTransactionTemplate",
        URLEncoding(cipher),
        [success](const Value& reply) {
            if (!success)
                return;
            const auto& code = reply["responseCode"];
            if (code.isString() && code.string() == "0000") {
                Value dictionary = Value::dictionary();
                for (const char* key : { "isNeedCardNo", "bankTelNo", "templateContent" })
                    dictionary.set(key, platform::presentString(reply, key).value_or(""));
                success(true, std::nullopt, dictionary);
            } else {
                success(false, platform::presentString(reply, "responseMsg"), std::nullopt);
            }
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void KVCCRFeeService::repaymentCalculateFeeRequset(
    const std::string& repayAmount, const std::string& productId)
{
    const Value fields = Value::dictionary({ { "partner", KVCCRRequest::kPartner },
        { "productId", productId }, { "repayAmount", repayAmount } });
    auto weak = delegate;
    kvccrSendFields(
        std::string(kKVCCRServicePath) + "queryCalculateFee.do", "repay_calculate_fee", fields,
        [weak](const Value& response) {
            if (auto d = weak.lock())
                d->repaymentCalculateFeeWithResult(
                    true, platform::presentString(response, "repayFee"), std::nullopt);
        },
        [weak](const std::string& message, const Value&) {
            if (auto d = weak.lock())
                d->repaymentCalculateFeeWithResult(false, std::nullopt, message);
        },
        [weak](const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentCalculateFeeWithResult(false, std::nullopt, message);
        });
}

void KVRepayRiskControlService::repayRiskControlRequest(
    const std::string& receiverAccountNo, const std::string& payAmount)
{
    const Value fields
        = Value::dictionary({ { "systemName", "QAV" }, { "eventCode", "E0303" }, { "businessType", "1016" },
            { "payTime", "" }, { "remark", "" }, { "transOrderId", "" }, { "payAmount", payAmount },
            { "payerAccountNo", KVCCRRequest::accountNo() }, { "receiverAccountNo", receiverAccountNo } });
    auto weak = delegate;
    KVCCRRequest::send(
        std::string(kKVCCRServicePath) + "repayRiskControll.do", "CSI_FRAUD_DETECT_CREDIT_REPAY",
        KVCCRRequest::cipherOfFields(fields),
        [weak](const Value& reply) {
            auto d = weak.lock();
            if (!d)
                return;
            const auto result = platform::presentString(reply, "result");
            if (result && (*result == "00" || *result == "13")) {
                d->repayRiskControlWithResult(true, std::nullopt, std::nullopt);
                return;
            }
            auto message = platform::presentString(reply, "message");
            if (!message || message->empty())
                message = KVCCRRequest::kFallbackMessage;
            d->repayRiskControlWithResult(false, message, platform::presentString(reply, "overLimitCode"));
        },
        [weak](long, const std::string& message) {
            if (auto d = weak.lock())
                d->repayRiskControlWithResult(false, message, std::nullopt);
        });
}

void KVRepayCreateOrderService::repayCreateOrderRequest(const std::string& remindId,
    const std::string& productId, const std::string& cardNo, const std::string& cardHolderName,
    const std::string& repayAmount, const std::string& remindDay)
{
    const Value fields = Value::dictionary(
        { { "partner", KVCCRRequest::kPartner }, { "remindId", remindId }, { "productId", productId },
            { "cardNo", cardNo }, { "cardHolderName", cardHolderName }, { "repayAmount", repayAmount },
            { "remindDay", remindDay }, { "channel", "11" }, { "accountNo", KVCCRRequest::accountNo() },
            { "payVersion", "2" }, { "name", KVCCRRequest::userName() } });
    auto weak = delegate;
    kvccrSendFields(
        std::string(kKVCCRServicePath) + "createOrder.do", "repay_create_order", fields,
        [weak](const Value& response) {
            if (auto d = weak.lock())
                d->repayCreateOrderWithReuslt(
                    true, std::nullopt, CommonDTO::dtoFromDic<KVRepayCreateOrderDTO>(response), std::nullopt);
        },
        [weak](const std::string& message, const Value& reply) {
            if (auto d = weak.lock())
                d->repayCreateOrderWithReuslt(
                    false, message, nullptr, platform::presentString(reply, "overLimitCode"));
        },
        [weak](const std::string& message) {
            if (auto d = weak.lock())
                d->repayCreateOrderWithReuslt(false, message, nullptr, std::nullopt);
        });
}

void KVMyCreditCardService::repaymentMyCreditCardRequest()
{
    const Value fields = Value::dictionary(
        { { "partner", KVCCRRequest::kPartner }, { "accountNo", KVCCRRequest::accountNo() } });
    auto weak = delegate;
    KVCCRRequest::send(
        std::string(kKVCCRServicePath) + "mycreditQuery.do", "repay_mycredit_query",
        KVCCRRequest::cipherOfFields(fields),
        [weak](const Value& reply) {
            auto d = weak.lock();
            if (!d)
                return;
            if (KVCCRRequest::accepted(reply)) {
                const auto& response = reply["response"];
                const auto& has = response["hasCredit"];
                if (has.isString() && has.string() == "T") {
                    const auto& credits = response["credits"];
                    d->repaymentMyCreditCardWithResult(
                        true, credits.isNull() ? std::nullopt : std::optional<Value>(credits), std::nullopt);
                } else {
                    d->repaymentMyCreditCardWithResult(false, std::nullopt, std::nullopt);
                }
            } else {
                d->repaymentMyCreditCardWithResult(false, std::nullopt, KVCCRRequest::refusalMessage(reply));
            }
        },
        [weak](long, const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentMyCreditCardWithResult(false, std::nullopt, message);
        });
}

void KVMyCreditCardService::parseRepaymentMyCreditCardInfo(const Value& reply)
{
    auto d = delegate.lock();
    if (!d)
        return;
    const auto& response = reply["response"];
    const auto& has = response["hasCredit"];
    if (has.isString() && has.string() == "T")
        d->repaymentMyCreditCardWithResult(true,
            response["credits"].isNull() ? std::nullopt : std::optional<Value>(response["credits"]),
            std::nullopt);
    else
        d->repaymentMyCreditCardWithResult(false, std::nullopt, std::nullopt);
}

void KVCCRAddOrModifyService::repaymentAddOrModifyRequest(const std::optional<std::string>& remindId,
    const std::optional<std::string>& cardNo, const std::optional<std::string>& cardHolderName,
    const std::optional<std::string>& remindDay, const std::optional<std::string>& bankName,
    const std::optional<std::string>& bankCode, const std::optional<std::string>& productId,
    const std::optional<std::string>& isDelete)
{
    using G = KVCCRRequest;
    const Value fields = Value::dictionary({ { "partner", G::kPartner }, { "accountNo", G::accountNo() },
        { "remindId", G::guarded(remindId) }, { "cardNo", G::guarded(cardNo) },
        { "cardHolderName", G::guarded(cardHolderName) }, { "remindDay", G::guarded(remindDay) },
        { "bankName", G::guarded(bankName) }, { "bankCode", G::guarded(bankCode) },
        { "productdId", G::guarded(productId) }, { "isDelete", G::guarded(isDelete) } });
    auto weak = delegate;
    kvccrSendFields(
        std::string(kKVCCRServicePath) + "mycreditAddOrModify.do", "repay_mycredit_add_or_modify", fields,
        [weak](const Value&) {
            if (auto d = weak.lock())
                d->repaymentAddOrModifyWithResult(true, std::nullopt);
        },
        [weak](const std::string& message, const Value&) {
            if (auto d = weak.lock())
                d->repaymentAddOrModifyWithResult(false, message);
        },
        [weak](const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentAddOrModifyWithResult(false, message);
        });
}

void KVRepayQueryOrderBySingleService::repayQueryOrderBySingleRequest(const std::string& orderNo)
{
    const Value fields = Value::dictionary({ { "partner", KVCCRRequest::kPartner }, { "orderNo", orderNo },
        { "accountNo", KVCCRRequest::accountNo() }, { "payVersion", "2" } });
    auto weak = delegate;
    kvccrSendFields(
        std::string(kKVCCRServicePath) + "queryOrderBySingle.do", "repay_query_order_by_single", fields,
        [weak](const Value& response) {
            if (auto d = weak.lock())
                d->repayQueryOrderBySingleWithResult(true, std::nullopt,
                    KVRepayQueryOrderBySingleDTO::encodeDataFromDictionary(response["order"]));
        },
        [weak](const std::string& message, const Value&) {
            if (auto d = weak.lock())
                d->repayQueryOrderBySingleWithResult(false, message, nullptr);
        },
        [weak](const std::string& message) {
            if (auto d = weak.lock())
                d->repayQueryOrderBySingleWithResult(false, message, nullptr);
        });
}

void KVRepayTwiceOrderService::repayTwiceOrderRequset(const std::string& orderNo)
{
    const Value fields = Value::dictionary({ { "userNo", KVCCRRequest::accountNo() },
        { "partner", KVCCRRequest::kPartner }, { "orderNo", orderNo }, { "payVersion", "2" } });
    auto weak = delegate;
    kvccrSendFields(
        std::string(kKVCCRServicePath) + "twiceOrder.do", "repay_twice_order", fields,
        [weak](const Value& response) {
            if (auto d = weak.lock())
                d->repayTwiceOrderInfoWithResult(
                    true, std::nullopt, CommonDTO::dtoFromDic<KVRepayTwiceOrderDTO>(response));
        },
        [weak](const std::string& message, const Value&) {
            if (auto d = weak.lock())
                d->repayTwiceOrderInfoWithResult(false, message, nullptr);
        },
        [weak](const std::string& message) {
            if (auto d = weak.lock())
                d->repayTwiceOrderInfoWithResult(false, message, nullptr);
        });
}

int KVCCROrderStatusService::parseTransferConfig(const Value& response)
{
    auto number = [&](const char* key) {
        const auto& value = response[key];
        if (value.isNumber())
            return value.doubleValue();
        if (value.isString())
            return platform::Text::doubleValue(value.string());
        return 0.0;
    };
    const double balance = number("pay_amount");
    const double channel = number("pay_channel_amount");
    if (balance > 0 && channel > 0)
        return 1;
    if (balance == 0 && channel > 0)
        return 2;
    return 0;
}

void KVCCROrderStatusService::repaymentOrderStatusRequest(const std::optional<std::string>& outOrderNo)
{
    const Value fields
        = Value::dictionary({ { "partner", "QAV" }, { "out_order_no", KVCCRRequest::guarded(outOrderNo) } });
    auto weak = delegate;
    KVCCRRequest::send(
        "transferService/transfer.do", "query_trade_order", KVCCRRequest::cipherOfFields(fields),
        [weak](const Value& reply) {
            auto d = weak.lock();
            if (!d)
                return;
            if (KVCCRRequest::accepted(reply))
                d->repaymentOrderStatusWithResult(true, parseTransferConfig(reply["response"]), std::nullopt);
            else
                d->repaymentOrderStatusWithResult(false, 0, platform::presentString(reply, "desc"));
        },
        [weak](long, const std::string& message) {
            if (auto d = weak.lock())
                d->repaymentOrderStatusWithResult(false, 0, message);
        });
}
