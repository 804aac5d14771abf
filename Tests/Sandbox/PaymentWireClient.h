#pragma once

// A client of the sandbox's payment server that speaks its envelope from any thread, over loopback HTTPS
// with libcurl, verifying the sandbox's test CA: the order description under the server's RSA key opens a
// payment session, every later operation goes under that session's key. The component's own client runs
// on the main thread only, so the tests that submit at the same time and the load benchmark use this
// one. One client per thread; it keeps its connection open between calls.

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Tests/Sandbox/LoopbackCurl.h"

#include <strings.h>

#include <optional>
#include <string>

namespace paymentwire {

class PaymentWireClient {
public:
    // `base`: "https://127.0.0.1:PORT" of the payment host; `walletSession`: the "JSESSIONID" of the
    // member signed in, empty for none.
    PaymentWireClient(std::string base, std::string caFile, std::string walletSession = {})
        : base_(std::move(base))
        , walletSession_(std::move(walletSession))
        , curl_(std::move(caFile))
    {
    }

    // Opens a session with the description (its "clientKey" is set here) on a cashier path; the reply
    // with its record opened, or nothing when the exchange failed.
    std::optional<platform::Value> open(const std::string& path, platform::Value description)
    {
        clientKey_ = platform::DataEncoding::hexString(platform::SecureRandom::bytes(4));
        description.set("clientKey", clientKey_);
        const std::string text = description.toJSON();
        auto key = KVRSACryptor::publicKeyWithBase64(sandbox::PaymentServer::publicKeyBase64());
        if (!key)
            return std::nullopt;
        auto cipher = KVRSACryptor::encryptWithPublicKey(
            *key, KVRSACryptor::kPKCS1Padding, platform::Data(text.begin(), text.end()));
        if (!cipher)
            return std::nullopt;
        return post(path, platform::DataEncoding::base64(*cipher));
    }

    // One operation of the open session.
    std::optional<platform::Value> call(const std::string& path, const platform::Value& parameters)
    {
        auto cipher = sandbox::BackendEnvelope::encrypt(
            parameters.toJSON(), clientKey_, sandbox::PaymentServer::kSalt);
        if (!cipher)
            return std::nullopt;
        return post(path, *cipher);
    }

    // A plain POST of `body` to any path of the host (the load benchmark's bulk requests); the status,
    // 0 when the exchange failed, and the bytes of the reply in `replyBytes`.
    long postRaw(const std::string& path, const std::string& body, std::size_t* replyBytes = nullptr)
    {
        setCommon(base_ + path, body);
        CURL* easy = curl_.handle();
        // Not a form: the server reads a form body only up to a few kilobytes.
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_COOKIE, nullptr);
        const CURLcode done = curl_easy_perform(easy);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
        if (done != CURLE_OK)
            return 0;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (replyBytes)
            *replyBytes = curl_.body().size();
        return status;
    }

    const std::string& paymentSession() const { return paymentSession_; }

private:
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self)
    {
        const std::string line(data, size * count);
        const std::string prefix = std::string("Set-Cookie: ") + sandbox::PaymentServer::kSessionCookie + "=";
        if (line.size() > prefix.size() && strncasecmp(line.c_str(), prefix.c_str(), prefix.size()) == 0) {
            const std::string rest = line.substr(prefix.size());
            static_cast<PaymentWireClient*>(self)->paymentSession_ = rest.substr(0, rest.find(';'));
        }
        return size * count;
    }

    void setCommon(const std::string& url, const std::string& body)
    {
        curl_.prepare(url);
        CURL* easy = curl_.handle();
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &PaymentWireClient::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    }

    std::optional<platform::Value> post(const std::string& path, const std::string& data)
    {
        const std::string body = "data=" + curl_.escape(data);
        setCommon(base_ + sandbox::PaymentServer::kBasePath + "/" + path, body);
        std::string cookies;
        if (!paymentSession_.empty())
            cookies = std::string(sandbox::PaymentServer::kSessionCookie) + "=" + paymentSession_;
        if (!walletSession_.empty())
            cookies += (cookies.empty() ? "" : "; ") + std::string("JSESSIONID=") + walletSession_;
        CURL* easy = curl_.handle();
        curl_easy_setopt(easy, CURLOPT_COOKIE, cookies.empty() ? nullptr : cookies.c_str());
        if (curl_easy_perform(easy) != CURLE_OK)
            return std::nullopt;
        auto reply = platform::Value::fromJSON(curl_.body());
        if (!reply || !reply->isDictionary())
            return std::nullopt;
        for (const char* field : { "responseData", "data" }) {
            if (!(*reply)[field].isString())
                continue;
            auto opened = sandbox::BackendEnvelope::decrypt(
                (*reply)[field].string(), clientKey_, sandbox::PaymentServer::kSalt);
            if (opened)
                reply->set(field, platform::Value::fromJSON(*opened).value_or(platform::Value(*opened)));
        }
        return reply;
    }

    std::string base_;
    std::string walletSession_;
    std::string paymentSession_;
    std::string clientKey_;
    sandboxtest::LoopbackCurl curl_;
};

} // namespace paymentwire
