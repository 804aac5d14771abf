#include "Sandbox/Backend/BackendCaller.h"

#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Platform/Foundation/ValueText.h"

namespace sandbox {

namespace {

using platform::Value;

} // namespace

std::optional<BackendCaller> BackendCaller::signedIn(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const std::string session = request.cookie("JSESSIONID");
    if (session.empty() || !envelope.sessionKey(request))
        return std::nullopt;
    const Value row
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0", { session });
    if (row.isNull())
        return std::nullopt;
    BackendCaller caller;
    caller.alias = platform::textOrNumber(row, "alias");
    caller.login = store.queryRow("SELECT * FROM login_accounts WHERE alias = ?", { caller.alias });
    if (caller.login.isNull())
        return std::nullopt;
    caller.accountNo = platform::textOrNumber(caller.login, "account_no");
    return caller;
}

std::optional<BackendCaller> BackendCaller::withFields(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = signedIn(store, envelope, request);
    if (!caller)
        return std::nullopt;
    auto fields = envelope.openData(request);
    if (!fields || !fields->isDictionary())
        return std::nullopt;
    caller->fields = std::move(*fields);
    return caller;
}

SandboxReply BackendCaller::coded(const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& code, const std::string& message, const Value& extra, CodeKeys keys)
{
    const bool capitalised = keys == CodeKeys::Capitalised;
    Value reply = Value::dictionary({ { capitalised ? "ResponseCode" : "responseCode", code },
        { capitalised ? "ResponseMsg" : "responseMsg", message } });
    for (const auto& key : extra.dictionaryItems().keys())
        reply.set(key, extra[key]);
    return envelope.encryptedReply(request, reply);
}

SandboxReply BackendCaller::failed(
    const BackendEnvelope& envelope, const SandboxRequest& request, const std::string& message)
{
    return envelope.encryptedReply(
        request, Value::dictionary({ { "is_success", "F" }, { "desc", message } }));
}

} // namespace sandbox
