#pragma once

#include <string>

// Addresses of bank icons on the static-resource server ("<base>/image/SDKClientBankIcon/<size>px/
// <name>.png"), from a bank's abbreviation or, through the resource map "cardMarkMap.json", from a bank
// code. The name goes into a path: only letters, digits, "_" and "-" are taken, anything else gives
// the built-in icon "BANK_default.png" under the same folder. Stateless; the map is read on each call.
class BankImageUtil {
public:
    static constexpr const char* kPlaceholderName = "BANK_default";

    static std::string getFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation);
    static std::string getBankImageURLWithBankNameAbbr(const std::string& abbreviation, int pixel);
    static std::string getWhiteFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation);
    static std::string getWithdrawBankImageURLWithBankCode(const std::string& bankCode);
    static std::string getWhiteWithdrawBankImageURLWithBankCode(const std::string& bankCode);

    // The icon name of an abbreviation: the part before its first "Quick"; the placeholder for a name
    // with any other character than [A-Za-z0-9_-].
    static std::string iconName(const std::string& abbreviation);
    // The mapped abbreviation of a bank code, empty when the map lacks it.
    static std::string mappedName(const std::string& bankCode);
};
