/*
 * Turns a bank abbreviation into an icon address. The three public address methods differ only in
 * the size folder they pass to one shared builder, which gets the file name from iconName and
 * returns an empty address when there is none.
 */
#include "Src/CardManagement/View/BankImageUtil.h"

#include "Src/RealName/Model/RealNameSettings.h"

#include <algorithm>

namespace {

// Compares plain ASCII ranges, so the result doesn't depend on the locale and the bytes of
// non-ASCII text are refused. An empty name passes, and bankIconAddress handles it.
bool bankIconNameIsSafe(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-';
    });
}

std::string bankIconAddress(const std::string& folder, const std::string& abbreviation)
{
    const std::string name = BankImageUtil::iconName(abbreviation);
    if (name.empty())
        return {};
    return RealNameSettings::staticResourceBaseURL() + "/image/SDKClientBankIcon/" + folder + "/" + name
        + ".png";
}

} // namespace

std::string BankImageUtil::iconName(const std::string& abbreviation)
{
    if (abbreviation == "null" || abbreviation == "(null)")
        return {};
    // Without "Quick" the find gives npos and the whole text is kept. "ABCQuick" gives "ABC",
    // while "QuickABC" gives an empty name and so no address.
    std::string name = abbreviation.substr(0, abbreviation.find("Quick"));
    // A bank name is a code, never a path: ".." or "/" would reach other files of the server.
    if (!bankIconNameIsSafe(name))
        return {};
    return name;
}

std::string BankImageUtil::getFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation)
{
    return bankIconAddress("80px", abbreviation);
}

std::string BankImageUtil::getBankImageURLWithBankNameAbbr(const std::string& abbreviation, int pixel)
{
    return bankIconAddress(std::to_string(pixel) + "px", abbreviation);
}

std::string BankImageUtil::getWhiteFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation)
{
    return bankIconAddress("white80px", abbreviation);
}
