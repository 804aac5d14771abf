#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// A record of one utility bill payment read from a reply entry whose keys are mostly lower case with
// underscores. The balance page keeps the wallet balance of its query in `plumoroBalance`; the bill
// pages use LifePayServiceDTO instead.
class PayServiceDTO : public CommonDTO {
public:
    std::string typeCode;
    std::string companyCode;
    std::string companyId;
    std::string companyName;
    std::string modeCode;
    std::string accountRule;
    std::string accountRuleMessage;
    std::string invoiceRuleMessage;
    std::string accountLabel;
    std::string needInvoiceCode;
    std::string isChargeTime;
    std::string chargeTimeMessage;
    std::string chargeRuleMessage;
    std::string chargeAccount;
    std::string model;
    std::string customerName;
    std::string balance;
    std::string payAmount;
    std::string contractNo;
    std::string beginDate;
    std::string endDate;
    std::string accountTerm;
    std::string accountNo;
    std::string plumoroBalance;
    std::string payInfo;
    std::string customerPayAmout;
    std::optional<std::string> sortString;
    std::string cityCode;
    std::string cityName;
    std::optional<std::string> cityFullPinyin;
    std::optional<std::string> cityShortPinyin;
    std::optional<std::string> cityFirstLetter;

    // A usable value (present, not null, "null" or "(null)") replaces its field; "contract_no" is taken
    // whenever it is a non-empty text. The base reading is not used.
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
