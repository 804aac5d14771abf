#pragma once

#include "Src/Fund/Model/FundRecordText.h"

#include <string>

namespace platform {
class Value;
}

// One fund company's product as offered for account opening and as the account query answers it.
// Absent and null-like values read as "".
class OpenAccoutDTO {
    FUND_RECORD_TEXT(isOpenAccount, setIsOpenAccount) // "isAccountExit": "0" means the account exists
    FUND_RECORD_TEXT(companyId, setCompanyId)
    FUND_RECORD_TEXT(productId, setProductId)
    FUND_RECORD_TEXT(companyName, setCompanyName)
    FUND_RECORD_TEXT(fundCode, setFundCode)
    FUND_RECORD_TEXT(fundName, setFundName)
    FUND_RECORD_TEXT(fundImageUrl, setFundImageUrl)
    FUND_RECORD_TEXT(fundProtocolUrl, setFundProtocolUrl)
    FUND_RECORD_TEXT(ChengyuanProtocolUrl, setChengyuanProtocolUrl)
    FUND_RECORD_TEXT(sevenDaysReturn, setSevenDaysReturn)
    FUND_RECORD_TEXT(companyCode, setCompanyCode)
    FUND_RECORD_TEXT(returnMsg, setReturnMsg)

public:
    void encodeFromDictionary(const platform::Value& dictionary);
};
