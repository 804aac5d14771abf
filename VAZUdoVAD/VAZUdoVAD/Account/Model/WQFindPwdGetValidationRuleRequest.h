#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The one request record of pay-password recovery: the rule query, the card check, the ID-and-code check
// and the reset each set the fields they need. A text field goes into the dictionary only when it is set
// (an empty text counts as set); the merchant order ids only when there is at least one.
class WQFindPwdGetValidationRuleRequest {
public:
    const std::optional<std::string>& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::optional<std::string> id) { payOrderId_ = std::move(id); }
    const std::optional<std::string>& cardNo() const { return cardNo_; }
    void setCardNo(std::optional<std::string> cardNo) { cardNo_ = std::move(cardNo); }
    const std::optional<std::string>& certNo() const { return certNo_; }
    void setCertNo(std::optional<std::string> certNo) { certNo_ = std::move(certNo); }
    const std::optional<std::string>& smsCode() const { return smsCode_; }
    void setSmsCode(std::optional<std::string> code) { smsCode_ = std::move(code); }
    const std::optional<std::string>& passWord() const { return passWord_; }
    void setPassWord(std::optional<std::string> password) { passWord_ = std::move(password); }
    const std::optional<std::string>& pwdType() const { return pwdType_; }
    void setPwdType(std::optional<std::string> type) { pwdType_ = std::move(type); }
    const std::vector<platform::Value>& merchantOrderIds() const { return merchantOrderIds_; }
    void setMerchantOrderIds(std::vector<platform::Value> ids) { merchantOrderIds_ = std::move(ids); }

    // The order's pay order id and merchant order ids from the data centre.
    void takeOrderOfDataCenter();
    platform::Value toDictonary() const;
    // Overwrites the secrets the record held (the card and ID numbers, the code, the password).
    void wipe();

private:
    std::optional<std::string> payOrderId_;
    std::optional<std::string> cardNo_;
    std::optional<std::string> certNo_;
    std::optional<std::string> smsCode_;
    std::optional<std::string> passWord_;
    std::optional<std::string> pwdType_;
    std::vector<platform::Value> merchantOrderIds_;
};
