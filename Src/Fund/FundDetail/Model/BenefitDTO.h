#pragma once

#include "Src/Fund/Model/FundRecordText.h"

#include <string>

namespace platform {
class Value;
}

// One day's figures of a fund product: the seven-day annualised yield as a fraction ("0.0389") and the
// income of 10,000 units in yuan.
class BenefitDTO {
    FUND_RECORD_TEXT(date, setDate)
    FUND_RECORD_TEXT(benefit, setBenefit)
    FUND_RECORD_TEXT(tenThoudBenifit, setTenThoudBenifit)

public:
    void encodeFromDictionary(const platform::Value& dictionary);
};
