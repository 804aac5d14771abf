/*
 * Encrypts text, decrypts data and verifies signatures with a public key given as Base64, keeping
 * a copy of that key in a named key file. Encryption and decryption first bring the file in line
 * with the given key through storeKeyIfChanged, then load the key back from the file, and give
 * nothing if either step fails. Verification uses the given key directly.
 */
#include "KVCommonLibs/KVFoundation/RSA/RSAWrapper.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"

namespace {

// Takes out the line breaks so the text can be compared with the stored form, which has none.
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

bool RSAWrapper::storeKeyIfChanged(std::string_view base64PublicKey, const std::string& keyFileName)
{
    const std::string wanted = rsaWrapperCompactKey(base64PublicKey);
    auto stored = KVRSACryptor::base64OfKeyFile(keyFileName);
    // An unchanged key returns here, before any parsing or writing.
    if (stored && *stored == wanted && !wanted.empty())
        return true;
    // A key that is no key never replaces a file, and the operation then has no key at all: using the
    // stale file's key instead would encrypt for a key that is no longer configured.
    if (!KVRSACryptor::publicKeyWithBase64(wanted))
        return false;
    return KVRSACryptor::savePublicKeyBase64(wanted, keyFileName);
}

std::optional<std::string> RSAWrapper::encryptForData(
    std::string_view plainText, std::string_view base64PublicKey, const std::string& keyFileName)
{
    if (plainText.empty())
        return std::nullopt;
    if (!storeKeyIfChanged(base64PublicKey, keyFileName))
        return std::nullopt;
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
    // backupKey decides which key is used: a file holding another key is overwritten before it is
    // read.
    if (!storeKeyIfChanged(backupKey, keyFileName))
        return std::nullopt;
    auto key = KVRSACryptor::publicKeyWithContentsOfFile(keyFileName);
    if (!key)
        return std::nullopt;
    return KVRSACryptor::decryptWithPublicKey(*key, KVRSACryptor::kPKCS1Padding, *cipher);
}

bool RSAWrapper::verifyRSASign(std::string_view text, std::string_view base64Signature,
    std::string_view base64PublicKey, const std::string& keyFileName)
{
    // The verdict comes from the key passed in, so a failure to store the file afterwards does not
    // change it. A signature or key that cannot be decoded leaves it false.
    bool valid = false;
    auto signature = platform::DataEncoding::dataFromBase64(base64Signature);
    auto key = KVRSACryptor::publicKeyWithBase64(base64PublicKey);
    if (signature && key)
        valid = KVRSACryptor::verifySHA1Signature(*key, platform::dataFromString(text), *signature);
    (void)storeKeyIfChanged(base64PublicKey, keyFileName);
    return valid;
}
