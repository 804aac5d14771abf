#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class LoginRole;
class SandboxServer;
class SandboxStore;

// The back end's money movements that stay with the wallet accounts: the balance recharge, the
// transfer to another wallet account and the withdrawal to a bank card, over the login and payment
// accounts (balances in fen; both tables move together).
//
// Recharge: the payment server's 1.x initialisation hands the order text here first; a text of the form
// "account_no=..&title=普路摩账户充值&total_fee=<fen>&sign=<md5>&sign_type=md5" whose sign is the MD5 of
// the first three fields followed by the signing key (rechargeSignKey()) becomes a fresh payment order of
// kind "recharge" (paid by card only); paying it credits `account_no` by `total_fee` and records a
// movement.
//
// Transfers ("transferService/"): the payee lookup by login name or bound mobile, the enterprise check,
// the account risk check ("3600" past the payer's single, day or month limit, with a limit code by the
// payer's real-name level), the fraud check of a scanned transfer ("05" with the payer's limit and use),
// the card check ("transfer.do" "transfer_risk_control") and the order ("createMemtransOrder.do"), a
// payment-server order of kind "transfer" whose payment credits the payee and counts the payer's use.
// The recent payees of both kinds are the card transfer role's (CardTransferRole).
//
// Withdrawals ("quickpayService/quickpayBankCard.do" and the purse endpoints): the withdrawal cards,
// the limit per real-name level, the fee pre-check and the submission, whose pay password is checked
// by the security operations (their wrong-entry count and lock); past the limit "3608" with the
// account's senior-application flag.
//
// Every operation acts for the caller's session only: the payer is always the session's account.
//
// Tables (role "balance.transfer"):
//   wallet_account_marks(alias PRIMARY KEY, enterprise, senior_apply): marks the login accounts lack
//   transfer_limits(level PRIMARY KEY, single_fen, day_fen, month_fen): by the payer's real-name level
//   transfer_orders(order_no PRIMARY KEY, pay_order_id, payer, payee, amount_fen, payee_phone, message,
//       status ('unpaid' | 'paid'), created_at, paid_at)
//   withdraw_cards(card_id PRIMARY KEY, alias, card_no, bank_code, bank_name, card_type, quick_auth_id,
//       support_quick_card, available, withdraw_desc, icon_url, holder_name, sort)
//   withdraw_limits(level PRIMARY KEY, limit_fen, day_count)
//   withdrawals(id, alias, card_id, amount_fen, poundage_fen, created_at)
//   balance_movements(id, alias, kind ('recharge' | 'transfer_in' | 'transfer_out' | 'withdraw'),
//       amount_fen, order_no, created_at)
class BalanceTransferRole {
public:
    static constexpr const char* kTables = "balance.transfer";
    // The transfer agreement on the static host, which the transfer's confirmation links to.
    static constexpr const char* kAgreementPath
        = "/qavClientApp/transferPay/SigningDoc/QAVTransferPaySigning.htm";
    static constexpr const char* kAgreementTitle = "普路摩转账服务协议";
    static constexpr const char* kLookupPath
        = "/ridozaze/transferService/queryUserInfoByEmailOrBindMobile.do";
    static constexpr const char* kCompanyPath = "/ridozaze/transferService/queryRealAuthInfoByQavCustNo.do";
    static constexpr const char* kAccountRiskPath = "/ridozaze/transferService/transferBussiness.do";
    static constexpr const char* kFraudPath = "/ridozaze/transferService/csiFraudDelectTransfer.do";
    static constexpr const char* kTransferPath = "/ridozaze/transferService/transfer.do";
    static constexpr const char* kCreateOrderPath = "/ridozaze/transferService/createMemtransOrder.do";
    static constexpr const char* kContactsPath
        = "/ridozaze/transferService/transferToCardAndAccountContant.do";
    static constexpr const char* kQuickPayPath = "/ridozaze/quickpayService/quickpayBankCard.do";
    static constexpr const char* kPursePath = "/ridozaze/purse/purseAppdataHandleCommon.do";
    static constexpr const char* kBuyoutPath = "/ridozaze/purse/buyoutWithdraw.do";
    static constexpr const char* kTransferKind = "transfer";
    static constexpr const char* kRechargeTitle = "普路摩账户充值";
    // The six characters the recharge page signs with (the app's setting of the same value).
    static constexpr const char* kDefaultRechargeSignKey = "Pl8Rc6";

    // After the real-name role: the withdrawal shares its quick-pay path and passes its services on.
    static void install(SandboxServer& server, BackendEnvelope& envelope, LoginRole& login);
    static void defineTables(SandboxStore& store);
    static std::string rechargeSignKey();
    static void setRechargeSignKey(std::string key);

    // Beside the demo user: the second demo account (verified), two accounts behind one bound mobile,
    // an unverified personal, an unverified enterprise and a frozen account; the demo user's
    // withdrawal cards; the limits. Once per store.
    static bool seedDemo(SandboxStore& store, LoginRole& login, const std::string& demoAlias);

    struct DemoPayee {
        std::string alias;
        std::string name;
        std::string accountNo;
    };
    static DemoPayee secondDemoAccount(); // verified, "13900001111"
    static DemoPayee sharedMobileAccount(); // "13812345678", the mobile also bound to another account
    static DemoPayee sharedMobileEmailAccount(); // an e-mail login whose bound mobile is the one above
    static DemoPayee unverifiedAccount(); // personal, not real-name verified
    static DemoPayee enterpriseAccount(); // enterprise, not real-name verified
    static DemoPayee frozenAccount();

    // Limits of a real-name level ("0" none, "1" primary, "2" senior), in fen.
    static bool setTransferLimits(SandboxStore& store, const std::string& level, long long singleFen,
        long long dayFen, long long monthFen);
    static bool setWithdrawLimit(SandboxStore& store, const std::string& level, long long limitFen);
    static bool setSeniorApplication(SandboxStore& store, const std::string& alias, bool waiting);
    static bool setEnterprise(SandboxStore& store, const std::string& alias, bool enterprise);

    struct WithdrawCard {
        std::string cardId;
        std::string cardNo;
        std::string bankCode;
        std::string bankName;
        std::string cardType = "1";
        std::string quickAuthId; // empty: quick pay not open
        std::string supportQuickCard = "1";
        std::string available = "1";
        std::string withdrawDesc = "预计2小时内到账";
        std::string holderName;
    };
    static bool addWithdrawCard(SandboxStore& store, const std::string& alias, const WithdrawCard& card);

    // State for tests.
    static long long balanceFen(SandboxStore& store, const std::string& alias);
    static long long transferredTodayFen(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> transferOrders(SandboxStore& store, const std::string& payer);
    static std::vector<platform::Value> withdrawals(SandboxStore& store, const std::string& alias);
    static std::vector<platform::Value> movements(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox
