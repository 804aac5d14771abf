#pragma once

#include "Src/Fund/Model/FundRecordText.h"

#include <string>

namespace platform {
class Value;
}

// One fund product's record as the fund home query answers it: the account at its company, the
// seven-day yield, the holding (fen, frozen part included) and incomes, and the pay-fund `flag`
// ("0": this is the pay fund). `isFundOpen` holds only for the products "1" and "2" with `isOpen`
// exactly "T"; pages test it, never `isOpen`.
class FundHomeDTO {
    FUND_RECORD_TEXT(isOpen, setIsOpen)
    FUND_RECORD_TEXT(companyId, setCompanyId)
    FUND_RECORD_TEXT(productId, setProductId)
    FUND_RECORD_TEXT(companyName, setCompanyName)
    FUND_RECORD_TEXT(fundCode, setFundCode)
    FUND_RECORD_TEXT(fundName, setFundName)
    FUND_RECORD_TEXT(imgUrl, setImgUrl)
    FUND_RECORD_TEXT(protocolUrl, setProtocolUrl)
    FUND_RECORD_TEXT(cynProtocolUrl, setCynProtocolUrl)
    FUND_RECORD_TEXT(date, setDate)
    FUND_RECORD_TEXT(benefit, setBenefit)
    FUND_RECORD_TEXT(tenThoudBenefit, setTenThoudBenefit)
    FUND_RECORD_TEXT(holdingFundAmount, setHoldingFundAmount)
    FUND_RECORD_TEXT(freezeAmount, setFreezeAmount)
    FUND_RECORD_TEXT(incomeAmount, setIncomeAmount)
    FUND_RECORD_TEXT(yestodayIncome, setYestodayIncome)
    FUND_RECORD_TEXT(flag, setFlag)

public:
    bool isFundOpen() const { return isFundOpen_; }
    void setIsFundOpen(bool open) { isFundOpen_ = open; }
    void encodeFromDictionary(const platform::Value& dictionary);
    // Holding less frozen, in fen.
    long long availableFen() const;

private:
    bool isFundOpen_ = false;
};
