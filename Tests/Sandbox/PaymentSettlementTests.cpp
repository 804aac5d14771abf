// The payment server under submissions that race, over real HTTPS against the whole wallet back end: an
// order of each kind submitted eight times at once is paid once (one charge, one bill, one ledger row,
// the kind's own effect once), a member sees and pays only its own orders, and two thousand payments
// from sixteen clients leave a ledger that adds up.
#include "Tests/Sandbox/PaymentWireClient.h"
#include "Tests/Sandbox/SettlingOrders.h"

#include "Platform/Foundation/SecureRandom.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Sandbox/Store/SettleOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using paymentwire::PaymentWireClient;
using platform::Value;
using sandbox::LoginRole;
using sandbox::PaymentCashier;

// Opening the cashier on this path comes before a submission; the tests use it for each client
// that goes on to pay.
constexpr const char* kSettlementOpenPath = "showNewCashier/sdkShowNewCashierAndCouponsByPayOrderId.do";

// One server and one store serve all tests of the suite, so rows and balances carry over from test
// to test. That is why the tests use fresh ids and compare balances with a value read beforehand.
class PaymentSettlementTest : public ::testing::Test {
protected:
    // Runs once, before the first test. What it creates is held in static pointers that
    // TearDownTestSuite has to delete.
    static void SetUpTestSuite()
    {
        folder_ = new std::filesystem::path(
            std::filesystem::temp_directory_path() / ("payment-settlement-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*folder_);
        // A worker for each client that sends at once, so the submissions really run side by side.
        sandbox::SandboxServer::Options options;
        options.workerThreads = 16;
        server_ = new sandbox::SandboxServer(options);
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        // release() hands ownership to the static pointer. On failure it is null and `error` has
        // the text for the assertion below.
        backEnd_ = sandbox::WalletBackEnd::install(*server_, folder_->string(), &error).release();
        ASSERT_TRUE(backEnd_) << error;
    }
    static void TearDownTestSuite()
    {
        // The back end goes before the server it was installed on, and the folder is removed once
        // both are gone.
        delete backEnd_;
        server_->stop();
        delete server_;
        std::error_code ignored;
        std::filesystem::remove_all(*folder_, ignored);
        delete folder_;
    }

    static sandbox::SandboxStore& store() { return server_->store(); }
    static std::string payer() { return LoginRole::demoAccount().loginName; }
    static std::string payee() { return sandbox::BalanceTransferRole::secondDemoAccount().alias; }
    static std::string wire()
    {
        return PaymentCashier::simpleWireForm(LoginRole::demoAccount().simplePayPassword);
    }

    // Six random bytes become twelve hex digits, so fresh("PS") is "PS" and twelve digits. Ids do
    // not repeat between tests sharing the store.
    static std::string fresh(const std::string& prefix)
    {
        return prefix + platform::DataEncoding::hexString(platform::SecureRandom::bytes(6));
    }

    // A live wallet session of `alias`, as a sign-in leaves it.
    static std::string walletSession(const std::string& alias)
    {
        // Writes the session row straight into the store, so tests can act as any member without
        // the sign-in exchange.
        const std::string session = fresh("WS");
        EXPECT_TRUE(store().execute(
            "INSERT INTO login_sessions(session_id, alias, random_key, issued_at) VALUES(?, ?, ?, 0)",
            { session, alias, std::string("k") + session.substr(0, 15) }));
        return session;
    }

    // Talks HTTPS to the payment host and is given the server's own CA file to check its
    // certificate. An empty session gives a client that is not signed in.
    static std::unique_ptr<PaymentWireClient> client(const std::string& session)
    {
        return std::make_unique<PaymentWireClient>(
            server_->baseURL(sandbox::HostRole::PaymentServer, true), server_->caFile(), session);
    }

    static Value openDescription(const std::string& payOrderId)
    {
        return Value::dictionary({ { "authInfo", Value::dictionary({ { "payOrderId", payOrderId } }) },
            { "platformInfo", Value::dictionary({ { "appId", "A0001" }, { "sdkVersoin", "2.0" } }) } });
    }

    // The cashier's balance; loginBalance reads the second record of the same money in
    // login_accounts. The tests check both, as a payment has to move them together.
    static long long balance(const std::string& alias) { return PaymentCashier::balanceFen(store(), alias); }
    static long long loginBalance(const std::string& alias)
    {
        return store()
            .queryRow("SELECT balance_fen FROM login_accounts WHERE alias = ?", { alias })["balance_fen"]
            .integerValue();
    }
    // Takes a whole statement, which must name its result `n`.
    static long long count(const std::string& sql, const std::vector<Value>& parameters)
    {
        return store().queryRow(sql, parameters)["n"].integerValue();
    }

    // The code of a 2.0 or a legacy reply; "-" when the exchange failed.
    static std::string codeOf(const std::optional<Value>& reply)
    {
        // The order of the checks decides: a textual responseCode wins, then {"success": true}
        // counts as "0000", and a false success falls through to errorCode. "?" marks a reply that
        // has none of these.
        if (!reply)
            return "-";
        if ((*reply)["responseCode"].isString())
            return (*reply)["responseCode"].string();
        if ((*reply)["success"].isBool() && (*reply)["success"].boolValue())
            return "0000";
        return (*reply)["errorCode"].isString() ? (*reply)["errorCode"].string() : "?";
    }

    // `times` clients each open a session for the order, then all submit at the same moment.
    static std::vector<std::string> submitAtOnce(
        int times, const std::string& payOrderId, const std::string& path, const Value& submission)
    {
        // The clients share one wallet session, like one member paying from several places at
        // once.
        const std::string session = walletSession(payer());
        std::vector<std::unique_ptr<PaymentWireClient>> clients;
        for (int i = 0; i < times; ++i) {
            clients.push_back(client(session));
            // Opened one after another before the race, so that the submissions are the only
            // requests that compete.
            EXPECT_EQ(codeOf(clients.back()->open(kSettlementOpenPath, openDescription(payOrderId))), "0000");
        }
        // Sized in advance so that each thread writes to its own element without a lock; appending
        // from several threads would be a data race.
        std::vector<std::string> codes(static_cast<std::size_t>(times));
        // Holds each thread until `times` of them have arrived. The count must equal the number of
        // threads, or they wait for ever.
        std::barrier start(times);
        std::vector<std::thread> threads;
        // `i` is captured by value because the loop goes on changing it while the threads run; the
        // rest is captured by reference and outlives the join below.
        for (int i = 0; i < times; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                codes[static_cast<std::size_t>(i)]
                    = codeOf(clients[static_cast<std::size_t>(i)]->call(path, submission));
            });
        // The codes may be read, and the barrier and clients destroyed, only after the last thread
        // has ended.
        for (auto& thread : threads)
            thread.join();
        return codes;
    }

    // Null until SetUpTestSuite fills them; static because googletest makes a new fixture object
    // for each test.
    static inline sandbox::SandboxServer* server_ = nullptr;
    static inline sandbox::WalletBackEnd* backEnd_ = nullptr;
    static inline std::filesystem::path* folder_ = nullptr;
};

// Describes one kind of order for the race: where it is submitted, how it is paid and what belongs
// to it beyond the cashier's own rows. Both functions may be empty.
struct SettlementKind {
    const char* name;
    std::string kind;
    std::string path; // the submission's path
    bool byCard; // a recharge is paid from the card: the balance is no method for it
    // The kind's own records beside the cashier order, made before it is paid.
    std::function<void(sandbox::SandboxStore&, const std::string& payOrderId, long long fen)> prepare;
    // The kind's own effect, checked after the payments: once, not once per submission.
    std::function<void(sandbox::SandboxStore&, const std::string& payOrderId, long long fen)> settledOnce;
};

// For each kind an order is created, submitted by eight clients together and then checked from all
// sides: reply codes, order state, both of the payer's balances, the payee, the bill, the ledger
// and the kind's own row.
TEST_F(PaymentSettlementTest, AnOrderOfEachKindSubmittedEightTimesAtOnceIsPaidOnce)
{
    // The merchant order appears twice, once for each form of submission. Kinds without functions
    // are checked on the cashier's side only.
    const std::vector<SettlementKind> kinds = {
        { "merchant order, legacy submission", "merchant", PaymentCashier::kLegacySubmitPath, false, nullptr,
            nullptr },
        { "merchant order", "merchant", "pays/submitPays.do", false, nullptr, nullptr },
        { "transfer", sandbox::BalanceTransferRole::kTransferKind, PaymentCashier::kTransSubmitPath, false,
            [](sandbox::SandboxStore& s, const std::string& id, long long fen) {
                settlingorders::seedTransfer(s, id, fen, payer(), payee());
            },
            [](sandbox::SandboxStore& s, const std::string& id, long long) {
                // Reads the transfer's own row, which has to follow the cashier order into the
                // paid state.
                EXPECT_EQ(
                    s.queryRow("SELECT status FROM transfer_orders WHERE pay_order_id = ?", { id })["status"],
                    Value("paid"));
            } },
        { "recharge", PaymentCashier::kRechargeKind, "pays/submitPays.do", true, nullptr, nullptr },
        { "red-packet payment", sandbox::RedPaperRole::kOrderKind, "pays/submitPays.do", false,
            [](sandbox::SandboxStore& s, const std::string& id, long long fen) {
                settlingorders::seedRedPacketJoin(s, id, fen, payer(), payee());
            },
            [](sandbox::SandboxStore& s, const std::string& id, long long) {
                EXPECT_EQ(s.queryRow("SELECT status FROM redpaper_subtasks WHERE pay_order_id = ?",
                              { id })["status"],
                    Value("11"));
            } },
        { "credit-card repayment", "repayment", "pays/submitPays.do", false, nullptr, nullptr },
        { "mobile top-up", "mobile", "pays/submitPays.do", false, nullptr, nullptr },
        { "campus-card top-up", "campus", "pays/submitPays.do", false, nullptr, nullptr },
        { "utility payment", "lifepay", "pays/submitPays.do", false, nullptr, nullptr },
    };
    const long long fen = 100;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string id = fresh("PS");
        PaymentCashier::Order order;
        order.payOrderId = id;
        order.merchantOrderId = "M" + id;
        order.kind = kind.kind;
        order.alias = payer();
        order.title = kind.name;
        order.totalFen = fen;
        if (kind.kind == sandbox::BalanceTransferRole::kTransferKind)
            order.payee = payee();
        // The cashier order exists before `prepare` adds the rows that refer to its id.
        ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
        if (kind.prepare)
            kind.prepare(store(), id, fen);

        Value submission;
        // The legacy form names the method as plain text in payMode; the other form sends a list
        // of parts, each with its type and amount.
        if (kind.path == PaymentCashier::kLegacySubmitPath) {
            submission = Value::dictionary(
                { { "payOrderId", id }, { "payMode", "BalancePay" }, { "payPwd", wire() } });
        } else {
            Value part = Value::dictionary(
                { { "payTypeCode",
                      kind.byCard ? PaymentCashier::kQuickPayTypeCode : PaymentCashier::kBalanceTypeCode },
                    { "payMoney", Value(fen) } });
            if (kind.byCard)
                part.set("quickAuthId", "QA" + LoginRole::demoAccount().cardTail);
            submission = Value::dictionary({ { "payOrderId", id }, { "simplePass", "1" },
                { "payPwd", wire() }, { "installment", "1" }, { "payMode", Value::array({ part }) } });
        }
        // Read after the preparation and before the race, so the differences are the work of the
        // eight submissions.
        const long long payerBefore = balance(payer());
        const long long payerLoginBefore = loginBalance(payer());
        const long long payeeBefore = balance(payee());

        const auto codes = submitAtOnce(8, id, kind.path, submission);

        // Which client wins is left open, so the codes are counted and not compared by position:
        // one "0000" and seven "already paid" make up the eight.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), "0000"), 1) << ::testing::PrintToString(codes);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), PaymentCashier::kPaidOrderCode), 7)
            << "the later submissions answer the paid state";
        EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "paid");
        // The recharge raises the balance by 100, the other kinds lower it by 100.
        const long long payerDelta = kind.byCard ? fen : -fen;
        EXPECT_EQ(balance(payer()) - payerBefore, payerDelta);
        EXPECT_EQ(loginBalance(payer()) - payerLoginBefore, payerDelta) << "the back end's balance follows";
        const bool transfer = kind.kind == sandbox::BalanceTransferRole::kTransferKind;
        // Only the transfer moves money to the second account. The red-packet case names that
        // account too, but its balance must stay the same.
        EXPECT_EQ(balance(payee()) - payeeBefore, transfer ? fen : 0);
        EXPECT_EQ(
            count("SELECT COUNT(*) AS n FROM bills WHERE alias = ? AND pay_order_id = ?", { payer(), id }),
            1);
        // A second ledger row would show a double booking even if the balances happened to look
        // right.
        EXPECT_EQ(count("SELECT COUNT(*) AS n FROM balance_ledger WHERE alias = ? AND order_no = ?",
                      { payer(), id }),
            1);
        if (kind.settledOnce)
            kind.settledOnce(store(), id, fen);
    }
}

