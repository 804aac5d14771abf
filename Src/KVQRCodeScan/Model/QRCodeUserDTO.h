#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The resolved content of one scanned code: what kind it is (`service`) and the fields of that kind.
// Absent fields stay absent; values are taken as they come.
class QRCodeUserDTO {
public:
    using Text = std::optional<std::string>;

    // Fills the fields whose keys are present and not null, "null" or "(null)".
    void encodeFromDictionary(const platform::Value& dictionary);

    Text accountFreezeStatus;
    Text accountNo;
    Text alias;
    Text authFlag;
    Text name;
    Text userIconURL;
    Text service;
    Text otherContent;
    Text data;
    Text payOrderId;
    Text outOrderNo;
    Text merchantOrderId;
    Text merchantUserNo;
    Text merchantNo;
    Text merchantShopName;
    Text goodsName;
    Text goodsCode;
    Text goodsAmount;
    Text mobileNo;
    Text codeType;
    Text receivablesCode;
    Text note;
};
