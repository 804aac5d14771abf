#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's utility-bill operations under "/ridozaze/lifeRecharge/": GET with `service` and `data`
// only, `data` the JSON members (partner "PLM_IOS" among them) encrypted with the caller's session key.
// Replies are {"responseCode", "responseMsg", "responseData"} encrypted for the caller. The bill query
// and the order act for the signed-in session's account: `buyerAccountNo` must be that account's.
//
// A created order is also a payment-server order (kind "lifepay"); paying it settles the bill (the
// account's next query finds none until a test issues one) and saves the account.
//
// Tables (role "life.pay"):
//   life_cities(type_code, city_code, city_name, first_letter): "HOT" groups too
//   life_companies(company_code PRIMARY KEY, company_id, company_name, type_code, area_code, mode_code,
//       is_charge_time, charge_time_message, account_rule, account_rule_message, account_label,
//       pay_amount_rule, pay_amount_rule_message, ext1_list (JSON), model_id, provider_code, product_code)
//   life_bills(id, company_code, charge_account, ext_value, pay_amount_fen, customer_name, contract_no,
//       settled)
//   life_orders(order_id PRIMARY KEY, alias, pay_order_id, order_text, bill_id, amount_fen, status)
//   life_accounts(remind_id PRIMARY KEY, alias, charge_type, area_code, area_name, company_code,
//       company_id, company_name, charge_account, holder)
//   life_settings(name PRIMARY KEY, value): test settings ("history_failure")
class LifePayRole {
public:
    static constexpr const char* kBasePath = "/ridozaze/lifeRecharge/";
    static constexpr const char* kOrderKind = "lifepay";
    // The bill order through the finance operation ("key=value" members, "is_success" replies).
    static constexpr const char* kFinanceOrderPath = "/ridozaze/finance/createOrder.do";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);

    // 南京 (water in mode "4", electricity in mode "5" with a month field), 上海 and a hot group, a
    // bill for each demo account number, and the electricity account saved for the demo user.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias = {});
    // A saved entry of a company's account for a member, as a paid bill leaves one.
    [[nodiscard]] static bool saveAccount(SandboxStore& store, const std::string& alias,
        const std::string& companyCode, const std::string& account, const std::string& holder);
    // While set, the saved-accounts query is refused (responseCode "9999").
    [[nodiscard]] static bool setHistoryFailure(SandboxStore& store, bool fail);
    // A new unpaid bill of a company's account.
    static bool issueBill(SandboxStore& store, const std::string& companyCode, const std::string& account,
        long long fen, const std::string& customerName, const std::string& contractNo = {});
    static bool setChargeTime(SandboxStore& store, const std::string& companyCode, bool open);

    static std::vector<platform::Value> bills(SandboxStore& store, const std::string& companyCode);
    static std::vector<platform::Value> orders(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> savedAccounts(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox
