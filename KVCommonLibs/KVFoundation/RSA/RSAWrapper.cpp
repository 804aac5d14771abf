#include "KVCommonLibs/KVFoundation/RSA/RSAWrapper.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"

namespace {

std::string rsaWrapperCompactKey(std::string_view key)
{
    std::string compact;
    compact.reserve(key.size());
    for (char c : key) {
        if (c != '\r' && c != '\n')
            compact.push_back(c);
    }
    return compact;
}

} // namespace

void RSAWrapper::storeKeyIfChanged(std::string_view base64PublicKey, const std::string& keyFileName)
{
    const std::string wanted = rsaWrapperCompactKey(base64PublicKey);
    if (wanted.empty())
        return;
    auto stored = KVRSACryptor::base64OfKeyFile(keyFileName);
    if (stored && *stored == wanted)
        return;
    (void)KVRSACryptor::savePublicKeyBase64(wanted, keyFileName);
}

std::optional<std::string> RSAWrapper::encryptForData(
    std::string_view plainText, std::string_view base64PublicKey, const std::string& keyFileName)
{
    if (plainText.empty())
        return std::nullopt;
    storeKeyIfChanged(base64PublicKey, keyFileName);
    auto key = KVRSACryptor::publicKeyWithContentsOfFile(keyFileName);
    if (!key)
        return std::nullopt;
    auto cipher = KVRSACryptor::encryptWithPublicKey(
        *key, KVRSACryptor::kPKCS1Padding, platform::dataFromString(plainText));
    if (!cipher)
        return std::nullopt;
    return platform::DataEncoding::base64(*cipher);
}

std::optional<platform::Data> RSAWrapper::decryptForData(
    std::string_view base64CipherText, const std::string& keyFileName, std::string_view backupKey)
{
    auto cipher = platform::DataEncoding::dataFromBase64(base64CipherText);
    if (!cipher || cipher->empty())
        return std::nullopt;
    storeKeyIfChanged(backupKey, keyFileName);
    auto key = KVRSACryptor::publicKeyWithContentsOfFile(keyFileName);
    if (!key)
        return std::nullopt;
    return KVRSACryptor::decryptWithPublicKey(*key, KVRSACryptor::kPKCS1Padding, *cipher);
}

bool RSAWrapper::verifyRSASign(std::string_view text, std::string_view base64Signature,
    std::string_view base64PublicKey, const std::string& keyFileName)
{
    bool valid = false;
    auto signature = platform::DataEncoding::dataFromBase64(base64Signature);
    auto key = KVRSACryptor::publicKeyWithBase64(base64PublicKey);
    if (signature && key)
        valid = KVRSACryptor::verifySHA1Signature(*key, platform::dataFromString(text), *signature);
    storeKeyIfChanged(base64PublicKey, keyFileName);
    return valid;
}