// Runs the debit by itself, without the payment server, from eight threads that share the store.
TEST_F(PaymentSettlementTest, DebitsRacingForOneBalanceNeverTakeMoreThanItHolds)
{
    // Eight debits sent together against a balance that covers three: the check sits where the balance
    // is lowered, so three go through and none overdraws (the withdrawals lower the balance this way).
    const std::string alias = payer();
    const long long start = balance(alias);
    const long long startLogin = loginBalance(alias);
    ASSERT_GT(start, 3);
    // With a balance of 1000 each debit is 333: three take 999, and the 1 that is left does not
    // cover a fourth.
    const long long each = start / 3;
    std::atomic<int> done { 0 };
    // Must match the eight threads started below.
    std::barrier together(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            together.arrive_and_wait();
            // The debit's result is the transaction's result, so a debit that is refused counts as
            // a transaction that did not go through and `done` stays as it is.
            if (store().transaction([&](sandbox::SandboxStore& s) {
                    return sandbox::SettleOnce::debitWallet(s, alias, each);
                }))
                ++done;
        });
    for (auto& thread : threads)
        thread.join();
    // The count and both balances are compared: a debit that reported success without lowering the
    // balance, or lowered one of the two records, would show.
    EXPECT_EQ(done.load(), 3);
    EXPECT_EQ(balance(alias), start - 3 * each);
    EXPECT_EQ(loginBalance(alias), startLogin - 3 * each);
    // The balance back for the other tests of the suite.
    ASSERT_TRUE(store().execute(
        "UPDATE payment_accounts SET balance_fen = ? WHERE alias = ?", { Value(start), alias }));
    // Restored along with the cashier's balance, because the other tests expect the two records to
    // move by the same amount.
    ASSERT_TRUE(store().execute(
        "UPDATE login_accounts SET balance_fen = ? WHERE alias = ?", { Value(startLogin), alias }));
}

