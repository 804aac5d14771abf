/*
 * Compares a back end with all its roles installed against servers that carry a single role, to
 * show that a handler does not depend on which other roles are present. The fixture starts the
 * whole back end on a store file in a temporary folder, and alone() opens the same file for a
 * second server and runs one installer from the role table. One test compares the registered keys
 * of both sides, the other sends the same request to both and compares the opened answers.
 * Handlers are fetched from the server and called directly, so a lone server is never started.
 */
#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Sandbox/Backend/Balance/BalanceHomeRole.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/CampusCard/CampusCardRole.h"
#include "Sandbox/Backend/CardManagement/BankCardRole.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/Backend/Csi/CsiRole.h"
#include "Sandbox/Backend/DeviceLock/DeviceLockRole.h"
#include "Sandbox/Backend/Feedback/FeedbackRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Backend/HotPatch/HotPatchRole.h"
#include "Sandbox/Backend/Invite/InviteRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/Backend/WebPages/ScanOrderPageRole.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/URL.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <unistd.h>

using namespace platform;
using namespace sandbox;

namespace {

using OwnershipKey
    = std::tuple<HostRole, std::string, std::string, std::string>; // role, method, path, service

// Text for failure messages; the service part is left out when the key has none, meaning the
// path's own handler.
std::string describeOwnership(const OwnershipKey& key)
{
    return std::string(hostRoleName(std::get<0>(key))) + " " + std::get<1>(key) + " " + std::get<2>(key)
        + (std::get<3>(key).empty() ? std::string() : " service " + std::get<3>(key));
}

// One role on a server of its own, with the objects its handlers call kept as long as the server.
struct LoneRole {
    // Makes only the server. The login role needs the server's wallet keys and the envelope, so
    // alone() adds it before any installer runs.
    explicit LoneRole(SandboxServer::Options options)
        : server(std::make_unique<SandboxServer>(std::move(options)))
    {
    }
    // The demo replies are a static setting that would outlive this server, so they are switched
    // off here. The body runs before the members are destroyed, so the server has stopped by the
    // time the roles its handlers call are gone.
    ~LoneRole()
    {
        ChatRole::setDemoAgentReplies(false);
        server->stop();
    }

