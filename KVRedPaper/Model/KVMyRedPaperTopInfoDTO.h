#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The statistics of one year: what the user received and paid, the balance, each a yuan text with two
// decimals (fen / 100, a negative balance with its sign), and the slogan the balance's whole yuan choose.
class KVMyRedPaperTopInfoDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    // The slogan of a balance in whole yuan.
    static std::string getMiddlestring(int balance);

    std::string getAmount;
    std::string payAmount;
    std::string differenceAmount;
    std::string desStr;
};

// "%.2f" of fen / 100.
std::string redPaperYuanText(long long fen);
