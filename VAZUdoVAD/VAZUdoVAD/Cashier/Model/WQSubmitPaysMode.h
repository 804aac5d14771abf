#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class WQSmsInfo;

// The reply of a payment submission: the pay order's id and UUID, and whether an SMS code must still
// confirm it (with the fields the SMS step sends back).
class WQSubmitPaysMode {
public:
    WQSubmitPaysMode();
    explicit WQSubmitPaysMode(const platform::Value& dictionary);
    ~WQSubmitPaysMode();

    bool needSms() const { return needSms_; }
    void setNeedSms(bool v) { needSms_ = v; }
    const std::optional<std::string>& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::optional<std::string> v) { payOrderId_ = std::move(v); }
    const std::optional<std::string>& signature() const { return signature_; }
    void setSignature(std::optional<std::string> v) { signature_ = std::move(v); }
    // Always present.
    const std::shared_ptr<WQSmsInfo>& smsInfo() const { return smsInfo_; }
    void setSmsInfo(std::shared_ptr<WQSmsInfo> v) { smsInfo_ = std::move(v); }
    const std::optional<std::string>& smsType() const { return smsType_; }
    void setSmsType(std::optional<std::string> v) { smsType_ = std::move(v); }
    const std::optional<std::string>& uuidStr() const { return uuidStr_; }
    void setUuidStr(std::optional<std::string> v) { uuidStr_ = std::move(v); }
    const std::optional<std::string>& quickPayScene() const { return quickPayScene_; }
    void setQuickPayScene(std::optional<std::string> v) { quickPayScene_ = std::move(v); }
    const std::optional<std::string>& quickAuthId() const { return quickAuthId_; }
    void setQuickAuthId(std::optional<std::string> v) { quickAuthId_ = std::move(v); }
    const std::optional<std::string>& uuid() const { return uuid_; }
    void setUuid(std::optional<std::string> v) { uuid_ = std::move(v); }
    const std::optional<std::string>& signTime() const { return signTime_; }
    void setSignTime(std::optional<std::string> v) { signTime_ = std::move(v); }

    // Texts when set (not "uuid"), "needSms" always as a number, "smsInfo" by its own mapping.
    platform::Value toDictionary() const;

private:
    bool needSms_ = false;
    std::optional<std::string> payOrderId_;
    std::optional<std::string> signature_;
    std::shared_ptr<WQSmsInfo> smsInfo_;
    std::optional<std::string> smsType_;
    std::optional<std::string> uuidStr_;
    std::optional<std::string> quickPayScene_;
    std::optional<std::string> quickAuthId_;
    std::optional<std::string> uuid_;
    std::optional<std::string> signTime_;
};
