#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

namespace PayPasswordRequest {

std::string backEndURL(std::string_view path)
{
    return KVHttpClientSettings::backEndOperationURL(std::string(path));
}

std::string replyText(const platform::Value& dictionary, std::string_view key)
{
    return replyOptionalText(dictionary, key).value_or("");
}

std::optional<std::string> replyOptionalText(const platform::Value& dictionary, std::string_view key)
{
    return platform::presentWithoutNullWord(platform::presentTextOrNumberOrBoolWord(dictionary, key));
}

std::string pbeData(const std::string& plain)
{
    auto sealed = KVPBEUtil::pbeEncodeString(plain);
    if (!sealed || *sealed == "null" || *sealed == "(null)")
        return {};
    return *sealed;
}

std::string rsaData(const std::string& plain)
{
    auto sealed = PlumoraRSAWrapper::shareInstance().encryptForData(plain);
    return sealed ? URLEncoding(*sealed) : std::string();
}

std::string messageOr(const std::optional<std::string>& message, const std::string& fallback)
{
    if (!message || message->empty() || *message == "null" || *message == "(null)")
        return fallback;
    return *message;
}

bool verifyPassword(const std::string& text)
{
    const long length = platform::Text::length(text);
    if (length < 6 || length > 20)
        return false;
    if (platform::Regex::matches(text, "^\\d+$") || platform::Regex::matches(text, "^[a-zA-Z]+$"))
        return false;
    return !platform::Regex::matches(text, "^[\\s\\^(){}\\[\\]<>%&+,;=?:.$|@!~\\-_#*`]+$");
}

namespace {

std::shared_ptr<UserInfoDTO> payPasswordUser()
{
    return UserCenter::defaultCenter().userInfoDTO();
}

std::string payPasswordClean(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : text;
}

} // namespace

std::string accountNo()
{
    auto user = payPasswordUser();
    return user ? payPasswordClean(user->qavAccoutNO()) : std::string();
}

std::string bindMobile()
{
    auto user = payPasswordUser();
    return user ? payPasswordClean(user->isBindMobile()) : std::string();
}

std::string idNo()
{
    auto user = payPasswordUser();
    return user ? payPasswordClean(user->qavAccoutIdNo()) : std::string();
}

std::string logonId()
{
    auto user = payPasswordUser();
    return user ? payPasswordClean(user->logonId()) : std::string();
}

} // namespace PayPasswordRequest
