/*
 * Runs the wallet's RSA operations with one public key, chosen at first use and kept until
 * reset(). Encrypting, decrypting and verifying each get the key from keyInUse() and pass it to
 * RSAWrapper together with the key file's name.
 */
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"

#include "KVCommonLibs/KVFoundation/RSA/RSAWrapper.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"

#include <mutex>

namespace {

struct PlumoraRSAKeyChoice {
    std::mutex mutex;
    std::optional<std::string> key;
};

PlumoraRSAKeyChoice& plumoraRSAKeyChoice()
{
    static PlumoraRSAKeyChoice choice;
    return choice;
}

} // namespace

PlumoraRSAWrapper& PlumoraRSAWrapper::shareInstance()
{
    static PlumoraRSAWrapper instance;
    return instance;
}

// The lock is held while the environment object is asked, so two threads at first use settle on
// one key. A wallet key source therefore must not call back into this class: it would wait for the
// mutex its own thread holds.
std::string PlumoraRSAWrapper::keyInUse() const
{
    auto& choice = plumoraRSAKeyChoice();
    std::lock_guard lock(choice.mutex);
    if (!choice.key)
        choice.key = KVRemoteAPIEnvObject::shareInstance().walletPublicKey();
    return *choice.key;
}

std::string PlumoraRSAWrapper::ftisPublicKey() const
{
    return keyInUse();
}

void PlumoraRSAWrapper::reset()
{
    auto& choice = plumoraRSAKeyChoice();
    std::lock_guard lock(choice.mutex);
    choice.key.reset();
}

std::optional<std::string> PlumoraRSAWrapper::encryptForData(std::string_view plainText) const
{
    return RSAWrapper::encryptForData(plainText, keyInUse(), KVRemoteAPIEnvObject::kWalletPublicKeyFileName);
}

std::optional<platform::Data> PlumoraRSAWrapper::decryptForDataUsingPublicKey(
    std::string_view base64CipherText) const
{
    // File name before key here, key before file name in the other two calls; both are text, so
    // the compiler would not notice a swap.
    return RSAWrapper::decryptForData(
        base64CipherText, KVRemoteAPIEnvObject::kWalletPublicKeyFileName, keyInUse());
}

bool PlumoraRSAWrapper::verifyRSASign(std::string_view text, std::string_view base64Signature) const
{
    return RSAWrapper::verifyRSASign(
        text, base64Signature, keyInUse(), KVRemoteAPIEnvObject::kWalletPublicKeyFileName);
}
