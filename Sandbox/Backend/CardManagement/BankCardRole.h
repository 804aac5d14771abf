#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class PayPasswordRole;
class SandboxServer;
class SandboxStore;

// The back end's card list of an account and what changes it, as the my-bank-cards pages run it:
//   "quickpayService/quickpayBankCard.do" "bankCardListQuery": every card of the account, the withdrawal
//       cards (withdraw_cards, with quick pay open or not) first, then the bound quick-pay cards of the
//       payment cashier (payment_cards) that are no withdrawal card; "bankCardCancelBind" removes one
//       card of the caller's, in one transaction, from every list that holds it (withdrawal cards, the
//       cashier's bound cards, the contracts of the transfer's own-card list). A card with a quick-pay
//       contract goes only after the member's right pay-password check ("pay_password_validate" here or
//       the six-digit "validateSimplepwd") of the last kCheckGrantLifetime seconds, which it spends
//       (kPasswordNeededCode otherwise); a withdrawal-only card needs none. Other services of the path
//       go on to the handler that was there.
//   "validate/payPasswordValidate.do" "pay_password_validate": the complex pay password in an RSA text,
//       checked by the security operations (their wrong-entry count and lock).
//   "withdrawService/withdrawCardBinQuery.do" "withdraw_cardBin_query" and
//   "withdrawService/withdrawBankCardBind.do" "withdraw_bankCard_bind": a savings card of the card-BIN
//       table checked and bound as a withdrawal card in the account holder's name, once.
// The account is always the session's: an "accountNo" of another account is refused.
//
// Table (role "bankcard.faces"):
//   bank_card_faces(card_key PRIMARY KEY (the card's quick_auth_id or card_id), alias, color, product_id,
//       remind_id, holder_name): what the card list shows beside the cards' own rows.
class BankCardRole {
public:
    static constexpr const char* kTables = "bankcard.faces";
    static constexpr const char* kQuickPayPath = "/ridozaze/quickpayService/quickpayBankCard.do";
    static constexpr const char* kPayPasswordPath = "/ridozaze/validate/payPasswordValidate.do";
    static constexpr const char* kWithdrawBinPath = "/ridozaze/withdrawService/withdrawCardBinQuery.do";
    static constexpr const char* kWithdrawBindPath = "/ridozaze/withdrawService/withdrawBankCardBind.do";
    static constexpr const char* kLockedErrorCode = "error.user.payment.passwordvalidetimes";
    // The removal of a paying card without a fresh pay-password check of its member.
    static constexpr const char* kPasswordNeededCode = "0011";
    static constexpr const char* kInsuranceText = "银行卡盗刷险，最高赔付10万元";
    static constexpr const char* kInsuranceURL = "https://127.0.0.1/qavClientApp/html/insurance/index.html";

    // After the withdrawal and card-signing roles, whose shared path it passes on.
    static void install(SandboxServer& server, BackendEnvelope& envelope, PayPasswordRole& passwords);
    static void defineTables(SandboxStore& store);

    struct Face {
        std::string cardKey;
        std::string color;
        std::string productId;
        std::string remindId;
        std::string holderName; // empty: the account's name
    };
    [[nodiscard]] static bool setFace(SandboxStore& store, const std::string& alias, const Face& face);
    // The demo user's extra cards beside its withdrawal cards: a quick-pay savings card (CCB 5566), a
    // quick-pay credit card with a repayment product (CMB 7890) and a quick-pay card of another holder
    // name (BOC 9911); colours for the withdrawal cards. Once per store.
    [[nodiscard]] static bool seedDemo(SandboxStore& store, const std::string& demoAlias);

    // The list the operation answers, for tests.
    static std::vector<platform::Value> cardList(SandboxStore& store, const std::string& alias);

    static constexpr const char* kDemoSavingsAuthId = "QA5566";
    static constexpr const char* kDemoCreditAuthId = "QC7890";
    static constexpr const char* kDemoOtherHolderAuthId = "QA9911";
};

} // namespace sandbox
