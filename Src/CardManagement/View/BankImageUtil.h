#pragma once

#include <string>

// Addresses of bank icons on the static-resource server, from a bank's abbreviation:
// "<static base>/image/SDKClientBankIcon/<size>px/<name>.png". The name is the part of the
// abbreviation before its first "Quick". Only a name of letters, digits, "_" and "-" goes into a path;
// anything else (and a missing name) gives the empty address, which leaves an image view on its
// placeholder "BANK_default.png". No state; any thread.
class BankImageUtil {
public:
    static constexpr const char* kPlaceholderImage = "BANK_default.png";

    // 80 px.
    static std::string getFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation);
    static std::string getBankImageURLWithBankNameAbbr(const std::string& abbreviation, int pixel);
    // The white icons ("white80px").
    static std::string getWhiteFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation);

    // The icon name of an abbreviation: cut at "Quick"; empty when missing or not path-safe.
    static std::string iconName(const std::string& abbreviation);
};
