#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The back end's quick-pay card signing as the bank-card pages run it: the card check against the one
// card-BIN table (longest prefix of the number), the banks that can be signed, the signing SMS, the
// contract that adds the card, the account's card contracts ("quickpayBankCardContractQuery.do": the cards
// with quick pay of the one card list the bank-card pages read, BankCardRole), the real-name check of an
// unverified holder. The fund account that the card-added page opens belongs to
// the fund role (FundRole).
//
// It shares "quickpayService/quickpayBankCard.do" and "realAuthService/realAuth.do" with the real-name
// role: a number whose BIN is not in this table, a signing this role did not start and an identity it
// does not know go on to the handler that was there, so both roles' demo cards keep working.
//
// A signed card becomes a card of the account everywhere the account's cards are listed: a bound card
// of the payment cashier (its pay modes and "queryAuthInfoByUserNo") and a withdrawal card with quick
// pay open; the account's real-name level rises to primary ("01", the login's authFlag "3").
//
// Tables (role "cardmanagement"):
//   card_bins(bin PRIMARY KEY, bank_name, bank_code, bank_abbr, prd_id, icon_url, card_type ("1" debit |
//       "2" credit), view_info (comma-separated template keys), deal_url, activity, first_letter,
//       transaction_limit, day_limit): also the banks of "querySignableRcsInfoList", by letter
//   card_identities(id_no PRIMARY KEY, name, holder_alias, account_count): demo identities for the
//       real-name check (free, used by three accounts, held by another account)
//   card_signings(quick_auth_id PRIMARY KEY, alias, card_no, bin, sms_session_id, mobile, name, id_no,
//       created_at, used): signings waiting for their code
//   transfer_products(prd_id PRIMARY KEY, notice_time, every_amount_notice, every_amount_limit, fee_fen):
//       the configuration and fee of a card transfer product (the BIN's prd_id); the savings-card banks
//       with a product are the banks of "transfer_bank_query"
//   card_transfer_orders(out_order_no PRIMARY KEY, pay_order_id, alias, card_no, card_hold_name, prd_id,
//       amount_fen, fee_fen, notice_num, notice_txt, created_at): "transfer_sdk_create_order", each a
//       merchant order of the payment cashier for the amount and the fee; "query_trade_order" reads how
//       it was paid
// Codes count for kCodeLifetime seconds on platform::Clock and once.
class CardManagementRole {
public:
    static constexpr const char* kTables = "cardmanagement";
    static constexpr const char* kSignScene = "quickpayCardSign";
    static constexpr const char* kQuickPayPath = "/ridozaze/quickpayService/quickpayBankCard.do";
    static constexpr const char* kRealAuthPath = "/ridozaze/realAuthService/realAuth.do";
    static constexpr const char* kFundHomePath = "/ridozaze/fundService/fundIncomeInfo.do";
    static constexpr const char* kFundOpenPath = "/ridozaze/fundService/doubleFund.do";
    static constexpr const char* kTransferPath = "/ridozaze/transferService/transfer.do";
    static constexpr const char* kContractPath = "/ridozaze/quickpayService/quickpayBankCardContractQuery.do";
    static constexpr double kCodeLifetime = 600;

    struct CardBin {
        std::string bin;
        std::string bankName;
        std::string bankCode;
        std::string bankAbbr;
        std::string prdId;
        std::string iconUrl;
        std::string cardType = "1";
        std::string viewInfo = "cellPhone"; // e.g. "expirationYear,CVV2,cellPhone"
        std::string dealURL;
        long long activity = 1;
        std::string firstLetter; // the letter the bank is filed under in the supported-bank list
        std::string transactionLimit; // yuan per payment, empty when unknown
        std::string dayLimit; // yuan per day, empty when unknown
    };
    struct Identity {
        std::string idNo;
        std::string name;
        std::string holderAlias; // empty: free
        long long accountCount = 0; // accounts the identity already serves
    };

    // A transfer product: its configuration and the flat fee of one transfer.
    struct TransferProduct {
        std::string prdId;
        std::string noticeTime;
        std::string everyAmountNotice;
        std::string everyAmountLimit;
        long long feeFen = 0;
    };

    // The cards and identities it does not keep are answered as the real-name role answers them, the
    // trade orders that are no card transfer as the credit-card repayment does.
    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);
    [[nodiscard]] static bool seedDemo(SandboxStore& store);

    [[nodiscard]] static bool addCardBin(SandboxStore& store, const CardBin& bin);
    [[nodiscard]] static bool addTransferProduct(SandboxStore& store, const TransferProduct& product);
    [[nodiscard]] static bool addIdentity(SandboxStore& store, const Identity& identity);
    // The account's fund account, kept by the fund role.
    [[nodiscard]] static bool setFundOpen(SandboxStore& store, const std::string& alias, bool open);
    static bool isFundOpen(SandboxStore& store, const std::string& alias);
    // The code the bank "sent" for a signing to this mobile, if any.
    static std::optional<std::string> latestCode(SandboxStore& store, const std::string& mobile);
    // The card-BIN row of a number's longest known prefix (6 to 10 digits), null when none.
    static platform::Value cardBinOf(SandboxStore& store, const std::string& cardNo);
    // The account's bound cards (the payment cashier's rows).
    static std::vector<platform::Value> boundCards(SandboxStore& store, const std::string& alias);
    // The card transfer orders the account created (a payment-cashier order each).
    static std::vector<platform::Value> cardTransferOrders(SandboxStore& store, const std::string& alias);

    static CardBin demoDebitBin(); // "621700", a debit card that asks for the reserved phone
    static CardBin demoCreditBin(); // "622588", a credit card that asks for expiry, CVV2 and phone
    static std::string demoDebitCardNo(); // 19 digits of the debit BIN
    static std::string demoCreditCardNo(); // 16 digits of the credit BIN
    static Identity freeIdentity();
    static Identity threeAccountsIdentity();
    static Identity heldIdentity(); // held by the second demo account "13900001111"
};

} // namespace sandbox
