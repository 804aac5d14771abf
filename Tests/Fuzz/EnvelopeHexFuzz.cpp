#include "Tests/Fuzz/FuzzTargets.h"

#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Injection/Injector.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

class FuzzEnvelopeUser : public KVUserInfoProtocol {
public:
    std::string getRandomString() override { return "0123456789ABCDEF"; }
    void setRandomString(const std::string&) override { }
};

// The session the request encryption reads its key from, bound once for the run.
void fuzzEnvelopeBindUser()
{
    static const bool bound = [] {
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(std::make_shared<FuzzEnvelopeUser>());
        return true;
    }();
    (void)bound;
}

} // namespace

// The encrypted data field of a reply (hex text, either case) as an attacker on the path or a broken
// server may send it. Decryption answers nothing or a text; a text encrypts again to hex that
// decrypts back to it. The lenient hex reading writes back as hex that reads as the same bytes.
int fuzzEnvelopeHex(const std::uint8_t* data, std::size_t size)
{
    fuzzEnvelopeBindUser();
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto plain = KVPBEUtil::pbeDecryptString(text)) {
        const auto cipher = KVPBEUtil::pbeEncodeString(*plain);
        FUZZ_CHECK(cipher.has_value());
        if (cipher)
            FUZZ_CHECK(KVPBEUtil::pbeDecryptString(*cipher) == *plain);
    }

    static const std::string password = "fuzz-session-key";
    static const std::string salt = "qd731648";
    if (const auto plain = CryptoUtil::decryptString(text, password, salt)) {
        const auto cipher = CryptoUtil::encryptString(*plain, password, salt);
        FUZZ_CHECK(cipher.has_value());
        if (cipher)
            FUZZ_CHECK(CryptoUtil::decryptString(*cipher, password, salt) == *plain);
    }

    const auto bytes = CryptoUtil::dataForHexString(text);
    FUZZ_CHECK(bytes.has_value());
    if (bytes) {
        const auto hex = CryptoUtil::hexStringForData(*bytes);
        FUZZ_CHECK(hex.has_value() && CryptoUtil::dataForHexString(*hex) == bytes);
        (void)CryptoUtil::decryptPBEData(*bytes, password, salt);
    }
    return 0;
}
