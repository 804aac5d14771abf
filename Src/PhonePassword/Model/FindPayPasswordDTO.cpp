#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"

#include "Src/NavigationController/KVProtocolNavigationController.h"

using platform::Value;

Value FindPayPasswordDTO::toValue() const
{
    return Value::dictionary({ { "securityQuestionNo", securityQuestionNo },
        { "securityQuestion", securityQuestion }, { "errorCode", errorCode },
        { "errorMessage", errorMessage }, { "securityAnswer", securityAnswer },
        { "securityType", Value(static_cast<long long>(securityType)) },
        { "assetsStatus", Value(assetsStatus) }, { "quickCardNumber", quickCardNumber },
        { "findPwdMode", Value(static_cast<long long>(findPwdMode)) },
        { "findPwdType", Value(static_cast<long long>(findPwdType)) } });
}

FindPayPasswordDTO FindPayPasswordDTO::fromValue(const Value& value)
{
    FindPayPasswordDTO record;
    record.securityQuestionNo = value["securityQuestionNo"].string();
    record.securityQuestion = value["securityQuestion"].string();
    record.errorCode = value["errorCode"].string();
    record.errorMessage = value["errorMessage"].string();
    record.securityAnswer = value["securityAnswer"].string();
    record.securityType = value["securityType"].integerValue();
    record.assetsStatus = value["assetsStatus"].boolValue();
    record.quickCardNumber = value["quickCardNumber"].string();
    record.findPwdMode = value["findPwdMode"].integerValue();
    record.findPwdType = value["findPwdType"].integerValue();
    return record;
}

std::optional<FindPayPasswordDTO> FindPayPasswordDTO::inFlow(
    const platform::ui::NavigationController* navigation)
{
    auto* flow = dynamic_cast<const KVProtocolNavigationController*>(navigation);
    if (!flow || !flow->userInfo().contains(kUserInfoKey))
        return std::nullopt;
    return fromValue(flow->userInfo()[kUserInfoKey]);
}

bool FindPayPasswordDTO::storeInFlow(platform::ui::NavigationController* navigation) const
{
    auto* flow = dynamic_cast<KVProtocolNavigationController*>(navigation);
    if (!flow)
        return false;
    flow->userInfo().set(kUserInfoKey, toValue());
    return true;
}
