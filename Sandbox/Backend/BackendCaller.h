#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"

#include <optional>
#include <string>

namespace sandbox {

class BackendEnvelope;
class SandboxStore;
struct SandboxRequest;

// The signed-in member behind a back-end call, opened the one way every role's operations open it, and
// the coded reply those operations refuse (or answer) with.
struct BackendCaller {
    std::string alias;
    // The member's login_accounts row.
    platform::Value login;
    // The login's "account_no".
    std::string accountNo;
    // The call's opened "data", a dictionary (from `withFields`; null from `signedIn`).
    platform::Value fields;

    // The member of a live session: a "JSESSIONID" cookie of a session not ended, a session key and an
    // account row. Nothing otherwise; the operation then answers the session time-out.
    static std::optional<BackendCaller> signedIn(
        SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);
    // `signedIn`, with the call's "data" opened to a dictionary; nothing too when the data does not open
    // to one.
    static std::optional<BackendCaller> withFields(
        SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);

    // The keys an operation family answers its code and message under.
    enum class CodeKeys {
        Lower, // "responseCode", "responseMsg"
        Capitalised, // "ResponseCode", "ResponseMsg"
    };
    // An encrypted reply of a code and a message, with `extra`'s keys beside them.
    static SandboxReply coded(const BackendEnvelope& envelope, const SandboxRequest& request,
        const std::string& code, const std::string& message,
        const platform::Value& extra = platform::Value::dictionary(), CodeKeys keys = CodeKeys::Lower);
    // The encrypted refusal of the operations that answer a flag: {"is_success": "F", "desc": message}.
    static SandboxReply failed(
        const BackendEnvelope& envelope, const SandboxRequest& request, const std::string& message);
};

} // namespace sandbox
