/*
 * Encrypts and decrypts text with DES under a key text. Both directions go through doCipher, which
 * turns text into bytes, runs the cipher and turns the bytes back. Base64 is the outer form of
 * cipher text, so it is undone first when decrypting and applied last when encrypting.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+DES.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/Crypto/KVSymmetricCipher.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Text.h"

std::optional<std::string> doCipher(std::string_view text, std::string_view key, std::uint32_t context)
{
    // Any context other than 0 decrypts.
    const bool encrypt = context == 0;
    platform::Data input;
    if (encrypt) {
        input = platform::dataFromString(text);
    } else {
        auto decoded = platform::DataEncoding::dataFromBase64(text);
        if (!decoded)
            return std::nullopt;
        input = std::move(*decoded);
    }
    platform::Data keyBytes = platform::dataFromString(key);
    // DES takes exactly 8 key bytes: a 5-byte key gains three zero bytes and a 10-byte key loses
    // its last two.
    keyBytes.resize(8, 0);
    auto output = KVSymmetricCipher::run(encrypt, KVSymmetricCipher::DES, KVSymmetricCipher::PKCS7Padding,
        keyBytes, KVCryptoSettings::desInitializationVector(), input);
    if (!output)
        return std::nullopt;
    if (encrypt)
        return platform::DataEncoding::base64(*output);
    std::string plain = platform::stringFromData(*output);
    if (!platform::Text::isValidUTF8(plain))
        return std::nullopt;
    return plain;
}

std::optional<std::string> encryptUseDES(std::string_view plainText, std::string_view key)
{
    return doCipher(plainText, key, 0);
}

std::optional<std::string> decryptUseDES(std::string_view cipherText, std::string_view key)
{
    return doCipher(cipherText, key, 1);
}
