#pragma once

#include <string>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The fund-purchase reward activity of "rechargeCoupons/": "queryChangeCouponsConfig.do"
// ("change_coupons_config_query", `orderNo`) answers whether it applies to a fund order ("flag" "T" with
// the "activeCode"), "queryChangeCouponsResult.do" ("change_coupons_result_query", `orderNo` and
// `activeCode`) the draw ("resultCode", "ticketAmount" in fen). The outcome is what tests set; without
// one the activity does not apply. Orders must be the caller's own paid fund orders.
//
// Table (role "fund.reward"): fund_reward_plan(id PRIMARY KEY, flag, active_code, result_code, ticket_amount)
class FundRewardHandlers {
public:
    static constexpr const char* kConfigPath = "/ridozaze/rechargeCoupons/queryChangeCouponsConfig.do";
    static constexpr const char* kResultPath = "/ridozaze/rechargeCoupons/queryChangeCouponsResult.do";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    // What the next queries answer: the prompt's flag and code, the draw's result code and amount.
    static bool setOutcome(SandboxStore& store, const std::string& flag, const std::string& activeCode,
        const std::string& resultCode, const std::string& ticketAmount);
};

} // namespace sandbox
