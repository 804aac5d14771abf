#pragma once

#include <string>

// A scanned payable order as its confirmation card shows it.
class ScanOrderInfoModel {
public:
    std::string amount; // fen, as decimal text
    std::string strOrderPlace; // the shop, one line
    std::string strOrderNumber;
    std::string scanStringValue; // the scanned code text, submitted as "codeUrl"
};
