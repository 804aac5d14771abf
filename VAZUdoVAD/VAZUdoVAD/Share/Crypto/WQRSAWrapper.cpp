/*
 * Reads the key, encrypts and encodes in turn, and stops with nothing at the first step that
 * fails.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQRSAWrapper.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQRSACryptor.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"

WQRSAWrapper& WQRSAWrapper::sharedWrapper()
{
    // Allocated once and never deleted, so it remains usable during static destruction at exit.
    static WQRSAWrapper* wrapper = new WQRSAWrapper;
    return *wrapper;
}

std::optional<std::string> WQRSAWrapper::encryptForData(std::string_view text) const
{
    if (text.empty())
        return std::nullopt;
    auto key = WQRSACryptor::publicKeyWithBase64(WQRSAPublicKey());
    if (!key)
        return std::nullopt;
    auto cipher = WQRSACryptor::encryptWithPublicKey(
        *key, WQRSACryptor::kPKCS1Padding, platform::Data(text.begin(), text.end()));
    // An empty cipher counts as a failure, so a returned text is never the encoding of nothing.
    if (!cipher || cipher->empty())
        return std::nullopt;
    return platform::DataEncoding::base64(*cipher);
}
