#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// "Yes" as the recovery replies write it: a JSON true, a non-zero number, or a text beginning with Y, y,
// T, t or a digit 1 to 9. Anything else, and a missing key, is no.
bool wqFindPwdBoolValue(const platform::Value& value);

// One quick-pay card that may prove the account on the card route, as the server describes it.
class WQQuickPayAuthInfo {
public:
    WQQuickPayAuthInfo() = default;
    explicit WQQuickPayAuthInfo(const platform::Value& dictionary);

    const std::optional<std::string>& cardNo() const { return cardNo_; }
    const std::optional<std::string>& bankName() const { return bankName_; }

private:
    std::optional<std::string> cardNo_;
    std::optional<std::string> bankName_;
};

// How the server lets the user recover the pay password: with a quick-pay card (and which), or by
// identity and SMS (and whether the code went out already). Entries of the card list that are no
// objects are skipped; a list that is no array reads as none.
class WQFindPwdGetValidationRuleResponse {
public:
    WQFindPwdGetValidationRuleResponse() = default;
    explicit WQFindPwdGetValidationRuleResponse(const platform::Value& dictionary);

    bool isQuickCard() const { return isQuickCard_; }
    bool isSendSMS() const { return isSendSMS_; }
    const std::vector<WQQuickPayAuthInfo>& quickPayAuthInfoList() const { return quickPayAuthInfoList_; }

private:
    bool isQuickCard_ = false;
    bool isSendSMS_ = false;
    std::vector<WQQuickPayAuthInfo> quickPayAuthInfoList_;
};

// The card check's reply: whether the server sent the SMS code for the identity check.
class WQResetPwdSendSMSResponse {
public:
    explicit WQResetPwdSendSMSResponse(const platform::Value& dictionary);
    bool isSendSMS() const { return isSendSMS_; }

private:
    bool isSendSMS_ = false;
};
