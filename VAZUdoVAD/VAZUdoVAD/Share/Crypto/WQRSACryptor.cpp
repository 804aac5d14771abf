/*
 * Passes key reading, encryption and decryption straight on to KVRSACryptor.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQRSACryptor.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"

std::shared_ptr<const KVRSAKey> WQRSACryptor::publicKeyWithBase64(std::string_view base64Key)
{
    return KVRSACryptor::publicKeyWithBase64(base64Key);
}

std::optional<platform::Data> WQRSACryptor::encryptWithPublicKey(
    const KVRSAKey& key, int padding, const platform::Data& plainData)
{
    return KVRSACryptor::encryptWithPublicKey(key, padding, plainData);
}

// Reads what was made with the matching private key; it does not undo encryptWithPublicKey, whose
// result needs that private key.
std::optional<platform::Data> WQRSACryptor::decryptWithPublicKey(
    const KVRSAKey& key, int padding, const platform::Data& cipherData)
{
    return KVRSACryptor::decryptWithPublicKey(key, padding, cipherData);
}
