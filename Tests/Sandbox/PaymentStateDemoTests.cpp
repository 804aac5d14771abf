// The demo accounts of the payment server's account states, seeded on a whole back end: each signs in
// with its password, its payment side is in its state, and a second seeding (a later launch on the same
// home) leaves what the flows have changed since.
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/PaymentServer/PaymentStateDemo.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

using platform::Value;
using sandbox::LoginRole;
using sandbox::PaymentStateDemo;

namespace {

// Runs a whole back end per test: SetUp starts a server without HTTPS, installs the wallet back
// end on it and seeds the demo accounts once, so a test body starts with the accounts in their
// first state. The tests then read and change the payment tables directly through the server's
// store.
class PaymentStateDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep the folder apart from that of another test or of a
        // parallel run, so no test starts on accounts another one has changed.
        folder_ = std::filesystem::temp_directory_path()
            / ("sandbox-payment-states-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        sandbox::SandboxServer::Options options;
        options.https = false;
        server_ = std::make_unique<sandbox::SandboxServer>(options);
        std::string error;
        // A fatal failure here skips the test body, but TearDown still runs. It can, because
        // server_ is already set and resetting an empty backEnd_ does nothing.
        ASSERT_TRUE(server_->start(&error)) << error;
        backEnd_ = sandbox::WalletBackEnd::install(*server_, folder_.string(), &error);
        ASSERT_TRUE(backEnd_) << error;
        ASSERT_TRUE(PaymentStateDemo::seed(store(), backEnd_->login(), &error)) << error;
    }
    void TearDown() override
    {
        // A static call, so what it sets is not tied to the objects released below and has to be
        // put back by hand.
        sandbox::ChatRole::setDemoAgentReplies(false);
        // The back end was installed on the server, so it goes first, while the server still
        // exists.
        backEnd_.reset();
        server_->stop();
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // can't be deleted doesn't fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    sandbox::SandboxStore& store() { return server_->store(); }
    // The row comes back as a null Value when the alias has no payment account; the tests use this
    // to tell a missing account from one with empty columns.
    Value paymentRow(const std::string& alias)
    {
        return store().queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { alias });
    }

    std::filesystem::path folder_;
    std::unique_ptr<sandbox::SandboxServer> server_;
    // Declared after server_, so it is also destroyed before it if TearDown doesn't get that far.
    std::unique_ptr<sandbox::WalletBackEnd> backEnd_;
};

TEST_F(PaymentStateDemoTest, EachStateHasOneAccountThatSignsInAndPaysFromItsOwnState)
{
    struct Expected {
        const char* state;
        long long activated;
        long long firstSimplePwd;
        long long openPhonePwd;
        long long bindPhone;
        long long canBind;
        // Text in the table, unlike the integer flags above, so it is compared as a string Value.
        const char* aliasType;
        bool complexPassword;
    };
    // The last two rows expect the same columns; only the "@" in the login name, checked after the
    // loop, sets the email account apart.
    const std::vector<Expected> table = {
        { PaymentStateDemo::kNotActivated, 0, 1, 0, 1, 0, "2", false },
        { PaymentStateDemo::kNeverOfferedSixDigits, 1, 0, 0, 1, 0, "2", true },
        { PaymentStateDemo::kBindable, 1, 1, 1, 1, 1, "2", true },
        { PaymentStateDemo::kNoSecurityPhone, 0, 1, 0, 0, 0, "1", false },
        { PaymentStateDemo::kEmailLogin, 0, 1, 0, 0, 0, "1", false },
    };
    // The extra one is the state without a payment account, which has no row to compare: 5 + 1 =
    // 6. A new demo state fails here until it gets its own line in the table.
    ASSERT_EQ(PaymentStateDemo::accounts().size(), table.size() + 1);
    const auto unknown = PaymentStateDemo::accountInState(PaymentStateDemo::kNoPaymentAccount).login;
    EXPECT_TRUE(backEnd_->login().checkPassword(unknown.loginName, unknown.password));
    EXPECT_TRUE(paymentRow(unknown.loginName).isNull()) << "a wallet login the payment server does not know";
    std::set<std::string> names;
    for (const auto& expected : table) {
        SCOPED_TRACE(expected.state);
        const auto entry = PaymentStateDemo::accountInState(expected.state);
        // Stops the test, since a state that isn't found yields an empty login and the checks
        // below would say nothing about it.
        ASSERT_FALSE(entry.login.loginName.empty());
        names.insert(entry.login.loginName);
        EXPECT_FALSE(entry.road.empty());
        EXPECT_TRUE(backEnd_->login().checkPassword(entry.login.loginName, entry.login.password));
        const Value row = paymentRow(entry.login.loginName);
        ASSERT_FALSE(row.isNull());
        EXPECT_EQ(row["is_activate"].integerValue(), expected.activated);
        EXPECT_EQ(row["first_simple_pwd"].integerValue(), expected.firstSimplePwd);
        EXPECT_EQ(row["open_phone_pwd"].integerValue(), expected.openPhonePwd);
        EXPECT_EQ(row["bind_phone"].integerValue(), expected.bindPhone);
        EXPECT_EQ(row["can_bind_qav_user"].integerValue(), expected.canBind);
        EXPECT_EQ(row["alias_type"], Value(expected.aliasType));
        // A null column and an empty string both count as no complex password.
        EXPECT_EQ(row["complex_hash"].isString() && !row["complex_hash"].string().empty(),
            expected.complexPassword);
        if (!expected.bindPhone) {
            EXPECT_EQ(row["mobile"].isString() ? row["mobile"].string() : std::string(), "");
        }
    }
    // The set drops duplicates, so two states sharing a login name would leave fewer than 6 names.
    names.insert(unknown.loginName);
    EXPECT_EQ(names.size(), table.size() + 1) << "one account per state";
    EXPECT_NE(PaymentStateDemo::accountInState(PaymentStateDemo::kEmailLogin).login.loginName.find('@'),
        std::string::npos);
    EXPECT_TRUE(PaymentStateDemo::accountInState("no such state").login.loginName.empty());
    const Value demo = paymentRow(LoginRole::demoAccount().loginName);
    EXPECT_EQ(demo["is_activate"].integerValue(), 1) << "the demo user keeps its own state";
    EXPECT_EQ(demo["can_bind_qav_user"].integerValue(), 0);
}

