// What the payment server's cashier, the red-packet server and the utility payment answer when the store
// does not keep what an operation writes: each operation's own busy refusal, with nothing of the
// operation left behind, never a success the store does not hold.
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

// A namespace of its own: the test programs are built in unity files.
namespace paymentwritefailure {

using platform::Value;
using sandbox::BackendEnvelope;
using sandbox::HostRole;
using sandbox::PaymentCashier;
using sandbox::SandboxStore;

// The same number serves as login alias, as account alias and as the account's mobile number, so
// every seeded row below refers to one payer.
constexpr const char* kPayer = "13800001111";
constexpr const char* kSimplePassword = "135790";

// Every later write of `table` of this kind ("INSERT", "UPDATE", "DELETE") fails, as a full disk would.
void blockWrites(SandboxStore& store, const std::string& kind, const std::string& table)
{
    // RAISE(ABORT) undoes only the statement that hit it and leaves an open transaction open, so
    // earlier writes of the same operation survive unless the operation rolls them back itself.
    // The trigger fires per row: an UPDATE or DELETE that matches no row is not blocked, so a case
    // needs a row for its write to touch. The name, block_ then table then kind, is also what a
    // test uses to drop the trigger again.
    ASSERT_TRUE(store.execute("CREATE TEMP TRIGGER block_" + table + "_" + kind + " BEFORE " + kind + " ON "
        + table + " BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
}

// Reads the column named n, so every query handed in has to alias its result AS n, also when it
// reads a plain column or adds two counts.
long long countOf(SandboxStore& store, const std::string& sql)
{
    return store.queryRow(sql)["n"].integerValue();
}

// The cashier's operations on an order of the payer, answered from the store as the payment server
// hands them the opened request.
TEST(PaymentWriteFailureTest, CashierOperationsAnswerBusyWhenTheirWriteIsNotKept)
{
    // The password differs from kSimplePassword, so the payment is refused before any money moves
    // and the counted try is the write at stake. The amount equals the order's 4321 fen, which
    // leaves the password as the reason for the refusal.
    const Value wrongPassword = Value::dictionary({ { "payOrderId", "P1" }, { "simplePass", "1" },
        { "payPwd", PaymentCashier::simpleWireForm("000000") }, { "installment", "1" },
        { "payMode",
            Value::array({ Value::dictionary(
                { { "payTypeCode", PaymentCashier::kBalanceTypeCode }, { "payMoney", 4321LL } }) }) } });
    // The password is right here and the card is the seeded QA1, whose needsSms is set, so the
    // payment stops at the wait for a code and the order stays unpaid.
    const Value byCodeCard = Value::dictionary({ { "payOrderId", "P1" }, { "simplePass", "1" },
        { "payPwd", PaymentCashier::simpleWireForm(kSimplePassword) }, { "installment", "1" },
        { "payMode",
            Value::array({ Value::dictionary({ { "payTypeCode", PaymentCashier::kQuickPayTypeCode },
                { "quickAuthId", "QA1" }, { "payMoney", 4321LL } }) }) } });
    // This request carries the order's number inside authInfo, where the others have it at the top
    // level.
    const Value opening
        = Value::dictionary({ { "authInfo", Value::dictionary({ { "payOrderId", "P1" } }) } });

    // One row ties a request to the single kind of write that is broken for it, the code it
    // answers otherwise, and a query that shows whether anything of it stayed in the store.
    struct Case {
        const char* name;
        std::string path;
        Value request;
        const char* blockedKind;
        const char* blockedTable;
        // The code when nothing is blocked. It need not be a success: the wrong password answers
        // its own refusal, and a blocked count has to replace even that with 9999.
        const char* freeCode;
        // What the operation leaves in the store: its count when it is kept, and when it is not.
        const char* left;
        long long keptCount;
        // Not always zero: the recovery case deletes, so a kept operation leaves 0 rows and a
        // blocked one leaves the seeded row, 1.
        long long blockedCount;
        bool paidByNewAccount = false; // the order paid by an account that is not activated yet
    };
    // Two rows add two tables up to catch a half-kept operation. The card case counts the pending
    // payment and its code, 1 + 1 = 2, and blocking the first must leave 0, so no code may stay
    // behind alone. The profile case adds the profile row and the is_activate flag, 1 + 1 = 2, and
    // a refused profile must not leave the account activated.
    const Case cases[] = {
        { "a wrong password is counted", "pays/submitPays.do", wrongPassword, "UPDATE", "payment_accounts",
            PaymentCashier::kWrongPasswordCode, "SELECT wrong_tries AS n FROM payment_accounts", 1, 0 },
        { "a card that wants a code waits for it", "pays/submitPays.do", byCodeCard, "INSERT",
            "payment_pending", "0000",
            "SELECT (SELECT COUNT(*) FROM payment_pending) + (SELECT COUNT(*) FROM sms_codes) AS n", 2, 0 },
        { "a phone being bound is sent a code", PaymentCashier::kSendBindCodePath,
            Value::dictionary({ { "payOrderId", "P1" }, { "mobilenum", "13900002222" } }), "INSERT",
            "sms_codes", "0000", "SELECT COUNT(*) AS n FROM sms_codes", 1, 0 },
        { "the cashier keeps its session's order", sandbox::PaymentServer::cashierInitPaths().front(),
            opening, "INSERT", "payment_session_orders", "0000",
            "SELECT COUNT(*) AS n FROM payment_session_orders", 1, 0 },
        { "a new recovery forgets what an earlier one proved", sandbox::PaymentPasswordReset::kRulePath,
            Value::dictionary({ { "payOrderId", "P1" } }), "DELETE", "payment_pwd_resets", "0000",
            "SELECT COUNT(*) AS n FROM payment_pwd_resets", 0, 1 },
        { "a new account completes its profile", sandbox::PaymentPasswordReset::kCompleteUserInfoPath,
            Value::dictionary({ { "payOrderId", "P1" }, { "payPwd", "abc12345" }, { "province", "江苏" },
                { "city", "南京" }, { "address", "中山路1号" }, { "occupation", "工程师" } }),
            "INSERT", "payment_profiles", "0000",
            "SELECT (SELECT COUNT(*) FROM payment_profiles) + (SELECT is_activate FROM payment_accounts) AS "
            "n",
            2, 0, true },
    };
    // The unblocked round shows that each request works and reaches its write. Without it, a 9999
    // in the second round could come from a malformed request instead of the trigger.
    for (const bool blocked : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (blocked ? " (blocked)" : ""));
            // Built anew for each case, so neither rows nor triggers of the case before can
            // influence this one.
            SandboxStore store;
            sandbox::PaymentServer::defineTables(store);
            PaymentCashier::Account account;
            account.alias = kPayer;
            account.mobile = kPayer;
            account.balanceFen = 10000;
            account.simplePassword = kSimplePassword;
            PaymentCashier::Card card;
            card.quikAuthId = "QA1";
            card.bankName = "招商银行";
            card.tail = "1234";
            card.needsSms = true;
            account.cards.push_back(card);
            // The profile case starts from an account not yet activated, so the flag that its
            // query adds is 0 until the operation sets it.
            account.activated = !c.paidByNewAccount;
            ASSERT_TRUE(PaymentCashier::seedAccount(store, account));
            PaymentCashier::Order order;
            order.payOrderId = "P1";
            order.alias = kPayer;
            order.totalFen = 4321;
            ASSERT_TRUE(PaymentCashier::createOrder(store, order));
            // The status is set directly in the table instead of by a payment, so no other writes
            // of a payment appear in the counts.
            if (c.paidByNewAccount) {
                ASSERT_TRUE(
                    store.execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = 'P1'"));
            }
            // Seeded for every case but needed by the recovery one: its DELETE must find a row, or
            // the trigger would not fire and the blocked round would look like a success.
            ASSERT_TRUE(store.execute(
                "INSERT INTO payment_pwd_resets(alias, card_no, card_ok, verified) VALUES(?, '', 1, 1)",
                { kPayer }));
            // Comes after all seeding, since the seeding may write to the very table that is
            // blocked.
            if (blocked)
                blockWrites(store, c.blockedKind, c.blockedTable);

            const Value reply = PaymentCashier::answer(store, c.path, c.request.toJSON(), "S1", kPayer);
            // The reply is checked together with the count below: a busy code alone would not show
            // that the store was left as it was.
            EXPECT_EQ(reply["responseCode"], Value(blocked ? "9999" : c.freeCode)) << reply.toJSON();
            EXPECT_EQ(countOf(store, c.left), blocked ? c.blockedCount : c.keptCount);
            // No case pays the order, so its status has to be the seeded one in both rounds.
            EXPECT_EQ(PaymentCashier::orderStatus(store, "P1"), c.paidByNewAccount ? "paid" : "unpaid");
        }
    }
}

// The red-packet and utility-payment operations, called as their servers call them: a signed-in session
// with its envelope key.
class RoleWriteFailureTest : public ::testing::Test {
protected:
    static constexpr const char* kSession = "WS1";
    // Used on both sides: SetUp registers it for the session, and call() encrypts the request and
    // decrypts the reply with it. The two uses have to stay the same key.
    static constexpr const char* kKey = "0123456789ABCDEF";
    static constexpr const char* kAccountNo = "8800001111";

    void SetUp() override
    {
        // The roles put their handlers into a server that this fixture does not start. call()
        // fetches a handler and runs it directly, so no socket or certificate takes part.
        sandbox::RedPaperRole::install(server_, envelope_);
        sandbox::LifePayRole::install(server_, envelope_);
        // No login role is installed here, so the fixture defines the login tables itself. The
        // ended column defaults to 0, which lets seed() insert a session with two values.
        ASSERT_TRUE(store().defineTables("write-failure-login",
            "CREATE TABLE IF NOT EXISTS login_accounts(alias TEXT PRIMARY KEY NOT NULL, account_no TEXT);"
            "CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT "
            "NULL, ended INTEGER NOT NULL DEFAULT 0);"));
        envelope_.registerSessionKey(kSession, kKey);
    }

    SandboxStore& store() { return server_.store(); }

    void seed()
    {
        // The cases of a test share one server and so one store. Emptying it first keeps counts
        // such as COUNT(*) = 1 true for each case.
        store().reset();
        ASSERT_TRUE(store().execute("INSERT INTO login_accounts VALUES(?, ?)", { kPayer, kAccountNo }));
        ASSERT_TRUE(store().execute(
            "INSERT INTO login_sessions(session_id, alias) VALUES(?, ?)", { std::string(kSession), kPayer }));
        // No balance is given, and the tests expect 0 before a credit, so a balance of 150 or 300
        // later is the credited amount itself.
        PaymentCashier::Account account;
        account.alias = kPayer;
        ASSERT_TRUE(PaymentCashier::seedAccount(store(), account));
        ASSERT_TRUE(sandbox::LifePayRole::seedDemo(store(), ""));
    }

    // The reply's record: the plain JSON of the red-packet server, the opened envelope of the back end.
    Value call(HostRole role, const std::string& path, const std::string& service, const Value& fields)
    {
        // Builds by hand what the server would have parsed from the wire: the service name and
        // encrypted fields in the query, and the session in the cookie.
        sandbox::SandboxRequest request;
        request.method = "GET";
        request.path = path;
        request.queryFields.set("service", service);
        request.queryFields.set("data", BackendEnvelope::encrypt(fields.toJSON(), kKey).value_or(""));
        request.headers.set("Cookie", std::string("JSESSIONID=") + kSession);
        const auto handler = server_.handlerFor(role, "GET", path);
        EXPECT_TRUE(handler) << path;
        // The expectation above records the failure but does not end the function. Returning a
        // null value avoids calling an empty handler and makes the caller's check of the response
        // code fail as well.
        if (!handler)
            return Value();
        const auto body = Value::fromJSON(handler(request).body).value_or(Value());
        // The two servers answer in different forms. A string under responseContent marks an
        // envelope to decrypt; anything else, also a body that was not JSON and became null, is
        // returned as it is.
        if (!body["responseContent"].isString())
            return body;
        const auto opened = BackendEnvelope::decrypt(body["responseContent"].string(), kKey);
        return opened ? Value::fromJSON(*opened).value_or(Value()) : Value();
    }

    sandbox::SandboxServer server_;
    BackendEnvelope envelope_;
};

TEST_F(RoleWriteFailureTest, RedPacketAndUtilityOperationsAnswerBusyWhenTheirWriteIsNotKept)
{
    const std::string redPaper = sandbox::RedPaperRole::kBasePath;
    // There is no free code and no blocked count here, unlike the cashier's table: an unblocked
    // operation answers 0000 and a blocked one has to leave 0.
    struct Case {
        const char* name;
        HostRole role;
        std::string path;
        const char* service;
        const char* blockedKind;
        const char* blockedTable;
        const char* busyCode;
        const char* left;
        long long keptCount;
    };
    // Two rows count in another table than the one they block. Blocking the insert into bills must
    // leave no share with status 15, and blocking life_orders must leave no row in payment_orders,
    // so the steps of an operation are kept or dropped together.
    const Case cases[] = {
        { "a shown name is saved", HostRole::RedPaper, redPaper + "hbTaskSaloon/saveRealName.do",
            "save_real_name", "INSERT", "redpaper_show_names", "2009",
            "SELECT COUNT(*) AS n FROM redpaper_show_names", 1 },
        { "an opened share is credited", HostRole::RedPaper, redPaper + "hbTaskSaloon/grantHongbao.do",
            "grant_hongbao", "INSERT", "bills", "2009",
            "SELECT COUNT(*) AS n FROM redpaper_subtasks WHERE status = '15'", 1 },
        { "an order's state query counts down its hold", HostRole::RedPaper,
            redPaper + "hbTask/queryOrderInfoBySubTaskOrderNo.do", "query_order_info_by_no", "UPDATE",
            "redpaper_status_holds", "2009", "SELECT asked AS n FROM redpaper_status_holds", 1 },
        { "a bill's order is opened", HostRole::BackEnd,
            std::string(sandbox::LifePayRole::kBasePath) + "chargeCreateOrder.do", "chargeCreateOrder",
            "INSERT", "life_orders", "9999", "SELECT COUNT(*) AS n FROM payment_orders", 1 },
    };
    // The order of the rounds matters because the store is shared: the whole unblocked round runs
    // before the first trigger is created.
    for (const bool blocked : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (blocked ? " (blocked)" : ""));
            seed();
            sandbox::RedPaperRole::Task task;
            task.taskOrderNo = "HB1";
            task.promoter = "13900002222";
            task.secretCode = "246810";
            task.status = "111";
            ASSERT_TRUE(sandbox::RedPaperRole::seedTask(store(), task));
            sandbox::RedPaperRole::SubTask sub;
            sub.subTaskOrderNo = "SHB1";
            sub.taskOrderNo = task.taskOrderNo;
            sub.alias = kPayer;
            // In fen. It is the amount expected on the payer's balance once the share has been
            // credited.
            sub.getAmount = 150;
            ASSERT_TRUE(sandbox::RedPaperRole::seedSubTask(store(), sub));
            const auto bills = sandbox::LifePayRole::bills(store(), "NJSW");
            // Has to end the test when it fails, because the first bill's id is read just below.
            ASSERT_FALSE(bills.empty());
            // One set of fields covers all four services, so a row of the table needs no request
            // of its own.
            const Value fields = Value::dictionary(
                { { "showName", "N" }, { "userAlias", kPayer }, { "taskOrderNo", task.taskOrderNo },
                    { "subTaskOrderNo", sub.subTaskOrderNo }, { "partner", "PLM_IOS" },
                    { "buyerAccountNo", kAccountNo }, { "ext1", bills[0]["id"].description() },
                    { "chargeAccount", "1234567890" }, { "agencyChargeAmount", "4560" } });
            if (blocked)
                blockWrites(store(), c.blockedKind, c.blockedTable);

            const Value reply = call(c.role, c.path, c.service, fields);
            EXPECT_EQ(reply["responseCode"], Value(blocked ? c.busyCode : "0000")) << reply.toJSON();
            EXPECT_EQ(countOf(store(), c.left), blocked ? 0 : c.keptCount);
            // The conditional binds more loosely than &&, so 150 is expected only if all three
            // conditions hold: unblocked, red-packet role, and the grant service. Every other
            // combination expects 0, which also catches a credit that outlives a blocked bill.
            EXPECT_EQ(PaymentCashier::balanceFen(store(), kPayer),
                !blocked && c.role == HostRole::RedPaper && std::string(c.service) == "grant_hongbao" ? 150
                                                                                                      : 0);
        }
    }
}

