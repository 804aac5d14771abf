#include "Src/Transfer/Model/KVTransferRequestSupport.h"

#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

namespace KVTransferRequestSupport {

std::string operationURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

std::string sealed(const std::string& plainText)
{
    const auto cipher = KVPBEUtil::pbeEncodeString(plainText);
    return cipher && !isMissing(*cipher) ? *cipher : std::string();
}

std::string payerAccountNo()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && !isMissing(user->qavAccoutNO()) ? user->qavAccoutNO() : std::string();
}

std::string payerName()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && !isMissing(user->userName()) ? user->userName() : std::string();
}

std::string payerLogonId()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && !isMissing(user->logonId()) ? user->logonId() : std::string();
}

std::string replyText(const platform::Value& reply, const char* key)
{
    return platform::textOrNumber(reply, key);
}

bool isMissing(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)" || text == "<null>";
}

std::string pairSafe(const std::string& text)
{
    std::string safe;
    for (char c : text)
        if (c != '&' && c != '=')
            safe.push_back(c);
    return safe;
}

bool isPairSafeCode(const std::string& text)
{
    return text.find('&') == std::string::npos && text.find('=') == std::string::npos;
}

bool fenFromTwoDecimalYuan(const std::string& yuan, std::string& fen)
{
    fen.clear();
    for (char c : yuan) {
        if (c == '.')
            continue;
        if (c < '0' || c > '9')
            return false;
        fen.push_back(c);
    }
    return !fen.empty();
}

} // namespace KVTransferRequestSupport
