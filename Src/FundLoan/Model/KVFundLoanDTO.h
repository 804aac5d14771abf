#pragma once

#include "Src/Fund/Model/FundRecordText.h"

#include <string>

namespace platform {
class Value;
}

// The loan account as its reading answers it: the limits in fen (texts) and the reply's code
// ("0000" an account with valid limits, "9440" none yet). Absent and null-like values read as "".
class KVFundLoanDTO {
    FUND_RECORD_TEXT(totalLimit, setTotalLimit)
    FUND_RECORD_TEXT(responseCode, setResponseCode)
    FUND_RECORD_TEXT(availableLimit, setAvailableLimit)
    FUND_RECORD_TEXT(instID, setInstID)
    FUND_RECORD_TEXT(usedLimit, setUsedLimit)
    FUND_RECORD_TEXT(responseMsg, setResponseMsg)
    FUND_RECORD_TEXT(serialNumber, setSerialNumber)
    FUND_RECORD_TEXT(status, setStatus)
    FUND_RECORD_TEXT(version, setVersion)
    FUND_RECORD_TEXT(transTime, setTransTime)

public:
    void encodeFundLoanDTOFromDictionary(const platform::Value& dictionary);
};