// An expired people-count task refunds its shares and closes them in one step: shares the store does not
// close are not refunded either, so the next expiry pays each share back once.
TEST_F(RoleWriteFailureTest, AnExpiryThatIsNotKeptRefundsNothingAndTheNextRefundsOnce)
{
    seed();
    sandbox::RedPaperRole::Task task;
    task.taskOrderNo = "HB2";
    task.promoter = "13900002222";
    task.secretCode = "135246";
    // The refund for a share of this task. The share below sets no amount of its own, and one
    // share is seeded although the task is for five, so the right total is 300 and not 1500.
    task.singleAmount = 300;
    task.personNum = 5;
    task.createdAt = 1; // long before the last day
    ASSERT_TRUE(sandbox::RedPaperRole::seedTask(store(), task));
    sandbox::RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = "SHB2";
    sub.taskOrderNo = task.taskOrderNo;
    sub.alias = kPayer;
    ASSERT_TRUE(sandbox::RedPaperRole::seedSubTask(store(), sub));

    // Blocks the closing of the shares but not the credit to the account. If the two were separate
    // steps, the balance would already show 300 after the failed expiry.
    blockWrites(store(), "UPDATE", "redpaper_subtasks");
    EXPECT_FALSE(sandbox::RedPaperRole::expireTasks(store()));
    EXPECT_EQ(PaymentCashier::balanceFen(store(), kPayer), 0);
    // The task keeps its starting status as well, so the next expiry still finds it.
    EXPECT_EQ(sandbox::RedPaperRole::task(store(), "HB2")["status"], Value("101"));

    // The name has to match the one blockWrites() builds from table and kind.
    ASSERT_TRUE(store().execute("DROP TRIGGER block_redpaper_subtasks_UPDATE"));
    EXPECT_TRUE(sandbox::RedPaperRole::expireTasks(store()));
    // A second run after the successful one finds nothing left to refund and still reports
    // success. Were the share paid again, the balance below would be 600.
    EXPECT_TRUE(sandbox::RedPaperRole::expireTasks(store()));
    EXPECT_EQ(PaymentCashier::balanceFen(store(), kPayer), 300);
    EXPECT_EQ(sandbox::RedPaperRole::task(store(), "HB2")["status"], Value("114"));
}

} // namespace paymentwritefailure
