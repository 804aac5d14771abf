#include "Src/Balance/Model/PayServicePaymentService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/WaterEletGas/Model/PayServiceDTO.h"

#include <cstdio>
#include <cstdlib>

using platform::Value;
namespace support = KVTransferRequestSupport;

std::shared_ptr<PayServicePaymentService> PayServicePaymentService::create()
{
    return std::shared_ptr<PayServicePaymentService>(new PayServicePaymentService());
}

const std::shared_ptr<PayServiceDTO>& PayServicePaymentService::payDataSource()
{
    if (!payDataSource_)
        payDataSource_ = std::make_shared<PayServiceDTO>();
    return payDataSource_;
}

void PayServicePaymentService::beginGetPLumoroInfoWith(std::shared_ptr<PayServiceDTO> record)
{
    sendFirstPlumoroHttpRequestWith(std::move(record));
}

void PayServicePaymentService::sendFirstPlumoroHttpRequestWith(std::shared_ptr<PayServiceDTO> record)
{
    payDataSource_ = std::move(record);
    // The account is always the session's own.
    const std::string data = "accountNo=" + support::pairSafe(support::payerAccountNo());
    auto self = shared_from_this();
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "POST",
        Value::dictionary({ { "storeId", "10052" }, { "data", support::sealed(data) },
            { "service", "accountBalance_query" } }),
        [self](const Value& reply) {
            const Value& code = reply["errorCode"];
            if (!code.isString() || !code.string().empty()) {
                const Value& message = reply["message"];
                self->getPlumoroDidFinish(
                    false, message.isString() ? std::optional<std::string>(message.string()) : std::nullopt);
                return;
            }
            std::string balance = support::replyText(reply, "object");
            const auto& user = UserCenter::defaultCenter().userInfoDTO();
            // "0" stands for "not known now": the balance held from the login or the last refresh.
            if (balance == "0" && user)
                balance = user->plumoraBalance();
            self->payDataSource()->plumoroBalance = balance;
            if (user) {
                char text[64];
                std::snprintf(text, sizeof text, "%.2f", std::strtod(balance.c_str(), nullptr));
                user->setPlumoraBalance(text);
            }
            self->getPlumoroDidFinish(true, std::nullopt);
        },
        [self](long, const std::string& message) { self->getPlumoroDidFinish(false, message); });
}

void PayServicePaymentService::getPlumoroDidFinish(bool result, const std::optional<std::string>& errorMsg)
{
    if (auto target = delegate_.lock())
        target->getPLumoroCompleteWithService(*this, result, errorMsg);
}
