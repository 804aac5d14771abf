/*
 * Builds icon addresses from a bank's abbreviation or its code. A code first passes through
 * mappedName(), which looks it up in the bundled map; from there both kinds take the same path,
 * through iconName() to bankIconURL(). The character check sits in iconName(), so a new address
 * method has to call it before joining the name into a path.
 */
#include "Src/CardManagement/Module/BankImageUtil.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Value.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/RealName/Model/RealNameSettings.h"

namespace {

std::string bankIconURL(const std::string& folder, const std::string& name)
{
    // The folder brings its own trailing slash: "80px/" and "ABC" end the address with
    // "80px/ABC.png".
    return RealNameSettings::staticResourceBaseURL() + "/image/SDKClientBankIcon/" + folder + name + ".png";
}

bool bankIconNameIsSafe(const std::string& name)
{
    // Dots and slashes are refused, so a name can't step out of its folder.
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                || c == '-'))
            return false;
    return true;
}

} // namespace

std::string BankImageUtil::iconName(const std::string& abbreviation)
{
    if (CardManagementText::isNullLike(abbreviation))
        return {};
    // Without "Quick", find() gives npos and substr() takes the whole text; "ABCQuick2" gives
    // "ABC".
    std::string name = abbreviation.substr(0, abbreviation.find("Quick"));
    return bankIconNameIsSafe(name) ? name : std::string(kPlaceholderName);
}

std::string BankImageUtil::mappedName(const std::string& bankCode)
{
    if (CardManagementText::isNullLike(bankCode))
        return {};
    // A missing file, unreadable content or a map without a "CardIcon" dictionary ends in the same
    // empty text as an unmapped code.
    const std::string path = platform::Bundle::main().pathForResource("cardMarkMap", "json");
    if (path.empty())
        return {};
    const auto bytes = platform::FileManager::contentsAtPath(path);
    if (!bytes)
        return {};
    const auto map = platform::Value::fromJSON(std::string(bytes->begin(), bytes->end()));
    if (!map || !map->isDictionary() || !(*map)["CardIcon"].isDictionary())
        return {};
    return CardManagementText::replyText((*map)["CardIcon"], bankCode);
}

std::string BankImageUtil::getFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation)
{
    return bankIconURL("80px/", iconName(abbreviation));
}

std::string BankImageUtil::getBankImageURLWithBankNameAbbr(const std::string& abbreviation, int pixel)
{
    return bankIconURL(std::to_string(pixel) + "px/", iconName(abbreviation));
}

std::string BankImageUtil::getWhiteFastPayBankImageURLWithBankNameAbbr(const std::string& abbreviation)
{
    return bankIconURL("white80px/", iconName(abbreviation));
}

std::string BankImageUtil::getWithdrawBankImageURLWithBankCode(const std::string& bankCode)
{
    // The mapped name gets the same cut and character check as an abbreviation passed in directly.
    return bankIconURL("80px/", iconName(mappedName(bankCode)));
}

std::string BankImageUtil::getWhiteWithdrawBankImageURLWithBankCode(const std::string& bankCode)
{
    return bankIconURL("white80px/", iconName(mappedName(bankCode)));
}
