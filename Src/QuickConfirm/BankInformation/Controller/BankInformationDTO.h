#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

// The card record of the bank-card road: the card-BIN reply, completed with the holder, the checked
// number and the fields the bank asks for (`templateArray`, from the reply's `viewInfo`).
class BankInformationDTO {
public:
    static constexpr const char* kExpiryRow = "有 效 期:";
    static constexpr const char* kCvv2Row = "C C V 2:";
    static constexpr const char* kPhoneRow = "手 机 号:";
    static constexpr const char* kCodeRow = "校 验 码:";

    static std::shared_ptr<BankInformationDTO> dtoFromDic(const platform::Value& reply);
    void encodeFromDictionary(const platform::Value& reply);
    // The typed secrets go when the flow ends.
    void clearSecrets();

    std::string userNo;
    std::string userName;
    std::string idCardType;
    std::string idNo;
    std::string cellPhone;
    std::string phoneValidateCode;
    std::string bankTitle;
    std::string bankName;
    std::string bankCardNo;
    std::string expirationYear;
    std::string expirationMonth;
    std::string cvv2;
    std::string isNeedCvv2;
    std::string isNOPhone = "0";
    std::string bankRescId;
    std::string bankIconURL;
    std::string payChannelCode;
    std::string rcsCode;
    std::string payTypeCode;
    std::string providerCode;
    std::string cardType;
    std::vector<std::string> templateArray;
};
