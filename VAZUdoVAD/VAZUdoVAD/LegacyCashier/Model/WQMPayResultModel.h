#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class WQMSmsInfo;

// The reply of a legacy payment submission: whether an SMS code is still wanted (and already sent),
// the submission's token the SMS confirmation returns, and the SMS session.
class WQMPayResultModel {
public:
    WQMPayResultModel();
    explicit WQMPayResultModel(const platform::Value& dictionary);

    bool reqCheckSmsCode() const { return reqCheckSmsCode_; }
    bool sendSmsCodeSucces() const { return sendSmsCodeSucces_; }
    const std::optional<std::string>& securityStr() const { return securityStr_; }
    // The session record as the server gave it; an empty dictionary when it gave none.
    const platform::Value& smsInfo() const { return smsInfo_; }
    // The session as its record; always made, from the reply's dictionary or from none.
    const std::shared_ptr<WQMSmsInfo>& smsInfoModel() const { return smsInfoModel_; }

    // "reqCheckSmsCode" and "sendSmsCodeSucces" always; "securityStr" and "smsInfo" when set.
    platform::Value toDictionary() const;

private:
    bool reqCheckSmsCode_ = false;
    bool sendSmsCodeSucces_ = false;
    std::optional<std::string> securityStr_;
    platform::Value smsInfo_ = platform::Value::dictionary();
    bool hasSmsInfo_ = false;
    std::shared_ptr<WQMSmsInfo> smsInfoModel_;
};
