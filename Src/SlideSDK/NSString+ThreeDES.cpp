#include "Src/SlideSDK/NSString+ThreeDES.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/DataEncoding.h"

std::string ThreeDES_hexStringForData(std::string_view bytes)
{
    return platform::DataEncoding::hexString(platform::Data(bytes.begin(), bytes.end()));
}

std::string ThreeDES_encryptOrDecrypt(std::string_view text, int operation, std::string_view key)
{
    if (key.size() < 24)
        return {};
    const platform::Data keyBytes(key.begin(), key.begin() + 24);
    platform::Data input;
    if (operation == 0) {
        input.assign(text.begin(), text.end());
    } else {
        auto decoded = platform::DataEncoding::dataFromHex(text);
        if (!decoded)
            return {};
        input = std::move(*decoded);
    }
    if (input.size() % 8 != 0)
        return {};
    const auto direction
        = operation == 0 ? platform::Cipher::Direction::Encrypt : platform::Cipher::Direction::Decrypt;
    auto out = platform::Cipher::run(direction, platform::Cipher::Algorithm::TripleDES,
        platform::Cipher::Mode::ECB, false, keyBytes, {}, input);
    if (!out)
        return {};
    if (operation == 0)
        return platform::DataEncoding::hexString(*out);
    return std::string(out->begin(), out->end());
}
