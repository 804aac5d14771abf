#include "Src/CardManagement/Module/OpenFastCommitContractService.h"

#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/OpenFastCommitContractDTO.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

Value OpenFastCommitContractService::commitFields(const OpenFastCommitContractDTO& dto)
{
    std::string device = InsureValidate::keychainDevice();
    if (CardManagementText::isNullLike(device))
        device.clear();
    return Value::dictionary({ { "smsSessionId", dto.smsSessionID.value_or("") },
        { "phoneCode", dto.phoneCode }, { "quickAuthId", dto.authPK }, { "isRealAuth", dto.isRealCert },
        { "deviceId", device }, { "platFormCode", "00" }, { "DeviceSysVersion", KVSystemInfo::iosVersion() },
        { "terminal", "12" } });
}

void OpenFastCommitContractService::beginCommitContractWithDTO(const OpenFastCommitContractDTO& dto)
{
    auto service = std::make_shared<OpenFastCommitContractService>(*this);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kPath), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(commitFields(dto).toJSON()) },
            { "service", "quickpaySignSubmit" } }),
        [service](const Value& reply) {
            if (CardManagementText::replyText(reply, "responseCode") == "0000") {
                service->commitContractServiceBackResult(true, std::nullopt);
                return;
            }
            const std::string message = CardManagementText::replyText(reply, "responseMsg");
            service->commitContractServiceBackResult(
                false, message.empty() ? CardManagementText::kServerBusy : message);
        },
        [service](
            long, const std::string& message) { service->commitContractServiceBackResult(false, message); });
}

void OpenFastCommitContractService::commitContractServiceBackResult(
    bool result, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->commitContractServiceCompleteResult(result, result ? std::nullopt : errorCode, bankCardName);
}
