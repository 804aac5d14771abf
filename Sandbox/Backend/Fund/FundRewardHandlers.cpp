#include "Sandbox/Backend/Fund/FundRewardHandlers.h"

#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

using platform::Value;

namespace {

constexpr const char* kRewardTables = R"SQL(
CREATE TABLE IF NOT EXISTS fund_reward_plan(id INTEGER PRIMARY KEY, flag TEXT, active_code TEXT,
  result_code TEXT, ticket_amount TEXT);
)SQL";

std::string rewardText(const Value& dictionary, const char* key)
{
    const Value& value = dictionary[key];
    return value.isString() ? value.string() : std::string();
}

// The caller's alias when the order is one of its paid fund orders.
bool rewardOwnsOrder(SandboxStore& store, const SandboxRequest& request, const std::string& orderNo)
{
    const Value session
        = store.queryRow("SELECT alias FROM login_sessions WHERE session_id = ? AND ended = 0",
            { request.cookie("JSESSIONID") });
    if (session.isNull() || orderNo.empty())
        return false;
    return !store
                .queryRow(
                    "SELECT order_no FROM fund_orders WHERE order_no = ? AND alias = ? AND status = 'paid'",
                    { orderNo, rewardText(session, "alias") })
                .isNull();
}

SandboxReply rewardAnswer(
    SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request, bool draw)
{
    auto fields = envelope.openData(request);
    if (!fields || !fields->isDictionary() || !envelope.sessionKey(request))
        return BackendEnvelope::sessionTimeout();
    const char* service = draw ? "change_coupons_result_query" : "change_coupons_config_query";
    const Value plan = store.queryRow("SELECT * FROM fund_reward_plan WHERE id = 1");
    const bool applies = request.field("service") == service
        && rewardOwnsOrder(store, request, rewardText(*fields, "orderNo")) && rewardText(plan, "flag") == "T";
    if (!draw)
        return SandboxReply::json(applies
                ? Value::dictionary({ { "flag", "T" }, { "activeCode", rewardText(plan, "active_code") } })
                : Value::dictionary({ { "flag", "F" } }));
    if (!applies || rewardText(*fields, "activeCode") != rewardText(plan, "active_code"))
        return SandboxReply::json(Value::dictionary({ { "resultCode", "-1" } }));
    return SandboxReply::json(Value::dictionary({ { "resultCode", rewardText(plan, "result_code") },
        { "ticketAmount", rewardText(plan, "ticket_amount") } }));
}

} // namespace

void FundRewardHandlers::install(SandboxServer& server, BackendEnvelope& envelope)
{
    server.store().defineTables("fund.reward", kRewardTables);
    SandboxServer* s = &server;
    BackendEnvelope* e = &envelope;
    server.handle(HostRole::BackEnd, "GET", kConfigPath,
        [s, e](const SandboxRequest& request) { return rewardAnswer(s->store(), *e, request, false); });
    server.handle(HostRole::BackEnd, "GET", kResultPath,
        [s, e](const SandboxRequest& request) { return rewardAnswer(s->store(), *e, request, true); });
}

bool FundRewardHandlers::setOutcome(SandboxStore& store, const std::string& flag,
    const std::string& activeCode, const std::string& resultCode, const std::string& ticketAmount)
{
    store.defineTables("fund.reward", kRewardTables);
    return store.execute("INSERT OR REPLACE INTO fund_reward_plan VALUES(1,?,?,?,?)",
        { flag, activeCode, resultCode, ticketAmount });
}

} // namespace sandbox
