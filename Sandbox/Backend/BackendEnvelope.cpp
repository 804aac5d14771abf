#include "Sandbox/Backend/BackendEnvelope.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Sandbox/SandboxServer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cctype>

namespace sandbox {

namespace {

bool loadProviders()
{
    static const bool loaded = [] {
        OSSL_PROVIDER* defaults = OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        return defaults && legacy;
    }();
    return loaded;
}

platform::Data material(const std::string& key, const std::string& salt)
{
    std::string seed = key + salt;
    platform::Data t(seed.begin(), seed.end());
    for (int i = 0; i < 50; ++i) {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(t.data(), t.size(), out, &length, EVP_md5(), nullptr);
        t.assign(out, out + length);
    }
    return t;
}

std::optional<platform::Data> desCBC(bool encrypt, const platform::Data& input, const std::string& key,
    const std::string& salt)
{
    if (!loadProviders())
        return std::nullopt;
    platform::Data t = material(key, salt);
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::optional<platform::Data> result;
    if (cipher && context && EVP_CipherInit_ex2(context, cipher, t.data(), t.data() + 8, encrypt ? 1 : 0, nullptr) == 1) {
        platform::Data out(input.size() + 16);
        int written = 0;
        int last = 0;
        if (EVP_CipherUpdate(context, out.data(), &written, input.data(), static_cast<int>(input.size())) == 1
            && EVP_CipherFinal_ex(context, out.data() + written, &last) == 1) {
            out.resize(static_cast<std::size_t>(written + last));
            result = std::move(out);
        }
    }
    ERR_clear_error();
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_free(cipher);
    return result;
}

std::string callerOf(const SandboxRequest& request)
{
    return request.cookie("JSESSIONID");
}

} // namespace

void BackendEnvelope::registerSessionKey(const std::string& caller, const std::string& key)
{
    std::lock_guard lock(mutex_);
    keys_[caller] = key;
}

void BackendEnvelope::forgetSessionKey(const std::string& caller)
{
    std::lock_guard lock(mutex_);
    keys_.erase(caller);
}

void BackendEnvelope::clear()
{
    std::lock_guard lock(mutex_);
    keys_.clear();
}

std::optional<std::string> BackendEnvelope::sessionKey(const SandboxRequest& request) const
{
    std::lock_guard lock(mutex_);
    auto found = keys_.find(callerOf(request));
    if (found == keys_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> BackendEnvelope::encrypt(const std::string& plainText, const std::string& key,
    const std::string& salt)
{
    auto out = desCBC(true, platform::Data(plainText.begin(), plainText.end()), key, salt);
    if (!out)
        return std::nullopt;
    return platform::DataEncoding::hexString(*out);
}

std::optional<std::string> BackendEnvelope::decrypt(const std::string& hexText, const std::string& key,
    const std::string& salt)
{
    auto bytes = platform::DataEncoding::dataFromHex(hexText);
    if (!bytes || bytes->empty())
        return std::nullopt;
    auto out = desCBC(false, *bytes, key, salt);
    if (!out)
        return std::nullopt;
    return std::string(out->begin(), out->end());
}

std::optional<platform::Value> BackendEnvelope::openData(const SandboxRequest& request) const
{
    auto key = sessionKey(request);
    if (!key)
        return std::nullopt;
    auto plain = decrypt(request.field("data"), *key);
    if (!plain)
        return std::nullopt;
    if (auto json = platform::Value::fromJSON(*plain); json && json->isDictionary())
        return json;
    platform::Value fields = platform::Value::dictionary();
    std::size_t start = 0;
    while (start <= plain->size()) {
        std::size_t end = plain->find('&', start);
        if (end == std::string::npos)
            end = plain->size();
        std::string pair = plain->substr(start, end - start);
        if (auto equals = pair.find('='); equals != std::string::npos)
            fields.set(pair.substr(0, equals), pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

SandboxReply BackendEnvelope::encryptedReply(const SandboxRequest& request, const platform::Value& content) const
{
    auto key = sessionKey(request);
    if (!key)
        return sessionTimeout();
    auto cipher = encrypt(content.toJSON(), *key);
    return SandboxReply::json(platform::Value::dictionary({ { "encryptFalg", "1" },
        { "responseContent", cipher.value_or("") } }));
}

SandboxReply BackendEnvelope::sessionTimeout()
{
    return SandboxReply::json(platform::Value::dictionary({ { "errorCode", "5015" }, { "errorMsg", "会话超时" } }));
}

void BackendEnvelope::installEchoOperation(SandboxServer& server, HostRole role, const std::string& path)
{
    server.handle(role, "", path, [this](const SandboxRequest& request) {
        auto fields = openData(request);
        if (!fields)
            return sessionTimeout();
        platform::Value content = platform::Value::dictionary({ { "responseCode", "0000" }, { "responseMsg", "成功" },
            { "service", request.field("service") }, { "fields", *fields } });
        if (request.field("encryptReply") == "1")
            return encryptedReply(request, content);
        return SandboxReply::json(content);
    });
}

} // namespace sandbox
