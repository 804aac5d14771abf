#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <string>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's credit-card repayment operations under "/ridozaze/creditService/" (and the trade
// status under "transferService/transfer.do"), GET with `service` and `data` only; `data` opens with
// the caller's session key and carries the partner code. Replies are {"is_success": "T"|"F", "desc",
// "response"} encrypted for the caller; the template answers {"responseCode", ...} and the risk check
// {"result", "message", "overLimitCode"}. Every operation acts for the signed-in session's account:
// an `accountNo` that is not that account's is refused.
//
// A created order is also a payment-server order (kind "repayment", its order string the cashier
// opens); paying it moves the repayment to "01" with its credit time `costSeconds` later, and a query
// after that time answers "02".
//
// Tables (role "credit.repayment"):
//   repay_banks(bank_code PRIMARY KEY, bank_name, product_id, hot, head_char, icon_url, sort)
//   repay_card_bins(bin PRIMARY KEY, bank_code, card_type)
//   repay_cards(remind_id PRIMARY KEY, alias, bank_code, card_no, holder, remind_day, bank_colour)
//   repay_products(product_id PRIMARY KEY, cost_time, single_amount_notice, notice_msg)
//   repay_sms_templates(bank_code PRIMARY KEY, is_need_card_no, bank_tel_no, template_content)
//   repay_fee_rule(id = 1, per_mille, min_fen)
//   repay_limits(auth_level PRIMARY KEY, month_limit_fen, over_limit_code)
//   repay_orders(order_no PRIMARY KEY, alias, pay_order_id, order_text, remind_id, product_id, card_no,
//       holder, bank_name, bank_code, amount_fen, fee_fen, status, created_at, paid_at, credit_at)
//   repay_settings(key PRIMARY KEY, value): "costSeconds"
class CreditRepaymentRole {
public:
    static constexpr const char* kBasePath = "/ridozaze/creditService/";
    static constexpr const char* kTransferPath = "/ridozaze/transferService/transfer.do";
    static constexpr const char* kOrderKind = "repayment";
    static constexpr const char* kNoCardsText = "该用户无历史卡号信息";
    static constexpr double kDefaultCostSeconds = 2 * 3600;

    // Defines the tables and registers the handlers; the role reads session keys from `envelope`.
    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);
    // The trade orders of the transfer path ("query_trade_order"): the repayments'. The card
    // management owns that service and hands the orders that are not its card transfers here.
    static SandboxReply answerTradeOrder(
        SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request);

    // Banks, products, templates, the fee rule and limits, and two saved cards of `alias`.
    static bool seedDemo(SandboxStore& store, const std::string& alias);
    static bool setCostSeconds(SandboxStore& store, double seconds);
    static bool setFeeRule(SandboxStore& store, long long perMille, long long minFen);
    static bool setMonthLimit(
        SandboxStore& store, const std::string& authLevel, long long fen, const std::string& overLimitCode);

    // State for tests.
    static platform::Value order(SandboxStore& store, const std::string& orderNo);
    static std::vector<platform::Value> orders(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> cards(SandboxStore& store, const std::string& alias);
    // The order's user status now: "00", "01", "02".
    static std::string orderStatus(SandboxStore& store, const std::string& orderNo);
};

} // namespace sandbox
