#pragma once

#include "Src/Fund/Model/FundRecordText.h"

#include <string>

namespace platform {
class Value;
}

// One entry of a fund detail list: an income, a transfer in or a transfer out (`typeCode` "03", "01",
// "02", amounts in fen), or a frozen item. One reader fills a record; the other's fields stay empty.
class FundDetailDTO {
    FUND_RECORD_TEXT(typeCode, setTypeCode)
    FUND_RECORD_TEXT(amount, setAmount)
    FUND_RECORD_TEXT(createTime, setCreateTime)
    FUND_RECORD_TEXT(freezeTitle, setFreezeTitle)
    FUND_RECORD_TEXT(freezeAmount, setFreezeAmount)
    FUND_RECORD_TEXT(freezeDays, setFreezeDays)
    FUND_RECORD_TEXT(freezeEndDate, setFreezeEndDate)

public:
    void encodeFromDictionary(const platform::Value& dictionary);
    void encodeFreezeDTOFromDictionary(const platform::Value& dictionary);
};
