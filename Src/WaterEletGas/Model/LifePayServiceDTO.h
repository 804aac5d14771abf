#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The working record of one bill payment: the type, the city and the company the user chose, the
// company's charge mode and rules, the account and extra fields, and the bill the query found. The
// bill form, the payment information page and the bill service share one object; it is also the
// record of one city of a city list and of one company of a company list.
class LifePayServiceDTO : public CommonDTO {
public:
    std::string typeCode;
    std::string cityCode;
    std::string cityName;
    std::optional<std::string> cityFullPinyin;
    std::optional<std::string> cityShortPinyin;
    std::optional<std::string> cityFirstLetter;
    std::string areaName;
    std::string companyCode;
    std::string companyId;
    std::string companyName;
    std::string chargeAccount;
    // The charge mode.
    std::string modeCode;
    std::string isChargeTime;
    std::string chargeTimeMessage;
    std::string chargeRuleMessage;
    std::string accountRule;
    std::string accountRuleMessage;
    std::string invoiceRuleMessage;
    std::string accountLabel;
    std::string needInvoiceCode;
    std::string payAmountRule;
    std::string payAmountRuleMsg;
    // The company's extra fields; the null value once a reply came without a list.
    platform::Value ext1List = platform::Value::array();
    std::string nowMonth;
    std::string modelId;
    std::string providerCode;
    std::string productCode;
    std::string areaCode;
    // The bill.
    std::string model;
    std::string accountNo;
    std::string plumoroBalance;
    std::string balance;
    std::string payInfo;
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
    std::optional<std::string> sortString;

    // One reply object merged in: a usable value (present, not null, "null" or "(null)") replaces its
    // field, anything else keeps it; "contractNo" is taken whenever it is a non-empty text; "ext1List"
    // and "ext2" are always replaced (by no list, by the empty text when unusable).
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
