#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

namespace {

void wqFindPwdWipe(std::optional<std::string>& text)
{
    if (!text)
        return;
    volatile char* p = text->data();
    for (std::size_t i = 0; i < text->size(); ++i)
        p[i] = 0;
    text.reset();
}

} // namespace

void WQFindPwdGetValidationRuleRequest::takeOrderOfDataCenter()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    payOrderId_ = dataCenter.orderInfo_payOrderId();
    merchantOrderIds_ = dataCenter.orderInfo_merchantOrderIds();
}

platform::Value WQFindPwdGetValidationRuleRequest::toDictonary() const
{
    auto dictionary = platform::Value::dictionary();
    const std::pair<const char*, const std::optional<std::string>*> texts[]
        = { { "payOrderId", &payOrderId_ }, { "cardNo", &cardNo_ }, { "certNo", &certNo_ },
              { "smsCode", &smsCode_ }, { "passWord", &passWord_ }, { "pwdType", &pwdType_ } };
    for (const auto& [key, value] : texts)
        if (*value)
            dictionary.set(key, **value);
    if (!merchantOrderIds_.empty())
        dictionary.set("merchantOrderIds", platform::Value(platform::Value::Array(merchantOrderIds_)));
    return dictionary;
}

void WQFindPwdGetValidationRuleRequest::wipe()
{
    wqFindPwdWipe(cardNo_);
    wqFindPwdWipe(certNo_);
    wqFindPwdWipe(smsCode_);
    wqFindPwdWipe(passWord_);
}
