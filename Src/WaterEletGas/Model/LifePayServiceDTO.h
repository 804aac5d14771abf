#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <string>

// The working record of one bill payment: the type, the city and the company the user chose, the
// company's charge mode and rules, the account and extra fields, and the bill the query found. The
// bill form, the payment information page and the bill service share one object.
class LifePayServiceDTO : public CommonDTO {
public:
    std::string typeCode;
    std::string cityCode;
    std::string cityName;
    std::string areaName;
    std::string companyCode;
    std::string companyId;
    std::string companyName;
    std::string chargeAccount;
    // The charge mode.
    std::string modeCode;
    std::string isChargeTime;
    std::string chargeTimeMessage;
    std::string accountRule;
    std::string accountRuleMessage;
    std::string accountLabel;
    std::string payAmountRule;
    std::string payAmountRuleMsg;
    platform::Value ext1List = platform::Value::array();
    std::string nowMonth;
    std::string modelId;
    std::string providerCode;
    std::string productCode;
    // The bill.
    std::string model;
    std::string accountNo;
    std::string plumoroBalance;
    std::string customerName;
    std::string payAmount;
    std::string customerPayAmout;
    std::string contractNo;
    std::string extValue;
    std::string ext1;
    std::string ext2;
    std::string accountTerm;
    std::string beginDate;
    std::string endDate;

    // A company entry or a charge-mode entry: each present text replaces the field of its key.
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
