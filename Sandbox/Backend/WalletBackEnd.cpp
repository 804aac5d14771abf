#include "Sandbox/Backend/WalletBackEnd.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/Invite/InviteRole.h"
#include "Sandbox/Backend/Feedback/FeedbackRole.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Sandbox/Backend/CardManagement/BankCardRole.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Assets/AssetsGridDemo.h"
#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/HotPatch/HotPatchRole.h"
#include "Sandbox/Backend/DeviceLock/DeviceLockRole.h"
#include "Sandbox/Backend/Keys/SandboxKeys.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/Backend/PayPassword/AccountSettingsDemo.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/Csi/CsiRole.h"
#include "Sandbox/Backend/Csi/FrozenAccountDemo.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/Backend/Static/StaticResourceRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Sandbox/Backend/WebPages/ScanOrderPageRole.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdio>

namespace sandbox {

namespace {

// The demo account, once per store (the store may live in a folder that outlasts the run).
bool walletBackEndSeedDemo(SandboxServer& server, LoginRole& login, std::string* error)
{
    const auto demo = LoginRole::demoAccount();
    const auto row = server.store().queryRow(
        "SELECT COUNT(*) AS n FROM login_accounts WHERE alias = ?", { platform::Value(demo.loginName) });
    const auto paymentRow = server.store().queryRow(
        "SELECT COUNT(*) AS n FROM payment_accounts WHERE alias = ?", { platform::Value(demo.loginName) });
    if (row["n"].integerValue() > 0 && paymentRow["n"].integerValue() > 0)
        return true;
    std::string why;
    if (login.seedAccount(demo, &why))
        return true;
    if (error)
        *error = "the demo account was not stored: " + why;
    return false;
}

// The real-name demo accounts (an unverified activated one, a not-activated one with and one without a
// bound phone), identities and cards, once per store.
bool walletBackEndSeedRealName(
    SandboxServer& server, LoginRole& login, RealNameRole& realName, std::string* error)
{
    for (const auto& account : { RealNameRole::unverifiedAccount(), RealNameRole::notActivatedAccount(),
             RealNameRole::noPhoneAccount(), RealNameRole::primaryAccount() }) {
        const auto row = server.store().queryRow("SELECT COUNT(*) AS n FROM login_accounts WHERE alias = ?",
            { platform::Value(account.loginName) });
        if (row["n"].integerValue() > 0)
            continue;
        std::string why;
        if (!login.seedAccount(account, &why)
            || !RealNameRole::setLevel(
                server.store(), account.loginName, account.authFlag == "3" ? "01" : "00")) {
            if (error)
                *error = "the real-name demo account was not stored: " + why;
            return false;
        }
    }
    if (!RealNameRole::level(server.store(), LoginRole::demoAccount().loginName).empty())
        return true;
    if (realName.seedDemoData())
        return true;
    if (error)
        *error = "the real-name demo data was not stored";
    return false;
}

// The demo data a page only shows: the back end serves on without them, and says so once on stderr.
void walletBackEndReportSeed(bool stored, const char* what)
{
    if (!stored)
        std::fprintf(stderr, "sandbox back end: the %s demo data were not stored\n", what);
}

std::string walletBackEndText(const std::string& path)
{
    const auto bytes = platform::FileManager::contentsAtPath(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

} // namespace

WalletBackEnd::WalletBackEnd(SandboxServer& server, std::shared_ptr<const WalletKeyPair> loginKeys)
    : server_(server)
    , loginKeys_(std::move(loginKeys))
    , envelope_(std::make_unique<BackendEnvelope>())
{
}

WalletBackEnd::~WalletBackEnd() = default;

std::unique_ptr<WalletBackEnd> WalletBackEnd::install(
    SandboxServer& server, const std::string& folder, std::string* error)
{
    // Made at the first sign-in on a new home.
    auto loginKeys = WalletKeyPair::ensureWhenUsed(folder + "/" + SandboxKeys::kLoginKeyFolder);
    std::unique_ptr<WalletBackEnd> backEnd(new WalletBackEnd(server, loginKeys));
    backEnd->login_
        = std::make_unique<LoginRole>(server, *backEnd->envelope_, loginKeys, server.walletKeys());
    server.setInstaller("LoginRole");
    backEnd->login_->install();
    // Registration, the login-password reset and change, the user information and the avatars; it
    // serves the SMS scenes of those flows and passes the pay-password ones on.
    backEnd->registration_ = std::make_unique<RegisterRole>(server, *backEnd->envelope_, *backEnd->login_);
    server.setInstaller("RegisterRole");
    backEnd->registration_->install();
    server.setInstaller("SwitchesRole");
    SwitchesRole::install(server);
    walletBackEndReportSeed(SwitchesRole::seedDemo(server), "switch");
    server.setInstaller("WebPagesRole");
    WebPagesRole::install(server);
    server.setInstaller("ScanOrderPageRole");
    ScanOrderPageRole::install(server);
    server.setInstaller("HotPatchRole");
    HotPatchRole::install(server);
    server.setInstaller("DeviceLockRole");
    DeviceLockRole::install(server);
    server.setInstaller("CreditRepaymentRole");
    CreditRepaymentRole::install(server, *backEnd->envelope_);
    server.setInstaller("LifePayRole");
    LifePayRole::install(server, *backEnd->envelope_);
    server.setInstaller("MobileRechargeRole");
    MobileRechargeRole::install(server, *backEnd->envelope_);
    server.setInstaller("CampusCardRole");
    CampusCardRole::install(server, *backEnd->envelope_);
    server.setInstaller("RedPaperRole");
    RedPaperRole::install(server, *backEnd->envelope_);
    // The customer-service chat with its demo agent; it honours the home page's status switch.
    server.setInstaller("ChatRole");
    ChatRole::install(server, *backEnd->envelope_);
    walletBackEndReportSeed(ChatRole::seedDemo(server.store()), "chat");
    ChatRole::setDemoAgentReplies(true);
    server.setInstaller("PushMessageRole");
    PushMessageRole::install(server, *backEnd->envelope_);
    if (!walletBackEndSeedDemo(server, *backEnd->login_, error))
        return nullptr;
    // The account settings' demo accounts: six digits never opened, and an e-mail login without phone.
    if (!AccountSettingsDemo::seed(server.store(), *backEnd->login_, error))
        return nullptr;
    // The chat's account without customer number (its trust login gives it one).
    walletBackEndReportSeed(ChatRole::seedNoCustomerNumberAccount(server.store(), *backEnd->login_),
        "chat account without customer number");
    // The demo user's saved repayment cards and the utility companies, once per store.
    const std::string demoAlias = LoginRole::demoAccount().loginName;
    if (CreditRepaymentRole::cards(server.store(), demoAlias).empty())
        walletBackEndReportSeed(CreditRepaymentRole::seedDemo(server.store(), demoAlias), "repayment card");
    if (server.store().query("SELECT prefix FROM mobile_segments").empty())
        walletBackEndReportSeed(MobileRechargeRole::seedDemo(server.store(), demoAlias), "mobile top-up");
    if (server.store().query("SELECT city_code FROM campus_cities").empty()) {
        walletBackEndReportSeed(CampusCardRole::seedDemo(server.store()), "campus card");
        walletBackEndReportSeed(
            CampusCardRole::seedDemoHistory(server.store(), demoAlias, LoginRole::demoAccount().name),
            "campus card history");
    }
    // The other account of the demo tasks is the second demo account, which can sign in and pay.
    walletBackEndReportSeed(
        RedPaperRole::seedDemo(server.store(), demoAlias, BalanceTransferRole::secondDemoAccount().alias),
        "red packet");
    walletBackEndReportSeed(
        RedPaperRole::seedHallDemo(server.store(), BalanceTransferRole::secondDemoAccount().alias),
        "red packet hall");
    if (server.store().query("SELECT company_code FROM life_companies").empty())
        walletBackEndReportSeed(LifePayRole::seedDemo(server.store(), demoAlias), "utility payment");
    backEnd->realName_ = std::make_unique<RealNameRole>(server, *backEnd->envelope_);
    server.setInstaller("RealNameRole");
    backEnd->realName_->install();
    if (!walletBackEndSeedRealName(server, *backEnd->login_, *backEnd->realName_, error))
        return nullptr;
    // The frozen accounts' self-service appeal.
    backEnd->unfreezeSecret_ = platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(8), platform::DataEncoding::HexCase::Lower);
    server.setInstaller("CsiRole");
    CsiRole::install(server, backEnd->unfreezeSecret_);
    if (!FrozenAccountDemo::seed(server.store(), *backEnd->login_, error))
        return nullptr;
    // Recharges, transfers between the demo accounts and withdrawals, with their demo accounts and cards.
    server.setInstaller("BalanceTransferRole");
    BalanceTransferRole::install(server, *backEnd->envelope_, *backEnd->login_);
    // The balance page's figures, details and freezes, and the purse's withdrawal banks.
    server.setInstaller("BalanceHomeRole");
    BalanceHomeRole::install(server, *backEnd->envelope_);
    server.setInstaller("BillListRole");
    BillListRole::install(server, *backEnd->envelope_);
    if (!BalanceTransferRole::seedDemo(server.store(), *backEnd->login_, demoAlias)) {
        if (error)
            *error = "the transfer demo accounts were not stored";
        return nullptr;
    }
    // Adding quick-pay cards; the cards and identities it does not keep it answers as the real-name role.
    server.setInstaller("CardManagementRole");
    CardManagementRole::install(server, *backEnd->envelope_);
    if (!CardManagementRole::seedDemo(server.store())) {
        if (error)
            *error = "the card-BIN demo data were not stored";
        return nullptr;
    }
    // The card list, card removal and the withdrawal cards, after the roles whose shared path it passes on.
    server.setInstaller("BankCardRole");
    BankCardRole::install(server, *backEnd->envelope_, backEnd->login_->payPasswordRole());
    walletBackEndReportSeed(BankCardRole::seedDemo(server.store(), demoAlias), "bank card");
    // The card transfers' lives, records and both kinds of payee.
    server.setInstaller("CardTransferRole");
    CardTransferRole::install(server, *backEnd->envelope_);
    walletBackEndReportSeed(
        CardTransferRole::seedDemo(server.store(), demoAlias, BalanceTransferRole::secondDemoAccount().alias),
        "card transfer");
    // The money-market fund and the fund-backed loan, after the roles whose purse path they share.
    server.setInstaller("FundRole");
    FundRole::install(server, *backEnd->envelope_, *backEnd->login_);
    walletBackEndReportSeed(FundRole::seedDemo(server.store(), demoAlias), "fund");
    // The Mine tab's overview and analysis, read from the balance and fund tables.
    server.setInstaller("AssetsRole");
    AssetsRole::install(server, *backEnd->envelope_);
    walletBackEndReportSeed(AssetsRole::seedDemo(server.store(), demoAlias), "assets");
    // The account whose Mine tab is answered in the grid layout.
    if (!AssetsGridDemo::seed(server.store(), *backEnd->login_, error))
        return nullptr;
    // The payment code and the merchant orders taken against it.
    server.setInstaller("QRCodeRole");
    QRCodeRole::install(server, *backEnd->envelope_, *backEnd->login_);
    // The electronic coupons and the reward activities of paid orders, with the demo user's coupons.
    server.setInstaller("CouponRole");
    CouponRole::install(server, *backEnd->envelope_);
    server.setInstaller("FeedbackRole");
    FeedbackRole::install(server, *backEnd->envelope_);
    if (!CouponRole::seedDemo(server.store(), demoAlias)) {
        if (error)
            *error = "the coupon demo data were not stored";
        return nullptr;
    }
    // The invitation programme, the new-user area's welcome coupons and the registration gift.
    server.setInstaller("InviteRole");
    InviteRole::install(server, *backEnd->envelope_);
    if (!InviteRole::seedDemo(server.store(), demoAlias, LoginRole::demoAccount().custNo)) {
        if (error)
            *error = "the invitation demo data were not stored";
        return nullptr;
    }
    if (!ScanOrderPageRole::seedDemoOrder(server.store(), demoAlias)) {
        if (error)
            *error = "the scanned shop order of the demo was not stored";
        return nullptr;
    }
    // The launch's web-page package update finds one demo package.
    walletBackEndReportSeed(StaticResourceRole::seedDemoPackage(server.store(),
                                server.baseURL(HostRole::ContentHost, true) + "/h5/demo/index.html"),
        "web-page package");
    server.setInstaller("");
    // Two roles claiming one path would leave who answers it to the order above.
    if (const auto refused = server.refusedRegistrations(); !refused.empty()) {
        if (error)
            *error = "two roles claim " + refused.front();
        return nullptr;
    }
    return backEnd;
}

namespace {

std::string walletBackEndDescription(const SandboxServer& server, const std::string& walletPublicKey,
    const std::string& loginPublicKey, const std::string& paymentPublicKey)
{
    platform::Value::Dictionary hosts;
    for (HostRole role : kAllHostRoles)
        hosts.set(std::string(hostRoleName(role)), platform::Value(server.baseURL(role, true)));
    const platform::Value description = platform::Value::dictionary({
        { "hosts", platform::Value(std::move(hosts)) },
        { "caPEM", platform::Value(walletBackEndText(server.caFile())) },
        { "trustedHosts", platform::Value::array({ platform::Value("127.0.0.1") }) },
        { "loginPublicKey", platform::Value(loginPublicKey) },
        { "walletPublicKey", platform::Value(walletPublicKey) },
        { "paymentPublicKey", platform::Value(paymentPublicKey) },
        { "paymentBasePath", platform::Value(PaymentServer::kBasePath) },
        { "paymentSalt", platform::Value(PaymentServer::kSalt) },
    });
    return description.toJSON(true);
}

} // namespace

std::string WalletBackEnd::describe() const
{
    const auto walletKeys = server_.walletKeys();
    return walletBackEndDescription(server_, walletKeys ? walletKeys->publicKeyBase64() : std::string(),
        loginKeys_->publicKeyBase64(), PaymentServer::publicKeyBase64());
}

std::string WalletBackEnd::describeWithoutKeysMadeWhenUsed() const
{
    return describeWithoutKeysMadeWhenUsed(server_);
}

std::string WalletBackEnd::describeWithoutKeysMadeWhenUsed(const SandboxServer& server)
{
    return walletBackEndDescription(server, std::string(), std::string(), std::string());
}

} // namespace sandbox
