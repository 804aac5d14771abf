#pragma once

#include "Platform/Foundation/Text.h"

#include <string>

// The repayment form's amount rules: which typed changes the amount field takes, and the amounts
// between the yuan text and fen.
class KVCCRAmountRules {
public:
    // Whether replacing `range` of `oldText` with `inserted` is accepted.
    static bool acceptsChange(const std::string& oldText, platform::Range range, const std::string& inserted);
    // "1,234.56" → "123456", "0.50" → "50", "0.05" → "5".
    static std::string fenOfAmount(const std::string& text);
    // 5 → "0.05", 45 → "0.45", 12345 → "123.45".
    static std::string intergerToStrOfFloat(long long fen);
    // The end-of-editing text: "%.2f" with commas; empty for an empty text.
    static std::string editedText(const std::string& text);
    static std::string withoutCommas(const std::string& text);
    // The total of an amount text and a fee text ("2.00"), as yuan with commas.
    static std::string totalText(const std::string& amountText, const std::string& feeText);
};
