#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/SandboxReply.h"

#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;
struct SandboxRequest;

// The back end's real-name operations over the shared store: the status query
// ("realAuthService/findAccountAuthInfo.do"), the identity check ("realAuthService/realAuth.do"), the
// complete user information ("user/completeUserInfoByFull.do"), the main account of an identity
// ("realAuthService/userRealAuth.do") and the quick-pay card check and signing
// ("quickpayService/quickpayBankCard.do": "quickpayCheckCardBin", "quickpaySignSendMsg",
// "quickpaySignSubmit").
//
// It reads and changes the login role's accounts (login_accounts: name, ID number, bound mobile, the
// authentication flag a login reports, the activation), the payment cashier's accounts and bound cards
// (payment_accounts, payment_cards) and the one SMS-code table (sms_codes, scene kSignScene). Its own
// tables add what those lack:
//   realname_accounts(alias PRIMARY KEY, auth_level ("00" | "01" | "02"), is_cert_validity_end,
//       is_exists_advanced, is_exists_uncheck_remain_apply, is_exists_apply, pay_salt, pay_hash);
//   realname_identities(id_no PRIMARY KEY, name, holder_alias, unverifiable, quick_bank, quick_abbr,
//       quick_type, quick_masked): the demo identities, free, held by an account or by a quick-pay card;
//   realname_card_bins(card_no PRIMARY KEY, bank_name, bank_abbr, card_type, template, reserved_phone,
//       expiry, cvv2): the demo cards, their field template ("expirationYear", "CVV2", "cellPhone",
//       comma-separated) and what the bank holds for them;
//   realname_checks(alias PRIMARY KEY, id_no): the identity each caller checked last;
//   realname_signings(quick_auth_id PRIMARY KEY, alias, card_no, sms_session_id, mobile, name, id_no,
//       created_at, used): the signings waiting for their code;
//   realname_relate_codes(validate_id PRIMARY KEY, alias, main_alias, mobile, created_at, used): the SMS
//       tickets of the association, the code itself in sms_codes (scene kRelateScene);
//   realname_relations(alias PRIMARY KEY, main_alias): accounts associated with a main account;
//   realname_uploads(file_id PRIMARY KEY, size, sha256, created_at): certificate photos received over
//       https by the multipart upload (kCertUploadPath, "sysName" "FTIS", part "uploadFile");
//   realname_applications(id PRIMARY KEY, alias, kind, cert_pics, validity_start, validity_end, status,
//       created_at): senior, appeal and keep-on-file applications; a pending one shows in the status
//       query (isExistsAdvanced, isExistsApply, isExistsUncheckRemainApply) and, for a senior one, in the
//       withdrawal's flag.
// A code counts for kCodeLifetime seconds on platform::Clock and once. Thread-safe (the store is).
class RealNameRole {
public:
    static constexpr const char* kTables = "realname";
    static constexpr const char* kSignScene = "quickpaySign";
    static constexpr const char* kStatusPath = "/ridozaze/realAuthService/findAccountAuthInfo.do";
    // The service agreement the identity page links to, a document of the static host.
    static constexpr const char* kAgreementPath = "/qavClientApp/accountDoc/RealNameConfirmcon.html";
    static constexpr const char* kAgreementTitle = "实名认证服务协议";
    static constexpr const char* kRealAuthPath = "/ridozaze/realAuthService/realAuth.do";
    static constexpr const char* kUserRealAuthPath = "/ridozaze/realAuthService/userRealAuth.do";
    static constexpr const char* kCompleteInfoPath = "/ridozaze/user/completeUserInfoByFull.do";
    static constexpr const char* kQuickPayPath = "/ridozaze/quickpayService/quickpayBankCard.do";
    static constexpr double kCodeLifetime = 600;
    static constexpr const char* kUploadAddressPath = "/ridozaze/realAuthService/getMiasUploadFileUrl.do";
    static constexpr const char* kSystemInfoPath = "/ridozaze/preview/querySystemInfo.do";
    static constexpr const char* kCertUploadPath = "/mias/ftis/uploadFile.do";
    static constexpr const char* kAdvancedPath = "/ridozaze/realAuthService/requestAdvancedRealAuth.do";
    static constexpr const char* kAppealPath = "/ridozaze/realAuthService/realAuthAppeal.do";
    static constexpr const char* kRemainPath = "/ridozaze/realAuthService/remainCertPic.do";

