#include "Src/KVQRCodeScan/Model/QRCodeService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"
#include "Src/KVQRCodeScan/Model/QRCodeUserDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

std::string qrsAccountNumber()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (!user)
        return {};
    const std::string account = user->qavAccoutNO();
    return account == "null" || account == "(null)" ? std::string() : account;
}

std::string qrsMessageOf(const Value& reply)
{
    const auto message = platform::presentTextOrNumber(reply, "ResponseMsg");
    return message && !message->empty() ? *message : QRCodeService::kServerBusy;
}

bool qrsIsAccepted(const Value& reply)
{
    return platform::presentTextOrNumber(reply, "ResponseCode").value_or("") == "0000";
}

} // namespace

std::shared_ptr<QRCodeService> QRCodeService::create()
{
    return std::shared_ptr<QRCodeService>(new QRCodeService());
}

void QRCodeService::beginCreatQRCodeContentInfo()
{
    std::weak_ptr<QRCodeService> weak = weak_from_this();
    auto sealed = KVPBEUtil::pbeEncodeString(
        queryStringFromDictionary(Value::dictionary({ { "accountNo", qrsAccountNumber() } })));
    const std::string data = sealed && *sealed != "null" && *sealed != "(null)" ? *sealed : std::string();
    KVHttpClient::sendRequest(
        PaymentCodeService::operationURL(kCreatePath), "GET",
        Value::dictionary({ { "service", "createTransferQRCode" }, { "data", data } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            auto delegate = self ? self->delegate() : nullptr;
            if (!delegate)
                return;
            if (qrsIsAccepted(reply))
                delegate->getCreatQRCodeContentResponse(
                    true, std::nullopt, platform::presentTextOrNumber(reply, "url"));
            else
                delegate->getCreatQRCodeContentResponse(false, qrsMessageOf(reply), std::nullopt);
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->getCreatQRCodeContentResponse(false, message, std::nullopt);
        });
}

void QRCodeService::beginGetQRCodeContentInfo(const std::optional<std::string>& scanned)
{
    std::weak_ptr<QRCodeService> weak = weak_from_this();
    std::string url = scanned.value_or("");
    if (url == "null" || url == "(null)")
        url.clear();
    KVHttpClient::sendRequest(
        PaymentCodeService::operationURL(kContentPath), "GET",
        Value::dictionary({ { "url", url }, { "accountNo", qrsAccountNumber() } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!qrsIsAccepted(reply)) {
                self->errorCode_ = platform::presentTextOrNumber(reply, "ResponseCode").value_or("");
                if (auto delegate = self->delegate())
                    delegate->getGetQRCodeContentResponse(
                        false, qrsMessageOf(reply), self->errorCode_, nullptr);
                return;
            }
            self->errorCode_.clear();
            const Value data = reply["ResponseData"];
            // The record is built off the main thread and handed back on the main queue.
            platform::DispatchQueue::global().async([weak, data] {
                auto record = std::make_shared<QRCodeUserDTO>();
                const Value& content = data["content"];
                if (content.isDictionary())
                    record->encodeFromDictionary(content);
                else if (content.isString())
                    record->data = content.string();
                if (data["service"].isString())
                    record->service = data["service"].string();
                platform::RunLoop::main().post([weak, record] {
                    auto self = weak.lock();
                    if (auto delegate = self ? self->delegate() : nullptr)
                        delegate->getGetQRCodeContentResponse(true, std::nullopt, std::string(), record);
                });
            });
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            // A failed request carries no code of an earlier refusal.
            self->errorCode_.clear();
            if (auto delegate = self->delegate())
                delegate->getGetQRCodeContentResponse(false, message, std::string(), nullptr);
        });
}

void QRCodeService::submitQRPayOrderWithQRCodeurl(const std::string& codeUrl)
{
    std::weak_ptr<QRCodeService> weak = weak_from_this();
    KVHttpClient::sendRequest(
        PaymentCodeService::operationURL(kSubmitPath), "GET",
        Value::dictionary({ { "codeUrl", codeUrl }, { "accountNo", qrsAccountNumber() } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            auto delegate = self ? self->delegate() : nullptr;
            if (!delegate)
                return;
            if (qrsIsAccepted(reply))
                delegate->getSubmitQRPayOrderResponse(
                    true, std::nullopt, platform::presentTextOrNumber(reply["ResponseData"], "payOrderId"));
            else
                delegate->getSubmitQRPayOrderResponse(false, qrsMessageOf(reply), std::nullopt);
        },
        [weak](long, const std::string& message) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->getSubmitQRPayOrderResponse(false, message, std::nullopt);
        });
}

void QRCodeService::queryPaySucessLotteryUrl(const std::string& orderId)
{
    std::weak_ptr<QRCodeService> weak = weak_from_this();
    auto sealed
        = KVPBEUtil::pbeEncodeString(Value::dictionary({ { "merchantOrderId", orderId } }).toJSON(true));
    const std::string data = sealed ? URLEncoding(*sealed) : std::string();
    PlumoraNetworkClient::sendRequest(
        PaymentCodeService::operationURL(kPaySuccessPath), "GET",
        Value::dictionary({ { "data", data }, { "service", "queryPaySuccess" } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->queryPaySuccessUrlResponse(
                    platform::presentTextOrNumber(reply, "state").value_or("") == "1",
                    platform::presentTextOrNumber(reply, "responseMsg").value_or(""),
                    platform::presentTextOrNumber(reply, "url").value_or(""));
        },
        [weak](long, const std::string&) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr)
                delegate->queryPaySuccessUrlResponse(false, std::string(), std::string());
        });
}