// Walks one record through a refused, a successful and a repeated settlement, with a table of its
// own so that no payment code is involved.
TEST_F(PaymentSettlementTest, AClaimThatFindsTheRecordSettledMovesNothing)
{
    ASSERT_TRUE(store().defineTables("test.settle-once",
        "CREATE TABLE IF NOT EXISTS settle_once_records(id TEXT PRIMARY KEY, state TEXT, moved INTEGER);"));
    ASSERT_TRUE(store().execute("INSERT INTO settle_once_records VALUES('R1', 'open', 0)"));
    // The state in the WHERE is what makes the claim work once: after the first success the row is
    // 'done' and the same statement matches nothing.
    const char* claim = "UPDATE settle_once_records SET state = 'done' WHERE id = ? AND state = 'open'";
    // Always adds to R1, whatever id was claimed, so a move that ran for another claim would also
    // show in the final count.
    auto move = [](sandbox::SandboxStore& s) {
        return s.execute("UPDATE settle_once_records SET moved = moved + 1 WHERE id = 'R1'");
    };
    // A settlement that refuses leaves the record open for the next submission.
    EXPECT_EQ(
        sandbox::SettleOnce::run(store(), claim, { "R1" }, [](sandbox::SandboxStore&) { return false; }),
        sandbox::SettleOnce::Outcome::Refused);
    // The claim had already set 'done' when the settlement refused; finding 'open' shows that both
    // were undone together.
    EXPECT_EQ(store().queryRow("SELECT state FROM settle_once_records")["state"], Value("open"));
    EXPECT_EQ(
        sandbox::SettleOnce::run(store(), claim, { "R1" }, move), sandbox::SettleOnce::Outcome::Settled);
    EXPECT_EQ(sandbox::SettleOnce::run(store(), claim, { "R1" }, move),
        sandbox::SettleOnce::Outcome::AlreadySettled);
    // An id without a record gets the same outcome as a settled one, as the claim matches no row
    // in either case.
    EXPECT_EQ(sandbox::SettleOnce::run(store(), claim, { "unknown" }, move),
        sandbox::SettleOnce::Outcome::AlreadySettled);
    // Of the three runs given `move`, one carried it out.
    EXPECT_EQ(store().queryRow("SELECT moved FROM settle_once_records")["moved"], Value(1LL));
}

