#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The bound card of a quick-pay method.
class WQMQpayStamp {
public:
    WQMQpayStamp() = default;
    explicit WQMQpayStamp(const platform::Value& dictionary);

    const std::optional<std::string>& authPK() const { return authPK_; }
    void setAuthPK(std::optional<std::string> v) { authPK_ = std::move(v); }
    const std::optional<std::string>& bankName() const { return bankName_; }
    void setBankName(std::optional<std::string> v) { bankName_ = std::move(v); }
    long long bankRescId() const { return bankRescId_; }
    void setBankRescId(long long v) { bankRescId_ = v; }
    // The card number's tail as the server masks it, asterisks included.
    const std::optional<std::string>& endNum() const { return endNum_; }
    void setEndNum(std::optional<std::string> v) { endNum_ = std::move(v); }
    bool isReqSmsCheck() const { return isReqSmsCheck_; }
    void setIsReqSmsCheck(bool v) { isReqSmsCheck_ = v; }
    bool isSameQavAndBank() const { return isSameQavAndBank_; }
    void setIsSameQavAndBank(bool v) { isSameQavAndBank_ = v; }
    const std::optional<std::string>& type() const { return type_; }
    void setType(std::optional<std::string> v) { type_ = std::move(v); }
    const std::optional<std::string>& typecn() const { return typecn_; }
    void setTypecn(std::optional<std::string> v) { typecn_ = std::move(v); }
    // The quick-pay authorisation id (spelt so by the server); sent as "quickAuthId".
    const std::optional<std::string>& quikAuthId() const { return quikAuthId_; }
    void setQuikAuthId(std::optional<std::string> v) { quikAuthId_ = std::move(v); }

    // Everything but "quikAuthId"; "bankRescId" as a number, the two flags as booleans.
    platform::Value toDictionary() const;

private:
    std::optional<std::string> authPK_;
    std::optional<std::string> bankName_;
    long long bankRescId_ = 0;
    std::optional<std::string> endNum_;
    bool isReqSmsCheck_ = false;
    bool isSameQavAndBank_ = false;
    std::optional<std::string> type_;
    std::optional<std::string> typecn_;
    std::optional<std::string> quikAuthId_;
};
