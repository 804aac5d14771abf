#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Injection/Injector.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

using platform::Cipher;

// The session key, or nothing without a bound user object. Signed out, the key is the empty text: the
// envelope is then encrypted with the key derived from the salt alone.
std::optional<std::string> sessionPassword()
{
    auto user = platform::Injector::defaultInjector().getObject<KVUserInfoProtocol>();
    if (!user)
        return std::nullopt;
    return user->getRandomString();
}

// The derivation (MD5 applied 50 times) costs far more than the cipher of a typical envelope, and the
// password changes only at sign-in and sign-out. So the key material of the last (password, salt) is
// kept, with keyed DES contexts ready for reuse; a call with another password or salt wipes them and
// derives anew. Calls come from the main thread and the transport thread at once: a context is lent
// to one call at a time, and contexts lent out before a key change are freed when they come back.
class KeyCache {
public:
    struct Lease {
        std::unique_ptr<Cipher> cipher;
        std::uint8_t vector[8] = {};
        std::uint64_t generation = 0;
        Cipher::Direction direction = Cipher::Direction::Encrypt;
    };

    static KeyCache& shared()
    {
        static auto* instance = new KeyCache;
        return *instance;
    }

    // A keyed context for the password and salt, or nothing when the cipher is unavailable.
    std::optional<Lease> acquire(
        Cipher::Direction direction, const std::string& password, const std::string& salt)
    {
        std::lock_guard lock(mutex_);
        if (!valid_ || password != password_ || salt != salt_) {
            forget();
            if (!CryptoUtil::deriveKeyMaterial(password, salt, material_))
                return std::nullopt;
            password_ = password;
            salt_ = salt;
            valid_ = true;
        }
        Lease lease;
        lease.direction = direction;
        lease.generation = generation_;
        std::memcpy(lease.vector, material_.data() + 8, sizeof lease.vector);
        auto& pool = poolFor(direction);
        if (!pool.empty()) {
            lease.cipher = std::move(pool.back());
            pool.pop_back();
        } else {
            // The DES key is the first 8 of the 16 derived bytes.
            lease.cipher = Cipher::create(
                direction, Cipher::Algorithm::DES, Cipher::Mode::CBC, true, material_.data(), 8);
            if (!lease.cipher)
                return std::nullopt;
        }
        return lease;
    }

    void release(Lease lease)
    {
        Cipher::cleanse(lease.vector, sizeof lease.vector);
        std::lock_guard lock(mutex_);
        auto& pool = poolFor(lease.direction);
        if (lease.generation == generation_ && pool.size() < kPoolLimit)
            pool.push_back(std::move(lease.cipher));
    }

private:
    // One per thread that encrypts at the same moment is enough; a few more are simply made and freed.
    static constexpr std::size_t kPoolLimit = 4;

    std::vector<std::unique_ptr<Cipher>>& poolFor(Cipher::Direction direction)
    {
        return direction == Cipher::Direction::Encrypt ? encryptors_ : decryptors_;
    }

    void forget()
    {
        Cipher::cleanse(material_.data(), material_.size());
        Cipher::cleanse(password_.data(), password_.size());
        password_.clear();
        salt_.clear();
        encryptors_.clear();
        decryptors_.clear();
        valid_ = false;
        ++generation_;
    }

    std::mutex mutex_;
    bool valid_ = false;
    std::string password_;
    std::string salt_;
    CryptoUtil::KeyMaterial material_ {};
    std::uint64_t generation_ = 0;
    std::vector<std::unique_ptr<Cipher>> encryptors_;
    std::vector<std::unique_ptr<Cipher>> decryptors_;
};

std::optional<platform::Data> runCached(
    Cipher::Direction direction, const std::string& password, const std::uint8_t* input, std::size_t size)
{
    auto& cache = KeyCache::shared();
    auto lease = cache.acquire(direction, password, KVCryptoSettings::pbeSalt());
    if (!lease)
        return std::nullopt;
    auto output = lease->cipher->run(lease->vector, sizeof lease->vector, input, size);
    cache.release(std::move(*lease));
    return output;
}

} // namespace

std::optional<std::string> KVPBEUtil::pbeEncodeString(const std::optional<std::string>& plainText)
{
    if (!plainText)
        return std::nullopt;
    auto password = sessionPassword();
    if (!password)
        return std::nullopt;
    auto cipher = runCached(Cipher::Direction::Encrypt, *password,
        reinterpret_cast<const std::uint8_t*>(plainText->data()), plainText->size());
    if (!cipher)
        return std::nullopt;
    return platform::DataEncoding::hexString(*cipher);
}

std::optional<std::string> KVPBEUtil::pbeDecryptString(const std::optional<std::string>& cipherText)
{
    if (!cipherText)
        return std::nullopt;
    auto password = sessionPassword();
    if (!password)
        return std::nullopt;
    auto bytes = CryptoUtil::dataForHexString(*cipherText);
    auto plain = runCached(Cipher::Direction::Decrypt, *password, bytes->data(), bytes->size());
    if (!plain)
        return std::nullopt;
    std::string text(plain->begin(), plain->end());
    Cipher::cleanse(plain->data(), plain->size());
    if (!platform::Text::isValidUTF8(text))
        return std::nullopt;
    return text;
}
