#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One offer of a priced number: a credit face value (fen) or a data face value (megabytes) with its
// prices. Data offers carry a national ("1") and a provincial ("2") pack. The owner sets `isFlow`
// before reading a reply entry into it.
class PLMParDTO : public CommonDTO {
public:
    bool isSelected = false;
    bool isFlow = false;
    bool isHaveGoods = false;
    std::string facePrice;
    std::string salePrice1;
    std::string promotion1;
    std::string remark1;
    std::string salePrice2;
    std::string promotion2;
    std::string remark2;

    // A credit entry without both prices is out of stock; a data entry always is in stock.
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// A reply text by the common rule: missing, null, "null" and "(null)" read as the empty text; numbers
// as their text.
std::string PLMReplyText(const platform::Value& dictionary, const char* key);
