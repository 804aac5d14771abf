#pragma once

// A client of the sandbox's wallet back end that speaks its envelope from any thread, over loopback HTTPS
// with libcurl, verifying the sandbox's test CA: the fields go as `data`, encrypted with the member's
// session key, beside `service`, under the member's "JSESSIONID"; an encrypted reply is opened with the
// same key. The app's own client runs on the main thread only, so the tests that send the same request
// from many threads at once use this one. One client per thread; it keeps its connection open between
// calls.

#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Tests/Sandbox/LoopbackCurl.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backendwire {

class BackendWireClient {
public:
    // `base`: "https://127.0.0.1:PORT" of the back-end host; `session` and `key`: the member's signed-in
    // session and its key (both empty for nobody).
    BackendWireClient(std::string base, std::string caFile, std::string session, std::string key)
        : base_(std::move(base))
        , session_(std::move(session))
        , key_(std::move(key))
        , curl_(std::move(caFile))
    {
    }

    // One operation: `fields` (a JSON object, or "k=v" text as some operations take it) encrypted with the
    // session key. The reply, opened where it came encrypted; nothing when the exchange failed.
    std::optional<platform::Value> call(const std::string& method, const std::string& path,
        const std::string& service, const std::string& fields)
    {
        auto cipher = sandbox::BackendEnvelope::encrypt(fields, key_);
        if (!cipher)
            return std::nullopt;
        return send(method, path, { { "service", service }, { "data", *cipher } });
    }
    std::optional<platform::Value> call(const std::string& method, const std::string& path,
        const std::string& service, const platform::Value& fields)
    {
        return call(method, path, service, fields.toJSON());
    }

    // Plain parameters, as they are (the operations that take their data in another form).
    std::optional<platform::Value> send(const std::string& method, const std::string& path,
        const std::vector<std::pair<std::string, std::string>>& parameters)
    {
        CURL* easy = curl_.handle();
        if (!easy)
            return std::nullopt;
        std::string form;
        for (const auto& [name, value] : parameters)
            form += (form.empty() ? "" : "&") + name + "=" + curl_.escape(value);
        const bool post = method == "POST";
        curl_.prepare(base_ + path + (post || form.empty() ? "" : "?" + form));
        if (post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        const std::string cookie = "JSESSIONID=" + session_;
        curl_easy_setopt(easy, CURLOPT_COOKIE, session_.empty() ? nullptr : cookie.c_str());
        if (curl_easy_perform(easy) != CURLE_OK)
            return std::nullopt;
        auto reply = platform::Value::fromJSON(curl_.body());
        if (!reply || !reply->isDictionary())
            return std::nullopt;
        if ((*reply)["encryptFalg"].isString() && (*reply)["encryptFalg"].string() == "1"
            && (*reply)["responseContent"].isString()) {
            auto opened = sandbox::BackendEnvelope::decrypt((*reply)["responseContent"].string(), key_);
            if (!opened)
                return std::nullopt;
            return platform::Value::fromJSON(*opened);
        }
        return reply;
    }

private:
    std::string base_;
    std::string session_;
    std::string key_;
    sandboxtest::LoopbackCurl curl_;
};

} // namespace backendwire
