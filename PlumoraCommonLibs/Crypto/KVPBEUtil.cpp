#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Injection/Injector.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"

namespace {

// The session key, or nothing: without a bound user object, or with an empty key, there is no password.
std::optional<std::string> sessionPassword()
{
    auto user = platform::Injector::defaultInjector().getObject<KVUserInfoProtocol>();
    if (!user)
        return std::nullopt;
    std::string key = user->getRandomString();
    if (key.empty())
        return std::nullopt;
    return key;
}

} // namespace

std::optional<std::string> KVPBEUtil::pbeEncodeString(const std::optional<std::string>& plainText)
{
    if (!plainText)
        return std::nullopt;
    return CryptoUtil::encryptString(plainText, sessionPassword(), KVCryptoSettings::pbeSalt());
}

std::optional<std::string> KVPBEUtil::pbeDecryptString(const std::optional<std::string>& cipherText)
{
    if (!cipherText)
        return std::nullopt;
    return CryptoUtil::decryptString(cipherText, sessionPassword(), KVCryptoSettings::pbeSalt());
}
