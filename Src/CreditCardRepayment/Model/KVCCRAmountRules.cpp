/*
 * Checks typed edits of the repayment amount and converts between yuan text and whole fen. While
 * the user types, acceptsChange judges the text an edit would produce; when editing ends,
 * editedText brings it to two decimals with commas. That two-decimal form is what fenOfAmount
 * relies on, and totalText adds in integer fen before turning the sum back into yuan.
 */
#include "Src/CreditCardRepayment/Model/KVCCRAmountRules.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"

#include <cstdio>

bool KVCCRAmountRules::acceptsChange(
    const std::string& oldText, platform::Range range, const std::string& inserted)
{
    using platform::Text;
    // Blanks are dropped before any check, so they neither count toward the length nor cause a
    // refusal. A deletion arrives as empty text and still goes through the checks below.
    const std::string typed = Text::replacingOccurrences(inserted, " ", "");
    for (char c : typed)
        if (std::string("0123456789.\n").find(c) == std::string::npos)
            return false;
    const long oldLength = Text::length(oldText);
    // The range must lie inside the old text before it is used to build the next text.
    if (range.location < 0 || range.location > oldLength || range.end() > oldLength)
        return false;
    const std::string next = Text::replacingCharacters(oldText, range, typed);
    const long length = Text::length(next);
    const auto point = next.find('.');
    // Without a point, up to six digits fit. Deleting the point of "123456.7" would leave seven
    // digits, so that deletion is refused.
    if (point == std::string::npos) {
        if (length > 6)
            return false;
    } else if (typed != ".") {
        // Nine characters cover six digits, the point and two decimals, as in "123456.78".
        if (length > 9 || static_cast<long>(point) > 6)
            return false;
    }
    if (length == 1 && typed == ".")
        return false;
    // Once the old text has a point, another typed point is refused, and "1.23" followed by "4"
    // fails because three digits would stand behind the point.
    if (oldText.find('.') != std::string::npos && point != std::string::npos) {
        if (typed == ".")
            return false;
        if (next.size() - point - 1 > 2)
            return false;
    }
    return true;
}

std::string KVCCRAmountRules::withoutCommas(const std::string& text)
{
    return platform::Text::replacingOccurrences(text, ",", "");
}

std::string KVCCRAmountRules::fenOfAmount(const std::string& text)
{
    // Dropping the point equals multiplying by 100 only when two decimals are present: "12.50"
    // gives "1250", but "12.5" would give "125".
    std::string digits = platform::Text::replacingOccurrences(withoutCommas(text), ".", "");
    // The longer prefix is tested first: "0.05" becomes "005" and then "5", while "0.00" becomes
    // "000" and keeps its last "0".
    if (digits.rfind("00", 0) == 0)
        digits.erase(0, 2);
    else if (digits.rfind("0", 0) == 0)
        digits.erase(0, 1);
    return digits;
}

std::string KVCCRAmountRules::intergerToStrOfFloat(long long fen)
{
    char buffer[40];
    // Expects zero or more fen, since this branch takes every value up to 9.
    if (fen <= 9)
        std::snprintf(buffer, sizeof buffer, "0.0%lld", fen);
    else if (fen <= 99)
        std::snprintf(buffer, sizeof buffer, "0.%lld", fen);
    else
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld", fen / 100, fen % 100);
    return buffer;
}

std::string KVCCRAmountRules::editedText(const std::string& text)
{
    if (text.empty())
        return text;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", platform::Text::doubleValue(withoutCommas(text)));
    return ValueStringUnit::amountAddDouhao(buffer);
}

std::string KVCCRAmountRules::totalText(const std::string& amountText, const std::string& feeText)
{
    const long long amount = platform::Text::longLongValue(fenOfAmount(amountText));
    // The fee needs two decimals too. "1,234.56" and "2.00" become 123456 and 200, and their sum
    // 123656 is written as "1236.56" before the commas go in.
    const long long fee
        = platform::Text::longLongValue(platform::Text::replacingOccurrences(feeText, ".", ""));
    return ValueStringUnit::amountAddDouhao(intergerToStrOfFloat(amount + fee));
}