    struct Identity {
        std::string idNo;
        std::string name;
        std::string holderAlias; // empty: held by no account
        bool unverifiable = false;
        std::string quickBank; // a quick-pay card holds it, when not empty
        std::string quickAbbr;
        std::string quickType;
        std::string quickMasked;
    };
    struct CardBin {
        std::string cardNo;
        std::string bankName;
        std::string bankAbbr;
        std::string cardType = "1"; // "1" debit
        std::string templateKeys; // e.g. "cellPhone" or "expirationYear,CVV2,cellPhone"
        std::string reservedPhone;
        std::string expiry; // "MMYY" for a card that asks for it
        std::string cvv2;
    };

    RealNameRole(SandboxServer& server, BackendEnvelope& envelope);

    // Defines the tables and registers the handlers.
    void install();
    // The demo identities and cards and the real-name rows of the given accounts.
    [[nodiscard]] bool seedDemoData();

    [[nodiscard]] static bool setLevel(SandboxStore& store, const std::string& alias,
        const std::string& level, const std::string& certValidityEnd = {},
        const std::string& existsAdvanced = {}, const std::string& uncheckRemainApply = {},
        const std::string& existsApply = {});
    static std::string level(SandboxStore& store, const std::string& alias);
    [[nodiscard]] static bool addIdentity(SandboxStore& store, const Identity& identity);
    [[nodiscard]] static bool addCardBin(SandboxStore& store, const CardBin& card);
    static std::optional<std::string> latestCode(SandboxStore& store, const std::string& mobile);

    // The unverified, activated demo account that walks the real-name road; a not-activated one with a
    // bound phone and one without.
    static LoginRole::Account unverifiedAccount();
    static LoginRole::Account notActivatedAccount();
    static LoginRole::Account noPhoneAccount();
    // An activated account verified at the primary level, which can apply for senior verification;
    // its identity is primaryIdentity().
    static LoginRole::Account primaryAccount();
    static Identity primaryIdentity();
    // The free demo identity and the demo debit card (its bank sends the code to the reserved phone).
    static Identity freeIdentity();
    static CardBin demoCard();
    static CardBin creditCard();

    // The server's time the system-information operation answers ("yyyyMMddHHmmss"); empty: the
    // sandbox clock's, in Beijing time.
    void setSystemTime(std::string time);
    // The certificate photos kept, and the applications made with them.
    struct StoredUpload {
        std::string fileId;
        long long size = 0;
        std::string sha256; // lower-case hex
    };
    static std::optional<StoredUpload> upload(SandboxStore& store, const std::string& fileId);
    // {"kind" ("advanced" | "appeal" | "remain"), "certPics", "validityStart", "validityEnd", "status"}
    // of the account's latest application; null when there is none.
    static platform::Value latestApplication(SandboxStore& store, const std::string& alias);

    // The identities of the association road: held by the demo account (which has a bound phone), by
    // the account without a bound phone, and by an account two others are already associated with.
    static Identity heldByDemoIdentity();
    static Identity heldWithoutPhoneIdentity();
    static Identity heldByThreeIdentity();
    // The main account an account was associated with; empty when none.
    static std::string relatedMainAccount(SandboxStore& store, const std::string& alias);
    static constexpr const char* kRelateScene = "realAuthRelate";
    // Accounts one identity may verify, the holder included.
    static constexpr int kAccountsPerIdentity = 3;

    // What the role's operations share: the alias of a live session's caller (nothing answers the
    // session time-out), and their plain reply of a code and a message with `extra`'s keys beside them.
    static std::optional<std::string> callerAlias(
        const SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);
    static SandboxReply coded(const std::string& code, const std::string& message,
        platform::Value extra = platform::Value::dictionary());
    // This role's answers of the quick-pay card signing and the identity check, for the members and
    // identities it keeps: the card management owns those services and hands the others' here.
    static SandboxReply answerQuickPay(
        SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);
    static SandboxReply answerRealAuth(
        SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);

private:
    void installSenior();
    static SandboxReply userRealAuth(
        SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request);
    static SandboxReply relateSendSms(SandboxStore& store, const std::string& alias);
    static SandboxReply relateSubmit(
        SandboxStore& store, const std::string& alias, const platform::Value& fields);
    std::string systemTime() const;

    SandboxServer& server_;
    BackendEnvelope& envelope_;
    mutable std::mutex timeMutex_;
    std::string systemTime_;
};

} // namespace sandbox
