#include "Src/Order/Model/KVOrderRequestSupport.h"

#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

namespace KVOrderRequestSupport {

std::string operationURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

std::string sessionAccountNo()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (!user)
        return {};
    const std::string& account = user->qavAccoutNO();
    return account == "null" || account == "(null)" ? std::string() : account;
}

std::optional<std::string> sealedPairs(const platform::Value& fields)
{
    std::string text;
    for (const auto& key : fields.dictionaryItems().keys()) {
        const platform::Value& value = fields[key];
        const std::string item = value.isString() ? value.string() : value.description();
        if (item.find('&') != std::string::npos || item.find('=') != std::string::npos)
            return std::nullopt;
        if (!text.empty())
            text += "&";
        text += key + "=" + item;
    }
    const auto cipher = KVPBEUtil::pbeEncodeString(text);
    return cipher ? *cipher : std::string();
}

} // namespace KVOrderRequestSupport
