#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class LoginRole;
class SandboxServer;
class SandboxStore;

// The money-market fund "澄苑" and the fund-backed loan "朔月" of the back end.
//
// Two products, "1" and "2", one per fund company, each with a seven-day yield and the income of
// 10,000 units. Per account and company: the fund account, the holding with its frozen part, the
// incomes (fen) and the pay-fund flag. Operations act for the session's account only:
//   "fundService/fundIncomeInfo.do" "zoz_fund_mobile_home" (encrypted): the product records;
//   "purse/purseAppdataHandleCommon.do" (plain, other services go on to the handler that was there):
//       "zoz_mobile_query_company", "fsp_fund_account", "zoz_mobile_query_account",
//       "zoz_mobile_query_benefits_time" (today plus the earnings-days setting) and, by POST,
//       "zoz_mobile_open_account" ("06" below the primary real-name level, "03" already open);
//   "fundService/doubleFund.do" "zoz_mobile_shortcut_open_account": opens the first company's account
//       for a holder of a quick-pay card;
//   "purse/createOrder.do" "purse_create_order": a payment-server order of kind "fund" (merchant app
//       "120001") whose payment credits the holding (the cashier writes the bill);
//   "fundService/buyoutWithdraw.do" "buyoutWithdraw": the redemption; `msg` is the six-digit pay
//       password's wire form, checked with the security operations' count ("1" with the message, then
//       "error.user.payment.passwordvalidetimes" once locked); "2" above the available amount; to the
//       balance ("01") at once with a bill, to a card ("02") as a withdrawal on its way, within the
//       day's count;
//   "fundService/doubleFund.do" "zoz_fund_mobile_change" (the given product's fund becomes the pay fund;
//       "005" when its account is not open, which would leave none) and
//       "zoz_fund_mobile_query_freeze_detail" (the frozen items, ten a page);
//   "purse/purseDateHandleCommon.do" (plain): "zoz_mobile_query_income" (incomes "03" of the last seven
//       days of the sandbox clock, paid purchases "01", redemptions "02"; "查询无记录" for none) and
//       "zoz_mobile_seven_days_benefits" (the daily figures of the last thirty days, `timeLength` a page);
//   "changeCredit/accountQuery.do" "change_credit_query" ("9440" without a loan account; available =
//       min(holding less frozen, bound setting) − used) and "changeCredit/accountApply.do".
//
// Tables (role "fund"):
//   fund_products(product_id PRIMARY KEY, company_id, company_name, fund_code, fund_name, img_url,
//       protocol_url, cyn_protocol_url, seven_day_yield, ten_thousand_income)
//   fund_accounts(alias, company_id, is_open, holding_fen, frozen_fen, income_fen, pay_fund)
//   fund_orders(order_no PRIMARY KEY, pay_order_id, alias, company_id, product_id, amount_fen, status)
//   fund_redemptions(id, alias, product_id, amount_fen, trans_way, card_id, created_at)
//   fund_loans(alias PRIMARY KEY, used_fen)
//   fund_income_days(alias, company_id, day, amount_fen)
//   fund_freeze_items(id, alias, title, amount_fen, freeze_days, end_date)
//   fund_daily_yields(product_id, day, benefit, ten_thousand_income)
//   fund_settings(key PRIMARY KEY, value): "earnings.days", "loan.bound.fen", "card.redemptions.per.day"
class FundRole {
public:
    static constexpr const char* kTables = "fund";
    static constexpr const char* kHomePath = "/ridozaze/fundService/fundIncomeInfo.do";
    static constexpr const char* kPursePath = "/ridozaze/purse/purseAppdataHandleCommon.do";
    static constexpr const char* kQpayOpenPath = "/ridozaze/fundService/doubleFund.do";
    static constexpr const char* kDateHandlePath = "/ridozaze/purse/purseDateHandleCommon.do";
    static constexpr const char* kCreateOrderPath = "/ridozaze/purse/createOrder.do";
    static constexpr const char* kBuyoutPath = "/ridozaze/fundService/buyoutWithdraw.do";
    static constexpr const char* kLoanQueryPath = "/ridozaze/changeCredit/accountQuery.do";
    static constexpr const char* kLoanApplyPath = "/ridozaze/changeCredit/accountApply.do";
    static constexpr const char* kOrderKind = "fund";
    // The fund service agreement on the static host, which the products' records and the quick-pay card
    // opening's success page link to.
    static constexpr const char* kServiceAgreementPath
        = "/qavClientApp/fund/SigningDoc/fundServiceProtocol.htm";
    static constexpr const char* kServiceAgreementTitle = "澄苑基金服务协议";
    // The fund-backed loan's opening page offers these agreements of the static host.
    static constexpr const char* kLoanAgreementPath = "/qavClientApp/html/agreement/changeCrediNewPage.html";
    static constexpr const char* kLoanFundServiceAgreementPath
        = "/qavClientApp/html/agreement/changeCredit.html";
    static constexpr const char* kLoanCompanyAgreementPath
        = "/qavClientApp/html/agreement/GFFundCompany.html";
    static constexpr const char* kPasswordLockedCode = "error.user.payment.passwordvalidetimes";

    // After the roles whose purse path it shares; the login role gives the pay passwords.
    static void install(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login);
    static void defineTables(SandboxStore& store);
    // The two products and their settings, once per store; the demo user holds the first company's
    // fund as pay fund (1,000.00) and has no loan account.
    static bool seedDemo(SandboxStore& store, const std::string& demoAlias);
    static bool seedProducts(SandboxStore& store);

    struct Holding {
        std::string companyId;
        bool open = true;
        long long holdingFen = 0;
        long long frozenFen = 0;
        long long incomeFen = 0;
        bool payFund = false;
    };
    static bool setHolding(SandboxStore& store, const std::string& alias, const Holding& holding);
    struct FreezeItem {
        std::string title;
        long long amountFen = 0;
        long long days = 0;
        std::string endDate;
    };
    static bool addFreezeItem(SandboxStore& store, const std::string& alias, const FreezeItem& item);
    static bool isPayFund(SandboxStore& store, const std::string& alias, const std::string& companyId);
    static bool setProductYield(SandboxStore& store, const std::string& productId, const std::string& yield);
    static bool setSetting(SandboxStore& store, const std::string& key, const std::string& value);
    static bool openLoan(SandboxStore& store, const std::string& alias, long long usedFen);

    // State for tests and other roles.
    static bool isOpen(SandboxStore& store, const std::string& alias, const std::string& companyId);
    static bool isAnyOpen(SandboxStore& store, const std::string& alias);
    static bool setAnyOpen(SandboxStore& store, const std::string& alias, bool open);
    static long long holdingFen(SandboxStore& store, const std::string& alias, const std::string& companyId);
    static bool hasLoan(SandboxStore& store, const std::string& alias);
    // The loan's available limit in fen as the loan query answers it; nothing without a loan account.
    static std::optional<long long> loanAvailableFen(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> redemptions(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> orders(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox
