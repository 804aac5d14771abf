#include "Sandbox/Backend/BackendEnvelope.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/Text.h"
#include "Sandbox/SandboxServer.h"

#include <cctype>

namespace sandbox {

namespace {

// The back end's own derivation (MD5 applied 50 times over key and salt; DES key, then vector) and
// DES-CBC with PKCS #7. It is written here, not taken from the client, so that a fault on either side
// shows as a failing round trip.
std::optional<platform::Data> desCBC(
    bool encrypt, const platform::Data& input, const std::string& key, const std::string& salt)
{
    std::uint8_t material[16];
    platform::Digest md5(platform::Digest::Algorithm::MD5);
    if (!md5.iterate(key, salt, 50, material))
        return std::nullopt;
    auto cipher = platform::Cipher::create(
        encrypt ? platform::Cipher::Direction::Encrypt : platform::Cipher::Direction::Decrypt,
        platform::Cipher::Algorithm::DES, platform::Cipher::Mode::CBC, true, material, 8);
    std::optional<platform::Data> out;
    if (cipher)
        out = cipher->run(material + 8, 8, input.data(), input.size());
    platform::Cipher::cleanse(material, sizeof material);
    return out;
}

std::string callerOf(const SandboxRequest& request)
{
    return request.cookie("JSESSIONID");
}

} // namespace

void BackendEnvelope::registerSessionKey(const std::string& caller, const std::string& key)
{
    std::lock_guard lock(mutex_);
    keys_[caller] = { key, 0 };
}

void BackendEnvelope::registerSessionKey(const std::string& caller, const std::string& key, double expiresAt)
{
    std::lock_guard lock(mutex_);
    keys_[caller] = { key, expiresAt };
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
    if (found->second.expiresAt > 0 && platform::Clock::current().now() >= found->second.expiresAt)
        return std::nullopt;
    return found->second.key;
}

std::string BackendEnvelope::envelopeKey(const SandboxRequest& request) const
{
    return sessionKey(request).value_or(std::string());
}

std::optional<std::string> BackendEnvelope::encrypt(
    const std::string& plainText, const std::string& key, const std::string& salt)
{
    auto out = desCBC(true, platform::Data(plainText.begin(), plainText.end()), key, salt);
    if (!out)
        return std::nullopt;
    return platform::DataEncoding::hexString(*out);
}

std::optional<std::string> BackendEnvelope::decrypt(
    const std::string& hexText, const std::string& key, const std::string& salt)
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
    auto plain = decrypt(request.field("data"), envelopeKey(request));
    // Text under another key can pass the padding check by chance; it then is no UTF-8 text.
    if (!plain || !platform::Text::isValidUTF8(*plain))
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

SandboxReply BackendEnvelope::encryptedReply(
    const SandboxRequest& request, const platform::Value& content) const
{
    auto cipher = encrypt(content.toJSON(), envelopeKey(request));
    return SandboxReply::json(
        platform::Value::dictionary({ { "encryptFalg", "1" }, { "responseContent", cipher.value_or("") } }));
}

SandboxReply BackendEnvelope::sessionTimeout()
{
    return SandboxReply::json(
        platform::Value::dictionary({ { "errorCode", "5015" }, { "errorMsg", "会话超时" } }));
}

void BackendEnvelope::installEchoOperation(SandboxServer& server, HostRole role, const std::string& path)
{
    server.handle(role, "", path, [this](const SandboxRequest& request) {
        auto fields = openData(request);
        if (!fields)
            return sessionTimeout();
        platform::Value content = platform::Value::dictionary({ { "responseCode", "0000" },
            { "responseMsg", "成功" }, { "service", request.field("service") }, { "fields", *fields } });
        if (request.field("encryptReply") == "1")
            return encryptedReply(request, content);
        return SandboxReply::json(content);
    });
}

} // namespace sandbox