    // Declared first because members are destroyed in reverse order: the roles below hold on to
    // the server and the envelope, and so must go before them.
    std::unique_ptr<SandboxServer> server;
    BackendEnvelope envelope;
    // Made for the roles that take it (the sessions, the pay passwords); installed only as LoginRole.
    std::unique_ptr<LoginRole> login;
    // Stays null unless the RegisterRole installer runs, as does the next one for RealNameRole.
    std::unique_ptr<RegisterRole> registration;
    std::unique_ptr<RealNameRole> realName;
};

using Installer = void (*)(LoneRole&);

// Every role of the whole back end, by the name it installs under there, and how it installs alone.
const std::pair<const char*, Installer> kOwnershipRoles[] = {
    { "LoginRole", [](LoneRole& r) { r.login->install(); } },
    { "RegisterRole",
        [](LoneRole& r) {
            // Kept in the LoneRole instead of in a local, which would end with the lambda while
            // the registered handlers remain.
            r.registration = std::make_unique<RegisterRole>(*r.server, r.envelope, *r.login);
            r.registration->install();
        } },
    { "SwitchesRole", [](LoneRole& r) { SwitchesRole::install(*r.server); } },
    { "WebPagesRole", [](LoneRole& r) { WebPagesRole::install(*r.server); } },
    { "ScanOrderPageRole", [](LoneRole& r) { ScanOrderPageRole::install(*r.server); } },
    { "HotPatchRole", [](LoneRole& r) { HotPatchRole::install(*r.server); } },
    { "DeviceLockRole", [](LoneRole& r) { DeviceLockRole::install(*r.server); } },
    { "CreditRepaymentRole", [](LoneRole& r) { CreditRepaymentRole::install(*r.server, r.envelope); } },
    { "LifePayRole", [](LoneRole& r) { LifePayRole::install(*r.server, r.envelope); } },
    { "MobileRechargeRole", [](LoneRole& r) { MobileRechargeRole::install(*r.server, r.envelope); } },
    { "CampusCardRole", [](LoneRole& r) { CampusCardRole::install(*r.server, r.envelope); } },
    { "RedPaperRole", [](LoneRole& r) { RedPaperRole::install(*r.server, r.envelope); } },
    { "ChatRole", [](LoneRole& r) { ChatRole::install(*r.server, r.envelope); } },
    { "PushMessageRole", [](LoneRole& r) { PushMessageRole::install(*r.server, r.envelope); } },
    { "RealNameRole",
        [](LoneRole& r) {
            r.realName = std::make_unique<RealNameRole>(*r.server, r.envelope);
            r.realName->install();
        } },
    { "CsiRole", [](LoneRole& r) { CsiRole::install(*r.server, "signing-secret"); } },
    { "BalanceTransferRole",
        [](LoneRole& r) { BalanceTransferRole::install(*r.server, r.envelope, *r.login); } },
    { "BalanceHomeRole", [](LoneRole& r) { BalanceHomeRole::install(*r.server, r.envelope); } },
    { "BillListRole", [](LoneRole& r) { BillListRole::install(*r.server, r.envelope); } },
    { "CardManagementRole", [](LoneRole& r) { CardManagementRole::install(*r.server, r.envelope); } },
    { "BankCardRole",
        [](LoneRole& r) { BankCardRole::install(*r.server, r.envelope, r.login->payPasswordRole()); } },
    { "CardTransferRole", [](LoneRole& r) { CardTransferRole::install(*r.server, r.envelope); } },
    { "FundRole", [](LoneRole& r) { FundRole::install(*r.server, r.envelope, *r.login); } },
    { "AssetsRole", [](LoneRole& r) { AssetsRole::install(*r.server, r.envelope); } },
    { "QRCodeRole", [](LoneRole& r) { QRCodeRole::install(*r.server, r.envelope, *r.login); } },
    { "CouponRole", [](LoneRole& r) { CouponRole::install(*r.server, r.envelope); } },
    { "FeedbackRole", [](LoneRole& r) { FeedbackRole::install(*r.server, r.envelope); } },
    { "InviteRole", [](LoneRole& r) { InviteRole::install(*r.server, r.envelope); } },
};

// One key for the whole file: the sign-in is given it, the lone envelope registers it, and
// requests are encrypted and answers opened with it.
constexpr const char* kOwnershipSessionKey = "ABCDEFGHIJKLMNOP";

// The whole back end on a store file that a lone role's server can open too, so both answer from the
// same rows.
class HandlerOwnershipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep runs side by side, and the tests of one run, out
        // of each other's store.
        folder_ = std::filesystem::temp_directory_path()
            / ("handler-ownership-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        server_ = std::make_unique<SandboxServer>(options());
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        backEnd_ = WalletBackEnd::install(*server_, folder_.string(), &error);
        ASSERT_TRUE(backEnd_) << error;
    }
    void TearDown() override
    {
        // Also runs when an assertion in SetUp failed, so the back end or the server may be
        // missing here. The back end is released while the server object still exists.
        ChatRole::setDemoAgentReplies(false);
        backEnd_.reset();
        if (server_)
            server_->stop();
        // With an error code the removal does not throw, so a leftover file cannot fail a test
        // that has passed.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Gives the same store path and certificate folder at every call within a test, which is what
    // puts a lone server on the back end's rows and keys.
    SandboxServer::Options options() const
    {
        SandboxServer::Options options;
        options.https = false;
        options.storePath = (folder_ / "store.sqlite").string();
        options.certificateFolder = folder_.string();
        return options;
    }

    // `installer` alone on a server of its own over the back end's store.
    std::unique_ptr<LoneRole> alone(const char* name, Installer installer)
    {
        auto lone = std::make_unique<LoneRole>(options());
        // Generated once per process and shared by the lone servers, since the table test builds
        // one for each role.
        static const auto loginKeys = WalletKeyPair::generate();
        // The wallet key is the back end's (kept in the shared folder), so sealed data opens alike.
        lone->login = std::make_unique<LoginRole>(
            *lone->server, lone->envelope, loginKeys, lone->server->walletKeys());
        // Registrations made from here until the name is cleared carry it as their owner. It is
        // set after the LoginRole is constructed, so only what the installer itself registers
        // counts as the role's.
        lone->server->setInstaller(name);
        installer(*lone);
        lone->server->setInstaller("");
        return lone;
    }

    std::filesystem::path folder_;
    std::unique_ptr<SandboxServer> server_;
    std::unique_ptr<WalletBackEnd> backEnd_;
};

// A role installed alone registers exactly the paths (and services) it answers in the whole back end:
// no role takes over another's path there, so which roles are installed never changes who answers.
TEST_F(HandlerOwnershipTest, EachRoleAloneRegistersExactlyWhatItAnswersInTheWholeBackEnd)
{
    // Who answers each key when all roles are installed; both directions below are checked against
    // this map.
    std::map<OwnershipKey, std::string> fullOwners;
    for (const auto& r : server_->registrations())
        fullOwners[{ r.role, r.method, r.path, r.service }] = r.owner;

    std::set<std::string> named;
    for (const auto& [name, installer] : kOwnershipRoles) {
        SCOPED_TRACE(name);
        named.insert(name);
        auto lone = alone(name, installer);
        // A refused registration would be absent from the list read next, so it is checked on its
        // own.
        EXPECT_TRUE(lone->server->refusedRegistrations().empty());
        std::set<OwnershipKey> aloneKeys;
        for (const auto& r : lone->server->registrations())
            if (r.owner == name)
                aloneKeys.insert({ r.role, r.method, r.path, r.service });
        // With an empty set the loop over the role's own keys would pass without checking
        // anything.
        EXPECT_FALSE(aloneKeys.empty()) << "the role registers nothing";
        std::set<OwnershipKey> fullKeys;
        for (const auto& [key, owner] : fullOwners)
            if (owner == name)
                fullKeys.insert(key);
        // First direction: a key registered alone must exist in the whole back end under the same
        // owner. If another role held it there, the role would answer it alone and lose it in
        // company.
        for (const auto& key : aloneKeys) {
            auto found = fullOwners.find(key);
            if (found == fullOwners.end()) {
                ADD_FAILURE() << describeOwnership(key)
                              << " is answered alone, by nobody in the whole back end";
            } else {
                EXPECT_EQ(found->second, name) << describeOwnership(key) << " is answered by another role";
            }
        }
        // Second direction: a key the role owns in the whole back end but not alone would mean its
        // registration depends on another role.
        for (const auto& key : fullKeys) {
            EXPECT_TRUE(aloneKeys.count(key))
                << describeOwnership(key) << " is answered only beside other roles";
        }
    }
    // Every role of the back end is in the table above.
    for (const auto& [key, owner] : fullOwners) {
        // An empty owner is accepted, as it belongs to a registration made while no installer was
        // named. Any other owner missing from the table would otherwise go untested.
        EXPECT_TRUE(owner.empty() || named.count(owner)) << owner << " is not in the table";
    }
}

// Base64 of `text` sealed with the wallet's public key, percent-encoded as the client sends it.
std::string ownershipSealed(const std::string& publicKeyBase64, const std::string& text)
{
    auto key = KVRSACryptor::publicKeyWithBase64(publicKeyBase64);
    EXPECT_TRUE(key);
    // The ASSERT macros return void and cannot be used in a function with a result, so a failure
    // is recorded and an empty string handed back.
    if (!key)
        return {};
    auto cipher = KVRSACryptor::encryptWithPublicKey(
        *key, KVRSACryptor::kPKCS1Padding, platform::dataFromString(text));
    EXPECT_TRUE(cipher);
    // Base64 can contain '+', '/' and '=', which have meanings of their own in a query.
    return cipher ? net::URL::percentEncode(DataEncoding::base64(*cipher)) : std::string();
}

// What a handler answers to one request, opened when it is encrypted with the session's key.
std::string ownershipAnswer(SandboxServer& server, const SandboxRequest& request)
{
    // A handler registered for the service goes first, and the path's own handler is the fallback.
    auto handler = server.handlerFor(request.role, request.method, request.path, request.field("service"));
    if (!handler)
        handler = server.handlerFor(request.role, request.method, request.path);
    if (!handler)
        return "no handler";
    const SandboxReply reply = handler(request);
    auto body = Value::fromJSON(reply.body);
    // Encrypted answers are compared as plain text; a body without this string field is compared
    // as it stands.
    if (body && (*body)["responseContent"].isString()) {
        auto plain = BackendEnvelope::decrypt((*body)["responseContent"].string(), kOwnershipSessionKey);
        // The status leads the text, so equal bodies with different statuses still differ. Content
        // that does not open is marked and shown raw.
        return std::to_string(reply.status) + " " + plain.value_or("(not opened) " + reply.body);
    }
    return std::to_string(reply.status) + " " + reply.body;
}

// Operations whose requests carry data of another role: the one handler answers them as the whole
// back end does when its role is installed alone, instead of something else when that role is not.
TEST_F(HandlerOwnershipTest, AnOperationAnsweredAloneAnswersAsInTheWholeBackEnd)
{
    const auto demo = LoginRole::demoAccount();
    const SandboxRequest signInRequest;
    // Called directly, so the test chooses the session key and can encrypt requests under it.
    auto signIn = backEnd_->login().signInReply(signInRequest, demo.loginName, kOwnershipSessionKey, false);
    ASSERT_TRUE(signIn);
    ASSERT_FALSE(signIn->setCookies.empty());
    const std::string& line = signIn->setCookies.front();
    // Takes the value between the first '=' and the first ';'. For "sid=abc; Path=/" these are at
    // 3 and 7, so three characters from position 4 give "abc".
    const std::string session = line.substr(line.find('=') + 1, line.find(';') - line.find('=') - 1);
    // An order number from the store itself, so the detail case asks for a row both servers can
    // find.
    const auto cardOrder = server_->store().queryRow(
        "SELECT out_order_no FROM card_transfer_orders WHERE alias = ? LIMIT 1", { demo.loginName });
    ASSERT_FALSE(cardOrder.isNull()) << "the demo has a card transfer";

    // The owner is a name from the role table, and that role alone must answer the path and
    // service. The fields are ignored when sealedPairs is set.
    struct Case {
        const char* what;
        const char* owner;
        const char* path;
        const char* service;
        Value fields;
        // Sealed with the wallet's RSA key as these pairs, instead of the session's envelope.
        const char* sealedPairs = nullptr;
    };
    // In the first three cases the path constant comes from another role's class than the owner;
    // the service name picks the owner's handler on that shared path.
    const Case cases[] = {
        { "a card of a bank without a card BIN row", "CardManagementRole", RealNameRole::kQuickPayPath,
            "quickpayCheckCardBin",
            Value::dictionary({ { "cardNo", "9990000000000000001" }, { "accountNo", "not-mine" } }) },
        { "an identity the cards do not know", "CardManagementRole", RealNameRole::kRealAuthPath, "realAuth",
            Value::dictionary({ { "idNo", "110101199001010011" }, { "name", "某人" },
                { "idType", "131000000010" }, { "accountNo", "not-mine" } }) },
        { "a trade order that is no card transfer", "CardManagementRole", CreditRepaymentRole::kTransferPath,
            "query_trade_order", Value::dictionary({ { "out_order_no", "R-none" }, { "partner", "QAV" } }) },
        { "the detail of a card transfer", "BillListRole", BillListRole::kCardDetailPath,
            "transferToCardDetail", Value::dictionary({ { "orderNo", cardOrder["out_order_no"] } }) },
        { "a code of a pay-password scene", "RegisterRole", RegisterRole::kSendSmsPath, "send_sms_code",
            Value(), "mobileNo=13000000009&sceneid=FTIS-M-005" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + ": " + c.what);
        Installer installer = nullptr;
        // Compared as strings, since comparing two char pointers would compare addresses.
        for (const auto& [name, install] : kOwnershipRoles)
            if (std::string(name) == c.owner)
                installer = install;
        ASSERT_TRUE(installer);
        auto lone = alone(c.owner, installer);
        // Nobody signed in on the lone server, so its envelope is told the session's key by hand;
        // the whole back end has it from the sign-in above.
        lone->envelope.registerSessionKey(session, kOwnershipSessionKey);
        // Sealed with the whole back end's public key, which the lone server can open because both
        // use the wallet key in the shared folder.
        auto data = c.sealedPairs ? std::optional<std::string>(
                        ownershipSealed(server_->walletKeys()->publicKeyBase64(), c.sealedPairs))
                                  : BackendEnvelope::encrypt(c.fields.toJSON(), kOwnershipSessionKey);
        ASSERT_TRUE(data);
        // Built once and sent to both servers, so a difference in the answers cannot come from the
        // request.
        SandboxRequest request;
        request.role = HostRole::BackEnd;
        request.method = "GET";
        request.path = c.path;
        request.queryFields = Value::dictionary({ { "service", c.service }, { "data", *data } });
        request.headers.set("Cookie", std::string(LoginRole::kSessionCookie) + "=" + session);
        const std::string whole = ownershipAnswer(*server_, request);
        EXPECT_EQ(ownershipAnswer(*lone->server, request), whole);
        // Two servers without a handler would give equal texts, so equality alone does not show
        // that anything answered.
        EXPECT_NE(whole, "no handler");
    }
}

} // namespace
