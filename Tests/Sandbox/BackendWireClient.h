#pragma once

// A client of the sandbox's wallet back end that speaks its envelope from any thread, over loopback HTTPS
// with libcurl, verifying the sandbox's test CA: the fields go as `data`, encrypted with the member's
// session key, beside `service`, under the member's "JSESSIONID"; an encrypted reply is opened with the
// same key. The app's own client runs on the main thread only, so the tests that send the same request
// from many threads at once use this one. One client per thread; it keeps its connection open between
// calls. Only the tests include it (it brings libcurl in).

#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/BackendEnvelope.h"

#include <curl/curl.h>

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
        , caFile_(std::move(caFile))
        , session_(std::move(session))
        , key_(std::move(key))
        , easy_(curl_easy_init())
    {
    }
    ~BackendWireClient()
    {
        if (easy_)
            curl_easy_cleanup(easy_);
    }
    BackendWireClient(const BackendWireClient&) = delete;
    BackendWireClient& operator=(const BackendWireClient&) = delete;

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
        if (!easy_)
            return std::nullopt;
        std::string form;
        for (const auto& [name, value] : parameters) {
            char* escaped = curl_easy_escape(easy_, value.c_str(), static_cast<int>(value.size()));
            form += (form.empty() ? "" : "&") + name + "=" + (escaped ? escaped : "");
            curl_free(escaped);
        }
        reply_.clear();
        const bool post = method == "POST";
        const std::string url = base_ + path + (post || form.empty() ? "" : "?" + form);
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, 30L);
        if (post) {
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, form.c_str());
        } else {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &BackendWireClient::onBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        const std::string cookie = "JSESSIONID=" + session_;
        curl_easy_setopt(easy_, CURLOPT_COOKIE, session_.empty() ? nullptr : cookie.c_str());
        if (curl_easy_perform(easy_) != CURLE_OK)
            return std::nullopt;
        auto reply = platform::Value::fromJSON(reply_);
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
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self)
    {
        static_cast<BackendWireClient*>(self)->reply_.append(data, size * count);
        return size * count;
    }

    std::string base_;
    std::string caFile_;
    std::string session_;
    std::string key_;
    std::string reply_;
    CURL* easy_ = nullptr;
};

} // namespace backendwire