TEST_F(PaymentStateDemoTest, ALaterSeedingKeepsWhatTheFlowsChanged)
{
    const auto notActivated = PaymentStateDemo::accountInState(PaymentStateDemo::kNotActivated).login;
    const auto bindable = PaymentStateDemo::accountInState(PaymentStateDemo::kBindable).login;
    // What activating and a payment do to the two accounts.
    ASSERT_TRUE(store().execute(
        "UPDATE payment_accounts SET is_activate = 1 WHERE alias = ?", { notActivated.loginName }));
    // Takes 100 fen off whatever was seeded, so the test needs no fixed starting balance; a
    // seeding that reset the row would show up as a balance 100 higher.
    ASSERT_TRUE(store().execute("UPDATE payment_accounts SET balance_fen = balance_fen - 100 WHERE alias = ?",
        { bindable.loginName }));
    const long long balance = paymentRow(bindable.loginName)["balance_fen"].integerValue();
    std::string error;
    // Same store and same login role as in SetUp, so this seeding meets the rows that already
    // exist.
    ASSERT_TRUE(PaymentStateDemo::seed(store(), backEnd_->login(), &error)) << error;
    EXPECT_EQ(paymentRow(notActivated.loginName)["is_activate"].integerValue(), 1);
    EXPECT_EQ(paymentRow(bindable.loginName)["balance_fen"].integerValue(), balance);
}

// The account without security phone leaves that state when its activation binds the phone its opener
// proved; an activation without a phone leaves it as it was.
TEST(PaymentStateFlows, ActivatingWithAProvenPhoneMakesItTheSecurityPhone)
{
    // The body runs once with a phone and once with an empty one. The store is new in both passes,
    // so the same alias and order id can be used again.
    for (const std::string phone : { "13933335555", "" }) {
        SCOPED_TRACE(phone.empty() ? "no phone" : phone);
        sandbox::SandboxStore store;
        sandbox::PaymentServer::defineTables(store);
        sandbox::PaymentCashier::Account account;
        account.alias = "paydemo04";
        account.activated = false;
        account.aliasType = "1";
        account.bindPhone = false;
        ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store, account));
        sandbox::PaymentCashier::Order order;
        order.payOrderId = "P1";
        order.alias = account.alias;
        order.totalFen = 1288;
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store, order));
        // Sets the status by SQL, so no payment has to be run before the activation.
        ASSERT_TRUE(store.execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = 'P1'"));
        const Value request = Value::dictionary({ { "payOrderId", "P1" }, { "payPwd", "Pay2026pwd" },
            { "phoneNo", phone }, { "province", "江苏" }, { "city", "南京" }, { "address", "中山路2号" },
            { "occupation", "餐饮/旅游" } });
        const Value reply = sandbox::PaymentCashier::answer(store,
            sandbox::PaymentPasswordReset::kCompleteUserInfoPath, request.toJSON(), "S1", account.alias);
        // A refused activation ends the whole test, including a pass still to come, and prints the
        // reply.
        ASSERT_EQ(reply["responseCode"], Value("0000")) << reply.toJSON();
        const Value row = store.queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { account.alias });
        EXPECT_EQ(row["is_activate"].integerValue(), 1);
        EXPECT_EQ(row["bind_phone"].integerValue(), phone.empty() ? 0 : 1);
        // An empty phone matches a null column as well as an empty one.
        EXPECT_EQ(row["mobile"].isString() ? row["mobile"].string() : std::string(), phone);
    }
}

} // namespace