// What a member who is not the order's owner, or nobody, gets from the cashier's operations on it.
TEST_F(PaymentSettlementTest, TheCashierShowsAndPaysAnOrderOnlyToItsOwner)
{
    const std::string id = fresh("PO");
    PaymentCashier::Order order;
    order.payOrderId = id;
    order.merchantOrderId = "M" + id;
    order.alias = payer();
    order.title = "别人的订单";
    order.totalFen = 300;
    ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
    const auto owner = LoginRole::demoAccount();
    // Kept for the check that nothing was paid, and also one of the texts that a stranger's reply
    // must not contain.
    const long long before = balance(owner.loginName);
    // The owner's details that are searched for in each refused reply.
    const std::vector<std::string> secrets = { owner.accountNo, owner.custNo, owner.memberId, owner.cardTail,
        owner.cardBank, std::to_string(before) };
    // A complete payment with the owner's pay password. The owner pays with this same value at the
    // end, so its refusal for the others comes down to who is asking.
    const Value payment = Value::dictionary(
        { { "payOrderId", id }, { "simplePass", "1" }, { "payPwd", wire() }, { "installment", "1" },
            { "payMode",
                Value::array({ Value::dictionary({ { "payTypeCode", PaymentCashier::kBalanceTypeCode },
                    { "payMoney", Value(300LL) } }) }) } });
    // Null parameters mark an operation that itself opens the cashier on the order; the others are
    // called on a session that is already open.
    struct Operation {
        std::string path;
        Value parameters;
    };
    std::vector<Operation> operations;
    for (const auto& path : sandbox::PaymentServer::cashierInitPaths())
        operations.push_back({ path, Value() });
    operations.push_back({ PaymentCashier::kTransCashierPath, Value() });
    for (const char* path :
        { "pays/submitPays.do", PaymentCashier::kTransSubmitPath, "pays/validateSmsAndPays.do",
            "sdkSendSms/sendSms.do", "creditPay/queryCreditInfo.do", "sdkResetPwd/getValidateRule.do",
            "coupons/queryOfflineCoupon.do", PaymentCashier::kLegacyInstalmentPath,
            PaymentCashier::kCompleteUserInfoPath, PaymentCashier::kLegacySendSmsPath })
        operations.push_back({ path, payment });
    // Listed apart because the legacy submission has its own form, with payMode as text.
    operations.push_back({ PaymentCashier::kLegacySubmitPath,
        Value::dictionary({ { "payOrderId", id }, { "payMode", "BalancePay" }, { "payPwd", wire() } }) });

    struct Caller {
        const char* name;
        std::string session;
        std::string code;
    };
    // A signed-in stranger is told the order is unknown, so the reply does not reveal that it
    // exists. The empty session stands for nobody and gets a different code.
    const std::vector<Caller> callers = {
        { "another member", walletSession(payee()), PaymentCashier::kUnknownOrderCode },
        { "nobody signed in", "", "0405" },
    };
    for (const auto& caller : callers) {
        for (const auto& operation : operations) {
            SCOPED_TRACE(std::string(caller.name) + " " + operation.path);
            // A new client for each operation, so that nothing opened by the one before can
            // influence the reply.
            auto sender = client(caller.session);
            std::optional<Value> reply;
            if (operation.parameters.isNull()) {
                reply = sender->open(operation.path, openDescription(id));
            } else {
                // The session is opened on an order of the caller's own (none for nobody): the order of
                // the operation is named in its parameters.
                (void)sender->open(kSettlementOpenPath, openDescription("no-such-order"));
                reply = sender->call(operation.path, operation.parameters);
            }
            // An ASSERT, because the reply is dereferenced below.
            ASSERT_TRUE(reply);
            EXPECT_EQ(codeOf(reply), caller.code);
            // The whole reply is searched as text, so a detail is found in whatever field it turns
            // up.
            const std::string text = reply->toJSON();
            for (const auto& secret : secrets)
                EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
        }
    }
    // Checked after all the attempts: none of them, submissions included, paid the order or
    // touched the balance.
    EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "unpaid");
    EXPECT_EQ(balance(owner.loginName), before);

    // The owner's own session sees the order and pays it.
    auto own = client(walletSession(payer()));
    auto opened = own->open(kSettlementOpenPath, openDescription(id));
    ASSERT_EQ(codeOf(opened), "0000");
    // The owner's reply does contain the account number, which shows that looking for it in the
    // refused replies is a meaningful test.
    EXPECT_NE(opened->toJSON().find(owner.accountNo), std::string::npos);
    EXPECT_EQ(codeOf(own->call("pays/submitPays.do", payment)), "0000");
    EXPECT_EQ(balance(owner.loginName), before - 300);
}

