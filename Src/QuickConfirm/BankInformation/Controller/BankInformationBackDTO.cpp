#include "Src/QuickConfirm/BankInformation/Controller/BankInformationBackDTO.h"

#include "Src/PhonePassword/Model/PayPasswordRequest.h"

std::shared_ptr<BankInformationBackDTO> BankInformationBackDTO::dtoFromDic(const platform::Value& reply)
{
    auto record = std::make_shared<BankInformationBackDTO>();
    record->encodeFromDictionary(reply);
    return record;
}

void BankInformationBackDTO::encodeFromDictionary(const platform::Value& reply)
{
    phoneValidateCode = PayPasswordRequest::replyText(reply, "phoneValidateCode");
    bankTitle = PayPasswordRequest::replyText(reply, "bankTitle");
    smsSessionId = PayPasswordRequest::replyText(reply, "smsSessionId");
    authPK = PayPasswordRequest::replyText(reply, "quickAuthId");
}
