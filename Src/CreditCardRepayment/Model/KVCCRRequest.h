#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The one way every repayment operation goes out: the data fields joined as "key=value" pairs (or,
// for the template, one JSON object), encrypted with the session's key, sent as GET with exactly
// `service` and `data` to the configured back end (HTTPS unless the back end's base says otherwise).
// Replies and failures come back on the main queue.
class KVCCRRequest {
public:
    static constexpr const char* kFallbackMessage = "抱歉，服务器忙，请稍后重试。";
    static constexpr const char* kPartner = "KV_IPHONE";

    using Reply = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    // The address of a path under the back end's "/ridozaze/".
    static std::string url(const std::string& path);
    // A guarded field: the text, or the empty text when absent.
    static std::string guarded(const std::optional<std::string>& value) { return value.value_or(""); }
    // The "key=value" data text encrypted; the empty text when the cipher gives nothing.
    static std::string cipherOfFields(const platform::Value& fields);

    static void send(const std::string& path, const std::string& service, const std::string& data,
        Reply reply, Failure failure);
    // `is_success` "T": the `response` dictionary; anything else the refusal's message (`desc`, else the
    // fallback).
    static bool accepted(const platform::Value& reply);
    static std::string refusalMessage(const platform::Value& reply);
    // The signed-in user's wallet account number and name, "" when missing.
    static std::string accountNo();
    static std::string userName();
};