// Prepares all orders first, then lets sixteen clients pay their own share at the same time, and
// finally compares the store's sums with those added up while preparing.
TEST_F(PaymentSettlementTest, TwoThousandPaymentsFromSixteenClientsLeaveALedgerThatAddsUp)
{
    constexpr int kClients = 16;
    // 16 clients with 125 orders each make the two thousand.
    constexpr int kEach = 125;
    const long long payerBefore = balance(payer());
    const long long payerLoginBefore = loginBalance(payer());
    const long long payeeBefore = balance(payee());
    // Every other payment is a transfer to the second account; the amounts vary so that a payment
    // counted twice or lost shows in the sums.
    std::vector<std::vector<std::string>> orders(kClients);
    long long total = 0;
    long long transferred = 0;
    // Starts each order id of this run, so the LIKE queries at the end leave out rows of other
    // tests in the shared store.
    const std::string batch = fresh("B");
    for (int c = 0; c < kClients; ++c)
        for (int i = 0; i < kEach; ++i) {
            PaymentCashier::Order order;
            order.payOrderId = batch + "-" + std::to_string(c) + "-" + std::to_string(i);
            order.merchantOrderId = "M" + order.payOrderId;
            order.alias = payer();
            // Amounts go round from 1 to 7. Client 3, order 17 has 3 * 125 + 17 = 392, which 7
            // divides, so it costs 1. Over all 2000 orders the total is 285 * 28 + 15 = 7995.
            order.totalFen = 1 + (c * kEach + i) % 7;
            const bool transfer = i % 2 == 1;
            if (transfer) {
                order.kind = sandbox::BalanceTransferRole::kTransferKind;
                order.payee = payee();
                // A transfer needs its own row beside the cashier order, with the same pay order
                // id and amount.
                ASSERT_TRUE(store().execute(
                    "INSERT INTO transfer_orders VALUES(?,?,?,?,?,'','','unpaid',0,NULL)",
                    { "TO" + order.payOrderId, order.payOrderId, payer(), payee(), Value(order.totalFen) }));
                transferred += order.totalFen;
            }
            ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
            total += order.totalFen;
            orders[static_cast<std::size_t>(c)].push_back(order.payOrderId);
        }
    // Without enough money some payments would rightly be refused, and the counts below would say
    // nothing about the race.
    ASSERT_GE(payerBefore, total);

    // Atomic, since sixteen threads add to them.
    std::atomic<int> paid { 0 };
    std::atomic<int> failed { 0 };
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c)
        threads.emplace_back([&, c] {
            // Each thread signs in with a session of its own and keeps one client for all its
            // payments.
            auto sender = client(walletSession(payer()));
            const auto& mine = orders[static_cast<std::size_t>(c)];
            // The cashier is opened once, on the first order; the other 124 are paid through the
            // same open session.
            if (codeOf(sender->open(kSettlementOpenPath, openDescription(mine.front()))) != "0000") {
                // Counts the whole share as failed, so that paid and failed still add up to the
                // number of orders.
                failed += kEach;
                return;
            }
            for (const auto& id : mine) {
                // The amount is read back from the store, which therefore serves these reads while
                // other threads are paying.
                const Value order
                    = store().queryRow("SELECT total_fen FROM payment_orders WHERE pay_order_id = ?", { id });
                const Value submission = Value::dictionary({ { "payOrderId", id }, { "simplePass", "1" },
                    { "payPwd", wire() }, { "installment", "1" },
                    { "payMode",
                        Value::array(
                            { Value::dictionary({ { "payTypeCode", PaymentCashier::kBalanceTypeCode },
                                { "payMoney", order["total_fen"] } }) }) } });
                if (codeOf(sender->call("pays/submitPays.do", submission)) == "0000")
                    ++paid;
                else
                    ++failed;
            }
        });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(paid.load(), kClients * kEach);
    EXPECT_EQ(failed.load(), 0);
    // Exact equality catches both a payment counted twice and one that was lost.
    EXPECT_EQ(payerBefore - balance(payer()), total);
    EXPECT_EQ(payerLoginBefore - loginBalance(payer()), total);
    EXPECT_EQ(balance(payee()) - payeeBefore, transferred);
    // Count and sum are both needed: a missing bill and a doubled one would leave the count right,
    // but with varied amounts the sum would usually be off.
    const Value bills = store().queryRow(
        "SELECT COUNT(*) AS n, SUM(amount_fen) AS fen FROM bills WHERE alias = ? AND pay_order_id LIKE ?",
        { payer(), batch + "-%" });
    EXPECT_EQ(bills["n"].integerValue(), kClients * kEach);
    EXPECT_EQ(bills["fen"].integerValue(), total);
    // Multiplying by the direction gives signed amounts. The payer's entries are all debits, so
    // they must add up to minus the total. Filtering by alias keeps entries of the payee out.
    const Value ledger = store().queryRow("SELECT COUNT(*) AS n, SUM(amount_fen * direction) AS fen FROM "
                                          "balance_ledger WHERE alias = ? AND order_no LIKE ?",
        { payer(), batch + "-%" });
    EXPECT_EQ(ledger["n"].integerValue(), kClients * kEach);
    EXPECT_EQ(ledger["fen"].integerValue(), -total);
    // Last, the orders themselves: each one of the batch has to stand as paid.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM payment_orders WHERE pay_order_id LIKE ? AND status = 'paid'",
                  { batch + "-%" }),
        kClients * kEach);
}

} // namespace
