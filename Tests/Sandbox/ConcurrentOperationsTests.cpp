// Every operation of the back end and of the payment server that moves money, settles an order or counts
// a guess, sent from many clients at the same moment over real HTTPS: the money moves once, an order is
// settled once, every wrong guess is counted and the lock holds at exactly its limit, and the store still
// adds up (each member's balance is the same in both account tables, and the sum of the members'
// balances and holdings changed only by what the one settlement moves).
#include "Tests/Sandbox/BackendWireClient.h"
#include "Tests/Sandbox/PaymentWireClient.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Value.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/Backend/Invite/InviteRole.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace {

using backendwire::BackendWireClient;
using paymentwire::PaymentWireClient;
using platform::Value;
using sandbox::LoginRole;
using sandbox::PaymentCashier;

// PaymentWireClient gets these two paths without a leading slash, unlike the paths given to
// BackendWireClient, which appends a path directly to its base address and so needs the slash. The
// first opens a cashier session on an order, and the second submits the payment within that
// session, so a client must use them in this order.
constexpr const char* kCashierOpenPath = "showNewCashier/sdkShowNewCashierAndCouponsByPayOrderId.do";
constexpr const char* kSubmitPath = "pays/submitPays.do";
// A harmless signed-in read each client sends before the start, so that every connection is open and
// the requests that count leave together.
constexpr const char* kWarmUpPath = "/ridozaze/recommend/isMember.do";

// A member made for one case, signed in.
struct Member {
    // The account as it was seeded. Its balanceFen is the starting amount and does not follow the
    // store, so a check must read the current figure through balance() or loginBalance().
    LoginRole::Account account;
    // Cut from the sign-in reply's first cookie and sent back as JSESSIONID. It stays empty when
    // the sign-in gave no cookie, and BackendWireClient then sends no cookie at all.
    std::string session;
    // The session key that was registered with the sign-in. BackendWireClient encrypts the fields
    // and opens encrypted replies with it, so it must stay paired with this member's session.
    std::string key;
    // The login name serves as the key of a member's rows in the tables that these tests query by
    // `alias`.
    const std::string& alias() const { return account.loginName; }
};

// What one case made before its requests, for its senders and its checks.
struct Prepared {
    // Positions carry meaning: index 0 pays and index 1, where there is one, receives. The list
    // also sets what money() sums, so an account left out of it, such as a merchant's, counts as
    // outside money.
    std::vector<Member> members;
    // Filled by `prepare` and read with at() afterwards, because the run is const by then and
    // shared between the sender threads. at() throws on a missing key, so each name a sender or
    // check uses has to be set in `prepare`.
    std::map<std::string, std::string> names; // order ids, product ids ...
    // Taken after `prepare` and before the senders start, so money that moves while the case is
    // being set up does not count as part of its result.
    long long moneyBefore = 0;
    // Both accessors use at(), so payee() throws for a run with one member. Cases that call it
    // must make at least two.
    const Member& payer() const { return members.at(0); }
    const Member& payee() const { return members.at(1); }
};

// One row of the table: `prepare` makes the members and rows; `sender` runs in each thread before the
// start (opening its connection) and gives what that thread sends when all start; `check` reads the
// answers and the store afterwards. `moneyMoved` is how the sum of the members' balances and holdings
// changes when the operation is done exactly once. A race that a lucky schedule can hide runs `rounds`
// times, each on new members.
struct Case {
    // Shown in the failure trace, and also compared as text with the list that switches on
    // togetherAtFirstWrite. Renaming a case in one place alone would silently take it out of that
    // list.
    const char* name;
    // The number of clients is also the size of the start barrier and the count the server's gate
    // waits for. The cases use 8 or 16, and 16 is the number of server workers. With more clients
    // than workers, the held requests could not all be inside the server together.
    int threads;
    // Runs on the test's own thread. A failed ASSERT in it leaves this function alone, so the loop
    // that runs the cases looks for a fatal failure before it goes on.
    std::function<void(Prepared&)> prepare;
    // Works in two stages. The outer call may send set-up requests, since the observers are not
    // installed yet. The function it returns should send exactly one request, because atOnce
    // compares the number of requests that arrive with `threads`.
    std::function<std::function<std::string()>(const Prepared&, int thread)> sender;
    // Runs after the threads have been joined and the observers removed, so it may read the store
    // freely. `answers` is indexed by thread number, and most checks count codes because any
    // thread may win.
    std::function<void(const Prepared&, const std::vector<std::string>& answers)> check;
    // A function and not a number, because in some cases the amount is known only after `prepare`,
    // such as the price of a mobile top-up that the back end works out.
    std::function<long long(const Prepared&)> moneyMoved;
    int rounds = 1;
    // Each request waits at its first write until every one of them has reached its own: all have
    // read what they read before writing, the schedule under which a check made outside the write's
    // transaction lets every request through (a lucky schedule would let it pass now and then).
    bool togetherAtFirstWrite = false;
};

// One server and one back end serve both tests and every round, so rows from earlier cases stay in
// the store. The cases keep apart by making new members with random identities and by restricting
// their queries to their own alias, order or bill.
class ConcurrentOperationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id in the name gives two test processes that run side by side separate
        // folders.
        folder_ = new std::filesystem::path(
            std::filesystem::temp_directory_path() / ("concurrent-operations-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*folder_);
        // A worker for each client that sends at once, so the requests really run side by side.
        sandbox::SandboxServer::Options options;
        options.workerThreads = 16;
        server_ = new sandbox::SandboxServer(options);
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        // release() hands the back end over to a raw pointer, so this class owns it from here and
        // TearDownTestSuite deletes it. The server is passed by reference and has to outlive it.
        backEnd_ = sandbox::WalletBackEnd::install(*server_, folder_->string(), &error).release();
        ASSERT_TRUE(backEnd_) << error;
    }
    static void TearDownTestSuite()
    {
        // The back end goes first, while the server it was installed on still exists. The server
        // is then stopped before it is deleted, and the folder is removed last, when nothing of
        // the fixture uses it.
        delete backEnd_;
        server_->stop();
        delete server_;
        // The overload with an error code keeps a failed removal from throwing during teardown.
        // Files left behind do not fail the tests.
        std::error_code ignored;
        std::filesystem::remove_all(*folder_, ignored);
        delete folder_;
    }

    static sandbox::SandboxStore& store() { return server_->store(); }
    // The text is twice as long as the byte count: hex(8) gives the 16 characters of a session
    // key, and hex(6) the 12 characters that follow the prefix in an order id.
    static std::string hex(std::size_t bytes)
    {
        return platform::DataEncoding::hexString(platform::SecureRandom::bytes(bytes));
    }
    // Returns text so that leading zeros survive: digits(4) may give "0042", where a number would
    // shrink to 42 and change the length of a phone or card number built from it.
    static std::string digits(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + platform::SecureRandom::integerInRange(0, 9));
        return text;
    }

    // A new account with `balanceFen`, the demo's pay passwords and a card of its own, signed in.
    static Member member(long long balanceFen)
    {
        // Never reset, so the number differs between members across cases and rounds. The card
        // tail depends on this: member 0 gets 7100 and member 25 gets 7125, and the card ids built
        // from the tail differ in the same way.
        static std::atomic<int> next { 0 };
        const int n = next++;
        Member made;
        LoginRole::Account& a = made.account;
        // Starts from the demo account so that the fields not replaced below, such as the pay
        // passwords, keep values the back end accepts. Every identity field must be replaced, or
        // two members would share a row or a card.
        a = LoginRole::demoAccount();
        a.loginName = "137" + digits(8);
        a.name = "并发" + std::to_string(n);
        a.accountNo = "88000200" + digits(8);
        a.custNo = "3" + digits(8);
        a.memberId = "MC" + digits(8);
        a.bindMobile = a.loginName;
        a.balanceFen = balanceFen;
        a.cardTail = std::to_string(7100 + n);
        // Twelve fixed digits, three random ones and the four of the tail make 19 digits, and the
        // number ends in the same tail that the account records separately.
        a.cardNo = "621785610009" + digits(3) + a.cardTail;
        std::string error;
        // Non-fatal because the function returns a value, and googletest's ASSERT macros work in
        // void functions only. The same holds for the other helpers here that return something.
        EXPECT_TRUE(backEnd_->login().seedAccount(a, &error)) << error;
        made.key = hex(8);
        sandbox::SandboxRequest signIn;
        // Signs in by a direct call to the role, not over HTTP, with an empty request and the new
        // key. The session in its reply is then tied to the key this member's clients will encrypt
        // with.
        auto reply = backEnd_->login().signInReply(signIn, a.loginName, made.key, false);
        EXPECT_TRUE(reply);
        if (reply && !reply->setCookies.empty()) {
            const std::string& line = reply->setCookies.front();
            // Takes the text between the first '=' and the first ';'. In "JSESSIONID=ab12; Path=/"
            // they stand at 10 and 15, so four characters from 11 on are taken: "ab12". With no
            // ';' the length becomes huge, and substr stops at the end of the line.
            made.session = line.substr(line.find('=') + 1, line.find(';') - line.find('=') - 1);
        }
        return made;
    }

    // The balance as the cashier sees it. loginBalance() reads the copy in login_accounts, and the
    // two must agree after each operation, so code that changes one table without the other shows
    // up in the comparison at the end of a round.
    static long long balance(const std::string& alias) { return PaymentCashier::balanceFen(store(), alias); }
    static long long loginBalance(const std::string& alias)
    {
        return store()
            .queryRow("SELECT balance_fen FROM login_accounts WHERE alias = ?", { alias })["balance_fen"]
            .integerValue();
    }
    // SUM over no rows is NULL in SQL, so COALESCE turns it into 0 and a member without a fund
    // account adds nothing to the total.
    static long long holdings(const std::string& alias)
    {
        return store()
            .queryRow("SELECT COALESCE(SUM(holding_fen), 0) AS n FROM fund_accounts WHERE alias = ?",
                { alias })["n"]
            .integerValue();
    }
    // Balance and fund holdings are added together so that a move between them cancels out. Buying
    // a fund for 10000 from a balance of 50000 leaves 40000 and 10000, still 50000, while a lost
    // or doubled half would change the sum.
    static long long money(const Prepared& run)
    {
        long long sum = 0;
        for (const auto& m : run.members)
            sum += balance(m.alias()) + holdings(m.alias());
        return sum;
    }
    // The statement must name its result column `n`, as in "SELECT COUNT(*) AS n", because the
    // value is read under that name.
    static long long count(const std::string& sql, const std::vector<Value>& parameters)
    {
        return store().queryRow(sql, parameters)["n"].integerValue();
    }

    // A null member gives a client with an empty session and key, for callers who are not signed
    // in. The warm-up's answer is dropped on purpose, since its outcome does not matter. It has to
    // happen here, before the gate is in place, or it would be counted as one of the case's
    // requests.
    static std::shared_ptr<BackendWireClient> backEndClient(const Member* m)
    {
        auto client = std::make_shared<BackendWireClient>(server_->baseURL(sandbox::HostRole::BackEnd, true),
            server_->caFile(), m ? m->session : std::string(), m ? m->key : std::string());
        (void)client->call("GET", kWarmUpPath, "", std::string("{}")); // only opens the connection
        return client;
    }
    // A client of `m` that sends one back-end operation; what it answers, by `codeOf`.
    static std::function<std::string()> backEndSender(
        const Member& m, std::string method, std::string path, std::string service, std::string fields)
    {
        auto client = backEndClient(&m);
        // Captures by value because the function is called after backEndSender has returned. The
        // shared pointer keeps the client, and with it the open connection, alive until then.
        return [client, method, path, service, fields] {
            return codeOf(client->call(method, path, service, fields));
        };
    }
    // A red-packet host client of `m`, its connection open.
    static std::shared_ptr<BackendWireClient> redPaperClient(const Member& m)
    {
        // The warm-up is itself a red-packet operation, so it can trigger work that the host does
        // on whatever operation comes next. A case about that work must build its client without
        // this helper.
        auto client = std::make_shared<BackendWireClient>(
            server_->baseURL(sandbox::HostRole::RedPaper, true), server_->caFile(), m.session, m.key);
        (void)client->send("GET",
            std::string(sandbox::RedPaperRole::kBasePath) + "hbTaskSaloon/queryRealName.do",
            { { "service", "query_real_name" } });
        return client;
    }
    // One red-packet operation of `m`, in the channel the app sends; the reply.
    static std::optional<Value> redPaperCall(
        BackendWireClient& client, const std::string& operation, const std::string& service, Value fields)
    {
        // `fields` is a copy of the caller's value, so adding the channel leaves the original as
        // it was, and a sender can keep one prepared value for its call.
        fields.set("channelNo", "QAV_IOS");
        return client.call("GET", std::string(sandbox::RedPaperRole::kBasePath) + operation, service, fields);
    }
    // A task of `promoter` seeded open, with a paid share of each of `sharers` (their get_amount when
    // given).
    static std::string redPaperTask(sandbox::RedPaperRole::Task task,
        const std::vector<const Member*>& sharers, const std::vector<long long>& shares = {})
    {
        // The order number and secret code are always replaced, whatever the caller put in `task`,
        // so repeated rounds do not collide. The caller needs the returned number to find the task
        // again.
        task.taskOrderNo = "HB" + digits(16);
        task.secretCode = digits(8);
        EXPECT_TRUE(sandbox::RedPaperRole::seedTask(store(), task));
        for (std::size_t i = 0; i < sharers.size(); ++i) {
            sandbox::RedPaperRole::SubTask share;
            share.subTaskOrderNo = "ST" + digits(16);
            share.taskOrderNo = task.taskOrderNo;
            share.alias = sharers[i]->alias();
            // Members beyond the end of `shares` get 0, so a caller that leaves the list out seeds
            // paid places whose split has not been decided yet.
            share.getAmount = i < shares.size() ? shares[i] : 0;
            EXPECT_TRUE(sandbox::RedPaperRole::seedSubTask(store(), share));
        }
        return task.taskOrderNo;
    }
    // A payment-server client of the payer with a cashier session open on the order; it submits.
    static std::function<std::string()> cashierSender(
        const Member& payer, const std::string& payOrderId, const Value& submission)
    {
        // This client carries the session but no key, unlike the back-end clients. One client is
        // used for opening and submitting, because the submission belongs to the cashier session
        // that it opened.
        auto client = std::make_shared<PaymentWireClient>(
            server_->baseURL(sandbox::HostRole::PaymentServer, true), server_->caFile(), payer.session);
        // Opening happens in the sender's first stage, so every client holds an open session on
        // the order while it is still unpaid. If the opening were part of the timed request, late
        // clients might be turned away there and never compete at the submission.
        const auto opened = client->open(kCashierOpenPath,
            Value::dictionary({ { "authInfo", Value::dictionary({ { "payOrderId", payOrderId } }) },
                { "platformInfo", Value::dictionary({ { "appId", "A0001" }, { "sdkVersoin", "2.0" } }) } }));
        // A failed opening is recorded, but the sender still returns. It must, because the barrier
        // waits for all its threads, and one that stayed away would leave the others waiting
        // forever.
        EXPECT_EQ(codeOf(opened), "0000");
        return [client, submission] { return codeOf(client->call(kSubmitPath, submission)); };
    }
    static Value submission(const std::string& payOrderId, long long fen, bool byCard, const Member& payer,
        const std::string& wire = {})
    {
        // One entry pays the whole sum, either from the quick-pay card or from the balance. A
        // mixed payment would need further entries in the payMode array.
        Value part = Value::dictionary(
            { { "payTypeCode",
                  byCard ? PaymentCashier::kQuickPayTypeCode : PaymentCashier::kBalanceTypeCode },
                { "payMoney", Value(fen) } });
        // Built from the card tail in the same way as the quickAuthId of withdrawCard, and sent
        // only when the card pays.
        if (byCard)
            part.set("quickAuthId", "QA" + payer.account.cardTail);
        // An empty `wire` means the payer's correct pay password. The wrong-password case passes
        // its own wire form here, so its submissions differ from good ones in nothing but that
        // field.
        return Value::dictionary({ { "payOrderId", payOrderId }, { "simplePass", "1" },
            { "payPwd",
                wire.empty() ? PaymentCashier::simpleWireForm(payer.account.simplePayPassword) : wire },
            { "installment", "1" }, { "payMode", Value::array({ part }) } });
    }
    // A cashier order of `kind` for the payer, unpaid.
    static std::string cashierOrder(const Prepared& run, const std::string& kind, long long fen)
    {
        PaymentCashier::Order order;
        // The random id keeps orders apart between rounds. The merchant's number is derived from
        // it, so that one is new as well.
        order.payOrderId = "PX" + hex(6);
        order.merchantOrderId = "M" + order.payOrderId;
        order.kind = kind;
        order.alias = run.payer().alias();
        order.title = kind;
        order.totalFen = fen;
        // Only a transfer names a payee, and only then is payee() called. Runs with a single
        // member can therefore create orders of any other kind.
        if (kind == sandbox::BalanceTransferRole::kTransferKind)
            order.payee = run.payee().alias();
        EXPECT_TRUE(PaymentCashier::createOrder(store(), order));
        return order.payOrderId;
    }

    // The code of a reply of any of the envelopes; "-" when the exchange failed.
    static std::string codeOf(const std::optional<Value>& reply)
    {
        // The envelopes name their result field differently, so the first of these keys that holds
        // a string decides, in the order of the list. A reply that carries two of them is judged
        // by the earlier one.
        if (!reply)
            return "-";
        for (const char* key : { "responseCode", "errorCode", "ResponseCode", "isSuccess", "is_success" })
            if ((*reply)[key].isString())
                return (*reply)[key].string();
        // A boolean success is mapped to "0000" so that checks can count one code for it. A string
        // is passed through as it is, and "?" means a reply arrived with none of the known fields,
        // as opposed to "-" for no usable reply.
        if ((*reply)["success"].isBool())
            return (*reply)["success"].boolValue() ? "0000" : "false";
        return (*reply)["success"].isString() ? (*reply)["success"].string() : "?";
    }

    // Sends what each thread's sender gives, all at the same moment. The threads start together once
    // every one has its connection open; the server then holds each request until all of them have
    // arrived (or ten seconds have passed) and lets them into their handlers at once, so they overlap
    // there and not only on the wire.
    static std::vector<std::string> atOnce(const Case& c, const Prepared& run)
    {
        // Counts the requests that have reached the server. It is held by a shared pointer because
        // the observer is copied into the server: all copies must work on one counter, and it has
        // to live as long as the last of them.
        struct Gate {
            std::mutex mutex;
            std::condition_variable arrived;
            int count = 0;
        };
        auto gate = std::make_shared<Gate>();
        const int expected = c.threads;
        // Each arrival raises the count and wakes the others to test it again. With eight clients,
        // seven wait and the eighth makes the count 8 and releases everyone. The wait gives up its
        // lock, which is what lets the next request in. An extra request would pass without
        // waiting but still raise the count, and the check at the end would show it.
        auto hold = [gate, expected] {
            std::unique_lock lock(gate->mutex);
            ++gate->count;
            gate->arrived.notify_all();
            gate->arrived.wait_for(lock, std::chrono::seconds(10), [&] { return gate->count >= expected; });
        };
        // Each thread writes its own element and the vector is never resized, so the threads need
        // no lock here. An "unsent" left in a failure message shows a thread that never stored an
        // answer.
        std::vector<std::string> answers(static_cast<std::size_t>(c.threads), "unsent");
        // Remembers which server threads have written, as a set and not a plain count, because one
        // request may write several times. It works because the requests held together occupy
        // different worker threads.
        struct FirstWrites {
            std::mutex mutex;
            std::condition_variable arrived;
            std::set<std::thread::id> threads;
        };
        auto firstWrites = std::make_shared<FirstWrites>();
        auto atFirstWrite = [firstWrites, expected](std::string_view) {
            std::unique_lock lock(firstWrites->mutex);
            // insert() reports false for a thread that is already in the set, so a request's later
            // writes go straight through. Holding them too would make a request that is finishing
            // its transaction wait again for others that may be waiting for it.
            if (!firstWrites->threads.insert(std::this_thread::get_id()).second)
                return; // held at its first write only
            firstWrites->arrived.notify_all();
            // A request that writes nothing never arrives: the others go on after a bound.
            firstWrites->arrived.wait_for(lock, std::chrono::seconds(5),
                [&] { return static_cast<int>(firstWrites->threads.size()) >= expected; });
        };
        const bool together = c.togetherAtFirstWrite;
        // The completion function runs once, after the last thread has arrived and before any is
        // released. The warm-ups and cashier openings are over by then and no counted request has
        // left, so the observers see the counted requests alone. Installed earlier, they would
        // hold and count the set-up traffic. std::barrier requires a completion function that
        // cannot throw, hence noexcept.
        std::barrier start(c.threads, [hold, together, atFirstWrite]() noexcept {
            if (together)
                sandbox::SandboxStore::setWriteObserver(atFirstWrite);
            server_->setRequestObserver(hold);
        });
        std::vector<std::thread> threads;
        // `i` is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference, which holds because the threads are joined before this function
        // returns.
        for (int i = 0; i < c.threads; ++i)
            threads.emplace_back([&, i] {
                // The set-up runs inside the thread, so the clients connect in parallel, and each
                // client is used by the thread that made it.
                auto send = c.sender(run, i);
                start.arrive_and_wait();
                answers[static_cast<std::size_t>(i)] = send();
            });
        // Every exchange is bounded by the clients' 30-second time-out.
        for (auto& thread : threads)
            thread.join();
        // Both observers must go before the checks and the next case's set-up. Left in place, the
        // write observer would stall the test's own writes to the store, and the request observer
        // would count the next case's set-up requests.
        server_->setRequestObserver(nullptr);
        sandbox::SandboxStore::setWriteObserver(nullptr);
        // Fewer threads than requests means that some request never wrote, so the others only went
        // on after the five seconds and the intended overlap did not happen. The case would then
        // prove less than it claims, even if its own check passed.
        if (together) {
            EXPECT_EQ(static_cast<int>(firstWrites->threads.size()), c.threads)
                << "every request of the case wrote, and nothing else did";
        }
        EXPECT_EQ(gate->count, c.threads) << "only the requests of the case passed while it ran";
        return answers;
    }

    // Counts exact matches. Where a sender adds an order or place number after the code, the whole
    // text, such as "0000:" and the number, has to be given.
    static long long counted(const std::vector<std::string>& answers, const std::string& code)
    {
        return std::count(answers.begin(), answers.end(), code);
    }

    // A cashier order of a kind whose payment only moves the payer's money: paid once however often it is
    // submitted.
    static Case cashierCase(const char* name, std::string kind, long long fen, bool byCard,
        std::function<void(Prepared&)> beside = nullptr,
        std::function<void(const Prepared&)> settledOnce = nullptr)
    {
        // The captures are copies because the finished case outlives the arguments. Eight clients
        // submit the same order, `beside` adds the rows that belong to the order's kind, and
        // `settledOnce` checks what paying did to those rows.
        return Case { name, 8,
            [kind, fen, byCard, beside](Prepared& run) {
                // When the card pays, the payer starts with nothing, so the money cannot have come
                // from the balance. The second member is made for every kind, but only a transfer
                // names it as payee.
                run.members = { member(byCard ? 0 : 50000), member(0) };
                run.names["order"] = cashierOrder(run, kind, fen);
                // Called after the order exists, because the rows it adds refer to
                // run.names["order"].
                if (beside)
                    beside(run);
            },
            [fen, byCard](const Prepared& run, int) {
                return cashierSender(run.payer(), run.names.at("order"),
                    submission(run.names.at("order"), fen, byCard, run.payer()));
            },
            [fen, settledOnce](const Prepared& run, const std::vector<std::string>& answers) {
                // One submission wins and the other seven are told that the order is already paid:
                // 1 + 7 = 8 clients. Counting both codes also catches a request that failed for
                // some unrelated reason.
                EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
                EXPECT_EQ(counted(answers, PaymentCashier::kPaidOrderCode), 7)
                    << ::testing::PrintToString(answers);
                EXPECT_EQ(PaymentCashier::orderStatus(store(), run.names.at("order")), "paid");
                // The bill is looked up by order and not by member, so a second settlement of the
                // same order would show as a second row even if the balance happened to be right.
                EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bills WHERE pay_order_id = ?",
                              { run.names.at("order") }),
                    1);
                if (settledOnce)
                    settledOnce(run);
            },
            [kind, fen, byCard](const Prepared&) -> long long {
                // A card recharge of 2500 raises the members' sum by 2500. A transfer of 3000
                // takes the payer from 50000 to 47000 and the payee from 0 to 3000, which adds up
                // to 0. Any other kind leaves the members, so a payment of 4100 gives -4100.
                if (byCard)
                    return fen; // a recharge brings the card's money in
                return kind == sandbox::BalanceTransferRole::kTransferKind ? 0 : -fen;
            } };
    }

    // Raw pointers that are null until SetUpTestSuite fills them and that TearDownTestSuite
    // deletes. As static members they can be used in the senders' threads and in the barrier's
    // completion function without being captured.
    static inline sandbox::SandboxServer* server_ = nullptr;
    static inline sandbox::WalletBackEnd* backEnd_ = nullptr;
    static inline std::filesystem::path* folder_ = nullptr;
};

// Builds the table of cases, marks those whose requests are to meet at their first write, and runs
// the rounds one after another. The lambdas capture locals of this function by reference, so those
// locals have to be declared before the table and stay unchanged while it runs.
TEST_F(ConcurrentOperationsTest, EachOperationSentAtOnceMovesMoneyOnceAndCountsEveryGuess)
{
    const auto wire
        = [](const Member& m) { return PaymentCashier::simpleWireForm(m.account.simplePayPassword); };
    // This relies on the demo account's six-digit pay password being something other than
    // "000000". If they were equal, the wrong-password cases would send the right one.
    const std::string wrongWire = PaymentCashier::simpleWireForm("000000");
    // Asked from the role at run time, so the expected counts further down follow the limit that
    // this back end really applies.
    const int maxTries = backEnd_->login().payPasswordRole().maxPayTries();
    // Orders and redemptions name a product, while holdings are kept by company. The company is
    // therefore looked up from the product, so that the requests and the checks speak of the same
    // holding.
    const std::string firstProduct = "1";
    const Value product
        = store().queryRow("SELECT company_id FROM fund_products WHERE product_id = ?", { firstProduct });
    const std::string firstCompany = product["company_id"].isString() ? product["company_id"].string() : "";
    ASSERT_FALSE(firstCompany.empty()) << "the fund's products are seeded";

    std::vector<Case> cases;

    // ---- The fund ----
    cases.push_back({ "fund purchase", 8,
        [&](Prepared& run) {
            // The member gets a fund account with the company before the order is made. The check
            // expects exactly 10000 in it afterwards, so it has to start empty.
            run.members = { member(50000) };
            sandbox::FundRole::Holding holding;
            holding.companyId = firstCompany;
            ASSERT_TRUE(sandbox::FundRole::setHolding(store(), run.payer().alias(), holding));
            auto client = backEndClient(&run.payer());
            const auto made = client->call("GET", sandbox::FundRole::kCreateOrderPath, "purse_create_order",
                Value::dictionary({ { "channel", "01" }, { "accountNo", run.payer().account.accountNo },
                    { "companyId", firstCompany }, { "productId", firstProduct },
                    { "addAmount", "10000" } }));
            // On failure the message carries the reply itself, or nothing when the exchange
            // failed. The ASSERT ends this preparation, and the loop then stops the test.
            ASSERT_EQ(codeOf(made), "0000") << (made ? made->toJSON() : "");
            // The reply gives the fund's own order number, while the cashier works with a pay
            // order id. The row in fund_orders links the two.
            const Value order = store().queryRow(
                "SELECT pay_order_id FROM fund_orders WHERE order_no = ?", { (*made)["respMsg"]["orderNo"] });
            ASSERT_TRUE(order["pay_order_id"].isString());
            run.names["order"] = order["pay_order_id"].string();
        },
        [](const Prepared& run, int) {
            return cashierSender(run.payer(), run.names.at("order"),
                submission(run.names.at("order"), 10000, false, run.payer()));
        },
        [&](const Prepared& run, const std::vector<std::string>& answers) {
            // Only the number of successes is fixed here, not the code the others get. The holding
            // and the balance below show that one purchase was booked: 50000 - 10000 = 40000.
            EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(sandbox::FundRole::holdingFen(store(), run.payer().alias(), firstCompany), 10000);
            EXPECT_EQ(balance(run.payer().alias()), 40000);
        },
        [](const Prepared&) { return 0LL; } });

    cases.push_back({ "fund redemption to the balance", 16,
        [&](Prepared& run) {
            // The whole holding of 100000 is redeemed by each request, so after the first success
            // nothing is left for another. A second success would have to create money, and both
            // the balance and the sum would show it.
            run.members = { member(0) };
            sandbox::FundRole::Holding holding;
            holding.companyId = firstCompany;
            holding.holdingFen = 100000;
            ASSERT_TRUE(sandbox::FundRole::setHolding(store(), run.payer().alias(), holding));
        },
        [&](const Prepared& run, int) {
            return backEndSender(run.payer(), "GET", sandbox::FundRole::kBuyoutPath, "buyoutWithdraw",
                Value::dictionary(
                    { { "partner", "QAV-MOBILE" }, { "way", "02" }, { "redemptionChannel", "01" },
                        { "terminal", "12" }, { "accountNo", run.payer().account.accountNo },
                        { "productId", firstProduct }, { "transWay", "01" }, { "msg", wire(run.payer()) },
                        { "redemptionAmount", "100000" } })
                    .toJSON());
        },
        [&](const Prepared& run, const std::vector<std::string>& answers) {
            // One success, an empty holding, the full amount in the balance and a single
            // redemption record are checked separately, because a request could be refused in its
            // answer and still have left one of these behind.
            EXPECT_EQ(counted(answers, "T"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(sandbox::FundRole::holdingFen(store(), run.payer().alias(), firstCompany), 0);
            EXPECT_EQ(balance(run.payer().alias()), 100000);
            EXPECT_EQ(sandbox::FundRole::redemptions(store(), run.payer().alias()).size(), 1u);
        },
        [](const Prepared&) { return 0LL; }, 4 });

    // ---- The balance ----
    cases.push_back(cashierCase("recharge from the card", PaymentCashier::kRechargeKind, 2500, true));

    // Gives the payer's card to the back end as a withdrawal card. The two withdrawal cases refer
    // to it differently, one by card number and the other by the id made of "WT" and the tail, so
    // both have to match what is stored here.
    const auto withdrawCard = [](const Prepared& run) {
        sandbox::BalanceTransferRole::WithdrawCard card;
        card.cardId = "WT" + run.payer().account.cardTail;
        card.cardNo = run.payer().account.cardNo;
        card.bankCode = "BOC";
        card.bankName = "中国银行";
        card.quickAuthId = "QA" + run.payer().account.cardTail;
        ASSERT_TRUE(sandbox::BalanceTransferRole::addWithdrawCard(store(), run.payer().alias(), card));
    };
    cases.push_back({ "withdrawal to a card", 16,
        [&](Prepared& run) {
            // The balance equals the amount of one withdrawal. If two requests both acted on the
            // balance they had read, 10000, there would be two withdrawal records or a wrong
            // balance.
            run.members = { member(10000) };
            withdrawCard(run);
        },
        [&](const Prepared& run, int) {
            return backEndSender(run.payer(), "POST", sandbox::BalanceTransferRole::kQuickPayPath,
                "quickpayWithdrawSubmit",
                Value::dictionary(
                    { { "cardNo", run.payer().account.cardNo }, { "bankCode", "BOC" },
                        { "passwordType", "00" }, { "password", wire(run.payer()) },
                        { "withdrawAmount", "10000" }, { "poundageAmount", "0" }, { "payAmount", "10000" } })
                    .toJSON());
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // The record count matters beside the balance: two withdrawals that each wrote back
            // the balance 0 would leave the right balance and still send the money out twice.
            EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(balance(run.payer().alias()), 0);
            EXPECT_EQ(sandbox::BalanceTransferRole::withdrawals(store(), run.payer().alias()).size(), 1u);
        },
        [](const Prepared&) { return -10000LL; }, 4 });

    cases.push_back({ "withdrawal through the purse", 16,
        [&](Prepared& run) {
            // The same race as with the card withdrawal, through another path and answer format,
            // so success reads "T" here. The request names the card by its id and not by its
            // number.
            run.members = { member(8000) };
            withdrawCard(run);
        },
        [&](const Prepared& run, int) {
            return backEndSender(run.payer(), "GET", sandbox::BalanceTransferRole::kBuyoutPath,
                "mobile_withdraw",
                Value::dictionary({ { "partner", "QAV_FTIS" }, { "accountNo", run.payer().account.accountNo },
                                      { "cardId", "WT" + run.payer().account.cardTail },
                                      { "password", wire(run.payer()) }, { "withdrawAmount", "8000" } })
                    .toJSON());
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            EXPECT_EQ(counted(answers, "T"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(balance(run.payer().alias()), 0);
            EXPECT_EQ(sandbox::BalanceTransferRole::withdrawals(store(), run.payer().alias()).size(), 1u);
        },
        [](const Prepared&) { return -8000LL; } });

    // ---- Transfers ----
    cases.push_back(cashierCase(
        "transfer to a wallet account", sandbox::BalanceTransferRole::kTransferKind, 3000, false,
        [](Prepared& run) {
            // Adds the transfer that the cashier order pays for, unpaid and for the same 3000. The
            // two are joined by the pay order id, which is also how the check finds the row again.
            ASSERT_TRUE(store().execute("INSERT INTO transfer_orders VALUES(?,?,?,?,?,'','','unpaid',0,NULL)",
                { "TO" + run.names.at("order"), run.names.at("order"), run.payer().alias(),
                    run.payee().alias(), Value(3000LL) }));
        },
        [](const Prepared& run) {
            // The sum of the members cannot show where the money went, so the payee's balance is
            // checked by itself, along with the transfer's own status.
            EXPECT_EQ(balance(run.payee().alias()), 3000) << "the payee is credited once";
            EXPECT_EQ(store().queryRow("SELECT status FROM transfer_orders WHERE pay_order_id = ?",
                          { run.names.at("order") })["status"],
                Value("paid"));
        }));
    // This order has the kind "merchant" and no rows beside it. The case shows that 4100 leaves
    // the payer once and that no member receives it.
    cases.push_back(cashierCase("transfer to a bank card", "merchant", 4100, false));
    cases.push_back(cashierCase(
        "payment to a receiving code", sandbox::QRCodeRole::kReceivablesKind, 1800, false,
        [](Prepared& run) {
            // The merchant is not one of the run's members, so its balance is outside money(). The
            // members' sum drops by 1800, and the merchant's credit is checked separately.
            sandbox::QRCodeRole::Merchant merchant;
            merchant.merchantNo = "MN" + run.names.at("order");
            merchant.codeText = "code:" + merchant.merchantNo;
            merchant.shopName = "并发小店";
            ASSERT_TRUE(sandbox::QRCodeRole::addMerchant(store(), merchant));
            run.names["merchant"] = merchant.merchantNo;
            ASSERT_TRUE(store().execute("INSERT INTO qr_merchant_orders VALUES(?,?,?,?,?,?,?)",
                { "OM" + run.names.at("order"), run.names.at("order"), run.names.at("merchant"),
                    run.payer().alias(), Value(1800LL), "", Value(0.0) }));
        },
        [](const Prepared& run) {
            EXPECT_EQ(sandbox::QRCodeRole::merchantBalanceFen(store(), run.names.at("merchant")), 1800)
                << "the merchant is credited once";
        }));
    cases.push_back({ "a pay code taken by several merchants at once", 8,
        [&](Prepared& run) {
            run.members = { member(20000) };
            // Stored as "28" and 16 digits. The sender puts an "8" in front before sending it, so
            // the text the merchants send is one character longer than the stored code.
            run.names["code"] = "28" + digits(16);
            ASSERT_TRUE(
                store().execute("INSERT INTO qr_codes(code, alias, kind, created_at, expires_at, used) "
                                "VALUES(?,?,'online',0,?,0)",
                    { run.names.at("code"), run.payer().alias(), Value(4.0e9) }));
            ASSERT_TRUE(sandbox::QRCodeRole::setState(store(), run.payer().alias(), "1"));
        },
        [&](const Prepared& run, int) {
            // Taking a code is the merchant's request, so the client has no member session, and
            // the parameters go out plain through send().
            auto client = backEndClient(nullptr);
            const std::string code = "8" + run.names.at("code");
            return std::function<std::string()>([client, code] {
                return codeOf(client->send(
                    "POST", sandbox::QRCodeRole::kTakeCodePath, { { "code", code }, { "amount", "1500" } }));
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // One merchant gets the code, and one order exists for the member. The members' money
            // is expected to stay as it was, so the case is about using the code once, not about
            // the payment.
            EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(
                count("SELECT COUNT(*) AS n FROM qr_code_orders WHERE alias = ?", { run.payer().alias() }),
                1);
        },
        [](const Prepared&) { return 0LL; } });

    // ---- Utility bills, top-ups and repayments ----
    cases.push_back({ "utility bill order", 16,
        [&](Prepared& run) {
            run.members = { member(20000) };
            // A new charge account per round makes the bill's row easy to find, since its id is
            // looked up by this account.
            run.names["account"] = "77" + digits(8);
            ASSERT_TRUE(
                sandbox::LifePayRole::issueBill(store(), "NJSW", run.names.at("account"), 4560, "张三丰"));
            // The id is kept as text because the request sends it as text in `ext1`. The check
            // turns it back into a number for its query.
            run.names["bill"]
                = std::to_string(store()
                                     .queryRow("SELECT id FROM life_bills WHERE charge_account = ?",
                                         { run.names.at("account") })["id"]
                                     .integerValue());
        },
        [&](const Prepared& run, int) {
            auto client = backEndClient(&run.payer());
            const std::string fields = Value::dictionary(
                { { "partner", "PLM_IOS" }, { "buyerAccountNo", run.payer().account.accountNo },
                    { "ext1", run.names.at("bill") }, { "chargeAccount", run.names.at("account") },
                    { "agencyChargeAmount",
                        "4560" } }).toJSON();
            return std::function<std::string()>([client, fields] {
                const auto reply = client->call("GET",
                    std::string(sandbox::LifePayRole::kBasePath) + "chargeCreateOrder.do",
                    "chargeCreateOrder", fields);
                // Joins the code and the order number into one answer, such as "0000:" followed by
                // the number, so that a single count shows both that a request succeeded and which
                // order it was given.
                return codeOf(reply) + ":"
                    + (reply && (*reply)["responseData"]["orderId"].isString()
                            ? (*reply)["responseData"]["orderId"].string()
                            : std::string());
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // Here the losers of the race do not fail: all sixteen must be answered with the one
            // order that exists. A second order would fail the size check before the answers are
            // compared.
            const auto orders = store().query("SELECT order_id FROM life_orders WHERE bill_id = ?",
                { Value(std::stoll(run.names.at("bill"))) });
            ASSERT_EQ(orders.size(), 1u) << "one order of the bill";
            EXPECT_EQ(counted(answers, "0000:" + orders[0]["order_id"].string()), 16)
                << "every request is answered with that order: " << ::testing::PrintToString(answers);
        },
        [](const Prepared&) { return 0LL; } });
    cases.push_back(cashierCase(
        "utility bill payment", sandbox::LifePayRole::kOrderKind, 4560, false,
        [](Prepared& run) {
            // The bill is issued first because the order row finds its id through the charge
            // account in a sub-select. Without the bill, the new order would point to no bill and
            // paying it could settle nothing.
            run.names["account"] = "78" + digits(8);
            ASSERT_TRUE(
                sandbox::LifePayRole::issueBill(store(), "NJSW", run.names.at("account"), 4560, "张三丰"));
            ASSERT_TRUE(store().execute("INSERT INTO life_orders(order_id, alias, pay_order_id, order_text, "
                                        "bill_id, amount_fen, status, "
                                        "created_at) VALUES(?,?,?,'',(SELECT id FROM life_bills WHERE "
                                        "charge_account = ?),4560,'unpaid',0)",
                { "LP" + run.names.at("order"), run.payer().alias(), run.names.at("order"),
                    run.names.at("account") }));
        },
        [](const Prepared& run) {
            // Paying the cashier order has to reach through the life order to the bill itself. The
            // cashier's status alone would not show that.
            EXPECT_EQ(store().queryRow("SELECT settled FROM life_bills WHERE charge_account = ?",
                          { run.names.at("account") })["settled"],
                Value(1LL));
        }));
    // A top-up ordered as the app orders it: paid once, the number credited once.
    cases.push_back({ "mobile top-up", 8,
        [&](Prepared& run) {
            run.members = { member(50000) };
            run.names["mobile"] = "1380013" + digits(4);
            auto client = backEndClient(&run.payer());
            const auto made = client->call("GET", sandbox::MobileRechargeRole::kCreateOrderPath,
                "mobile_newcreate_order_and_pay",
                Value::dictionary({ { "partner", "QAV_IPHONE" },
                    { "member_id", run.payer().account.accountNo }, { "version", "1002" },
                    { "mobileNum", run.names.at("mobile") }, { "terminal_id", "T1" }, { "ispType", "1" },
                    { "provinceId", "32" }, { "businessType", "0" }, { "amount", "1000" } }));
            ASSERT_EQ(codeOf(made), "T") << (made ? made->toJSON() : "");
            const auto orders = sandbox::MobileRechargeRole::orders(store(), run.payer().alias());
            ASSERT_EQ(orders.size(), 1u);
            ASSERT_TRUE(orders[0]["pay_order_id"].isString());
            run.names["order"] = orders[0]["pay_order_id"].string();
            // The price is read back from the order because it need not equal the 1000 of credit
            // that was asked for. The submission and the expected loss use this price, while the
            // number's credit is checked against 1000.
            run.names["fen"] = std::to_string(orders[0]["price_fen"].integerValue());
        },
        [](const Prepared& run, int) {
            return cashierSender(run.payer(), run.names.at("order"),
                submission(run.names.at("order"), std::stoll(run.names.at("fen")), false, run.payer()));
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // One submission pays and seven find the order paid. The credit of exactly 1000 then
            // shows that the top-up was carried out once, which the cashier's answers alone cannot
            // tell.
            EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, PaymentCashier::kPaidOrderCode), 7);
            EXPECT_EQ(sandbox::MobileRechargeRole::number(store(), run.names.at("mobile"))["credit_fen"]
                          .integerValue(),
                1000)
                << "the number is credited once";
            EXPECT_EQ(
                sandbox::MobileRechargeRole::orders(store(), run.payer().alias())[0]["status"], Value("01"));
        },
        [](const Prepared& run) { return -std::stoll(run.names.at("fen")); } });
    // This case and the two after it add no rows and no further check, so they cover the cashier's
    // own part: one payment, seven refusals, one bill. The payer's 50000 covers each of the
    // amounts, so a refusal cannot come from a lack of money.
    cases.push_back(cashierCase("campus card top-up", "campus", 5000, false));
    cases.push_back(cashierCase("credit card repayment", "repayment", 12000, false));
    cases.push_back(cashierCase("merchant order of the cashier", "merchant", 990, false));

    // ---- Coupons ----
    cases.push_back({ "recharge reward draw", 16,
        [&](Prepared& run) {
            // The order is made and then marked paid directly in the store, so no balance changes
            // and the expected move of money is 0. The draw needs a paid recharge order, not the
            // payment itself.
            run.members = { member(0) };
            const std::string id = "PR" + hex(6);
            PaymentCashier::Order order;
            order.payOrderId = id;
            order.merchantOrderId = "M" + id;
            order.kind = PaymentCashier::kRechargeKind;
            order.alias = run.payer().alias();
            order.totalFen = 10000;
            ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
            ASSERT_TRUE(
                store().execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = ?", { id }));
            run.names["order"] = id;
        },
        [&](const Prepared& run, int) {
            return backEndSender(run.payer(), "GET", sandbox::CouponRole::kRechargeCouponsPath,
                "recharge_coupons_query",
                Value::dictionary(
                    { { "queryFlag", "2" }, { "terminalId", "12" }, { "payOrderId", run.names.at("order") } })
                    .toJSON());
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // All sixteen requests succeed, but they share one draw. The coupon check allows none
            // or one, because the outcome of the draw is not fixed. More than one would mean that
            // it was granted again.
            EXPECT_EQ(counted(answers, "0000"), 16) << ::testing::PrintToString(answers);
            EXPECT_EQ(count("SELECT COUNT(*) AS n FROM reward_draws WHERE order_key = ?",
                          { run.names.at("order") }),
                1);
            EXPECT_LE(
                count("SELECT COUNT(*) AS n FROM wallet_coupons WHERE alias = ?", { run.payer().alias() }),
                1);
        },
        [](const Prepared&) { return 0LL; } });
    cases.push_back({ "welcome coupons claimed", 16, [&](Prepared& run) { run.members = { member(0) }; },
        [&](const Prepared& run, int) {
            auto client = backEndClient(&run.payer());
            const std::string data
                = Value::dictionary({ { "terminalId", "32" }, { "terminalChildId", "334" },
                                        { "deviceId", "D" + run.payer().account.cardTail } })
                      .toJSON();
            // The data goes out as plain JSON through send(), not encrypted through call(). The
            // device id is built from the card tail, so a new member also comes with a new device.
            return std::function<std::string()>([client, data] {
                return codeOf(client->send("GET", sandbox::InviteRole::kClaimPath,
                    { { "service", "putCouponsList" }, { "data", data } }));
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // One claim succeeds and fifteen are refused. Two coupons for the member are the
            // result of one claim, and two claims getting through would leave four.
            EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, "0001"), 15);
            EXPECT_EQ(
                count("SELECT COUNT(*) AS n FROM wallet_coupons WHERE alias = ?", { run.payer().alias() }), 2)
                << "the two welcome coupons, once";
        },
        [](const Prepared&) { return 0LL; } });

    // ---- Red packets ----
    // A people-count task still open a day after its launch is refunded by whatever operation comes
    // next: sixteen at once refund each paid share once.
    cases.push_back({ "red-packet refund of an expired task", 16,
        [&](Prepared& run) {
            run.members = { member(0), member(0) };
            sandbox::RedPaperRole::Task task;
            task.taskOrderNo = "HB" + digits(16);
            task.promoter = run.payer().alias();
            task.singleAmount = 500;
            task.personNum = 3;
            task.secretCode = digits(8);
            // Times of a task are in milliseconds: 25 * 3600 = 90000 seconds are taken from the
            // present and the result is multiplied by 1000. The extra hour puts the task clearly
            // past its day. With two paid places out of three, it is still open.
            task.createdAt = (platform::Clock::current().now() - 25 * 3600.0) * 1000.0;
            ASSERT_TRUE(sandbox::RedPaperRole::seedTask(store(), task));
            for (const Member* m : { &run.payer(), &run.payee() }) {
                sandbox::RedPaperRole::SubTask share;
                share.subTaskOrderNo = "ST" + digits(16);
                share.taskOrderNo = task.taskOrderNo;
                share.alias = m->alias();
                ASSERT_TRUE(sandbox::RedPaperRole::seedSubTask(store(), share));
            }
            run.names["task"] = task.taskOrderNo;
        },
        [&](const Prepared& run, int thread) {
            // Even threads act as the payer and odd ones as the payee, eight each, so the refund
            // is triggered by both members at the same time.
            const Member& m = thread % 2 == 0 ? run.payer() : run.payee();
            // Built directly and not with redPaperClient, whose warm-up sends this same operation.
            // That warm-up would already refund the expired task before the start, and nothing
            // would be left to race for.
            auto client = std::make_shared<BackendWireClient>(
                server_->baseURL(sandbox::HostRole::RedPaper, true), server_->caFile(), m.session, m.key);
            return std::function<std::string()>([client] {
                return codeOf(client->send("GET",
                    std::string(sandbox::RedPaperRole::kBasePath) + "hbTaskSaloon/queryRealName.do",
                    { { "service", "query_real_name" } }));
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // The requests merely ask something, so all of them succeed whether or not they did
            // the refund. What counts is in the store: both shares refunded, 500 and one bill for
            // each member, and 1000 more in the members' sum.
            EXPECT_EQ(counted(answers, "0000"), 16) << ::testing::PrintToString(answers);
            EXPECT_EQ(sandbox::RedPaperRole::task(store(), run.names.at("task"))["status"], Value("114"));
            for (const auto& share : sandbox::RedPaperRole::subTasks(store(), run.names.at("task")))
                EXPECT_EQ(share["status"], Value("99"));
            for (const Member& m : run.members) {
                EXPECT_EQ(balance(m.alias()), 500) << "each share is refunded once";
                EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bills WHERE alias = ? AND kind = ?",
                              { m.alias(), sandbox::RedPaperRole::kOrderKind }),
                    1);
            }
        },
        [](const Prepared&) { return 1000LL; } });

    // Launching a task: its payment, submitted from eight clients, is taken once and opens the task once.
    cases.push_back({ "red-packet launch paid", 8,
        [&](Prepared& run) {
            run.members = { member(50000) };
            // Sets the default configuration before the launch, so the case does not depend on
            // what the store held until then.
            ASSERT_TRUE(sandbox::RedPaperRole::setConfig(store(), sandbox::RedPaperRole::Config()));
            auto client = redPaperClient(run.payer());
            const auto made
                = redPaperCall(*client, "hbTask/createTaskOrderNew.do", "hb_create_task_order_new",
                    Value::dictionary(
                        { { "hbType", "1" }, { "userAlias", run.payer().alias() }, { "singleAmount", "500" },
                            { "personNum", "3" }, { "hbTheme", "并发" }, { "showType", "1" } }));
            ASSERT_EQ(codeOf(made), "0000") << (made ? made->toJSON() : "");
            // The reply names the launcher's own place. That row leads to the pay order the
            // cashier needs and to the task the check looks at.
            const Value sub = store().queryRow(
                "SELECT task_order_no, pay_order_id FROM redpaper_subtasks WHERE sub_task_order_no = ?",
                { (*made)["responseData"]["subTaskOrderNo"] });
            ASSERT_TRUE(sub["pay_order_id"].isString());
            run.names["order"] = sub["pay_order_id"].string();
            run.names["task"] = sub["task_order_no"].string();
        },
        [](const Prepared& run, int) {
            return cashierSender(run.payer(), run.names.at("order"),
                submission(run.names.at("order"), 500, false, run.payer()));
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // After the one payment the task must have a single place, marked paid. The single
            // bill also rules out a payment that was taken and given back, which the balance could
            // hide. The 500 are then held by the task, so the members' sum falls by that amount.
            EXPECT_EQ(counted(answers, "0000"), 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, PaymentCashier::kPaidOrderCode), 7);
            EXPECT_EQ(sandbox::RedPaperRole::task(store(), run.names.at("task"))["status"], Value("101"));
            const auto shares = sandbox::RedPaperRole::subTasks(store(), run.names.at("task"));
            ASSERT_EQ(shares.size(), 1u) << "the launcher's one place";
            EXPECT_EQ(shares[0]["status"], Value("11"));
            EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bills WHERE alias = ?", { run.payer().alias() }), 1)
                << "paid once, nothing refunded";
        },
        [](const Prepared&) { return -500LL; } });
    // One member, one place: the same member's join sent sixteen times at once makes one place and
    // one order, and every answer hands out that place.
    cases.push_back({ "red-packet join sent at once", 16,
        [&](Prepared& run) {
            // The task has three places and the launcher holds one, so two are free. A doubled
            // join would find room, and the check can tell whether repeats are recognised by
            // member and not merely stopped by a full task.
            run.members = { member(0), member(0) };
            sandbox::RedPaperRole::Task task;
            task.promoter = run.payer().alias();
            task.singleAmount = 500;
            task.personNum = 3;
            run.names["task"] = redPaperTask(task, { &run.payer() });
        },
        [&](const Prepared& run, int) {
            auto client = redPaperClient(run.payee());
            const Value fields = Value::dictionary(
                { { "taskOrderNo", run.names.at("task") }, { "partakeUserAlias", run.payee().alias() } });
            return std::function<std::string()>([client, fields] {
                const auto reply = redPaperCall(*client, "hbTask/partakeTask.do", "hb_partake_task", fields);
                // The place number is part of the answer, so the check can demand that all sixteen
                // requests got the same place and not just that they succeeded.
                return codeOf(reply) + ":"
                    + (reply && (*reply)["responseData"]["subTaskOrderNo"].isString()
                            ? (*reply)["responseData"]["subTaskOrderNo"].string()
                            : std::string());
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            const auto places = store().query(
                "SELECT sub_task_order_no, pay_order_id FROM redpaper_subtasks WHERE task_order_no = ? AND "
                "alias = ?",
                { run.names.at("task"), run.payee().alias() });
            ASSERT_EQ(places.size(), 1u) << "one place of the member";
            EXPECT_EQ(counted(answers, "0000:" + places[0]["sub_task_order_no"].string()), 16)
                << "every join is answered with that place: " << ::testing::PrintToString(answers);
            // Checked beside the number of places, because a repeated join could reuse the place
            // and still leave the member a second order to pay.
            EXPECT_EQ(count("SELECT COUNT(*) AS n FROM payment_orders WHERE alias = ? AND kind = ?",
                          { run.payee().alias(), sandbox::RedPaperRole::kOrderKind }),
                1)
                << "one order to pay for it";
        },
        [](const Prepared&) { return 0LL; }, 4 });
    // Paying a share: eight members holding an unpaid place pay for the task's last free place at once;
    // one takes it, the task completes and splits once, the other seven are refunded once.
    cases.push_back({ "red-packet shares paid for the last place", 8,
        [&](Prepared& run) {
            // The launcher already has a paid place in a task for two, so one is free. Each of the
            // eight joiners has exactly the 500 for one share, and a second charge could not go
            // unnoticed.
            run.members = { member(0) };
            for (int i = 0; i < 8; ++i)
                run.members.push_back(member(500));
            sandbox::RedPaperRole::Task task;
            task.promoter = run.payer().alias();
            task.singleAmount = 500;
            task.personNum = 2;
            run.names["task"] = redPaperTask(task, { &run.payer() });
            for (std::size_t i = 1; i < run.members.size(); ++i) {
                // All eight joins have to succeed although one place is free, because an unpaid
                // place does not use it up. The contest for the last place happens at payment.
                auto client = redPaperClient(run.members[i]);
                const auto joined = redPaperCall(*client, "hbTask/partakeTask.do", "hb_partake_task",
                    Value::dictionary({ { "taskOrderNo", run.names.at("task") },
                        { "partakeUserAlias", run.members[i].alias() } }));
                ASSERT_EQ(codeOf(joined), "0000") << (joined ? joined->toJSON() : "");
                const Value place = store().queryRow(
                    "SELECT pay_order_id FROM redpaper_subtasks WHERE sub_task_order_no = ?",
                    { (*joined)["responseData"]["subTaskOrderNo"] });
                ASSERT_TRUE(place["pay_order_id"].isString());
                run.names["order" + std::to_string(i)] = place["pay_order_id"].string();
            }
        },
        [](const Prepared& run, int thread) {
            // The launcher is member 0 and does not pay here, so thread 0 acts for member 1 with
            // "order1" and thread 7 for member 8 with "order8".
            const Member& joiner = run.members.at(static_cast<std::size_t>(thread) + 1);
            const std::string order = run.names.at("order" + std::to_string(thread + 1));
            return cashierSender(joiner, order, submission(order, 500, false, joiner));
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // All eight payments are accepted by the cashier, and the seven that came too late are
            // refunded. So the answers do not show who won, and the places, split and balances
            // below have to.
            EXPECT_EQ(counted(answers, "0000"), 8) << ::testing::PrintToString(answers);
            EXPECT_EQ(sandbox::RedPaperRole::task(store(), run.names.at("task"))["status"], Value("111"));
            long placed = 0;
            long refunded = 0;
            long long split = 0;
            for (const auto& share : sandbox::RedPaperRole::subTasks(store(), run.names.at("task"))) {
                placed += share["status"] == Value("11") ? 1 : 0;
                refunded += share["status"] == Value("12") && share["fail_code"] == Value("0255") ? 1 : 0;
                // The two paid shares of 500 form a pool of 1000. The sum runs over all places, so
                // it also shows that the refunded ones got nothing and that the pool was not split
                // twice.
                split += share["get_amount"].integerValue();
            }
            EXPECT_EQ(placed, 2) << "the launcher and one joiner";
            EXPECT_EQ(refunded, 7);
            EXPECT_EQ(split, 1000) << "the pool is split once";
            // One joiner ends with 0 and seven are back at 500, which makes 3500. The members
            // started with 4000 between them, and this gives the expected change of -500.
            long long balances = 0;
            for (std::size_t i = 1; i < run.members.size(); ++i) {
                const long long fen = balance(run.members[i].alias());
                EXPECT_TRUE(fen == 0 || fen == 500) << "paid once, refunded at most once: " << fen;
                balances += fen;
            }
            EXPECT_EQ(balances, 7 * 500);
        },
        [](const Prepared&) { return -500LL; } });
    // The split paid out: each member of a completed task opens its share from four clients at once;
    // each share is credited once and the task is done once every share is opened.
    cases.push_back({ "red-packet shares opened at once", 16,
        [&](Prepared& run) {
            run.members = { member(0), member(0), member(0), member(0) };
            sandbox::RedPaperRole::Task task;
            task.promoter = run.payer().alias();
            task.singleAmount = 500;
            task.personNum = 4;
            // Seeded directly in the status that the previous case ends with, so this case starts
            // from a completed split. The four amounts add up to 2000, which is four shares of
            // 500.
            task.status = "111";
            run.names["task"]
                = redPaperTask(task, { &run.members[0], &run.members[1], &run.members[2], &run.members[3] },
                    { 800, 600, 400, 200 });
        },
        [&](const Prepared& run, int thread) {
            // Sixteen threads over four members make four clients for each: threads 0, 4, 8 and 12
            // act for member 0. Each share is therefore contested only by its own member's
            // requests.
            const Member& m = run.members.at(static_cast<std::size_t>(thread % 4));
            auto client = redPaperClient(m);
            const Value fields
                = Value::dictionary({ { "taskOrderNo", run.names.at("task") }, { "userAlias", m.alias() } });
            return std::function<std::string()>([client, fields] {
                return codeOf(redPaperCall(*client, "hbTaskSaloon/grantHongbao.do", "grant_hongbao", fields));
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // One request per member is granted and the other three are refused: 4 granted and 12
            // refused make 16. The different amounts show that each member got the share meant for
            // them and not just a share.
            EXPECT_EQ(counted(answers, "0000"), 4) << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, "2018"), 12);
            const long long shares[] = { 800, 600, 400, 200 };
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(balance(run.members[i].alias()), shares[i]) << "each share is credited once";
            }
            for (const auto& share : sandbox::RedPaperRole::subTasks(store(), run.names.at("task"))) {
                EXPECT_EQ(share["status"], Value("15"));
            }
            EXPECT_EQ(sandbox::RedPaperRole::task(store(), run.names.at("task"))["status"], Value("113"));
        },
        [](const Prepared&) { return 2000LL; } });
    // The grab of a time task's pot once its opening time has passed: four members with a paid share
    // grab three packets from four clients each at once; three packets go out, once each, and they
    // sum to the pot; the fourth member is left out.
    cases.push_back({ "red-packet grab at once", 16,
        [&](Prepared& run) {
            run.members = { member(0), member(0), member(0), member(0) };
            sandbox::RedPaperRole::Task task;
            task.promoter = run.payer().alias();
            task.hbType = "2";
            task.showType = "0";
            // Four paid places of 300 make a pot of 1200, shared among three packets. There is one
            // packet fewer than there are members, so exactly one of them has to go without.
            task.singleAmount = 300;
            task.personNum = 0;
            task.packetCount = 3;
            // The opening time lies 60 seconds in the past, in milliseconds like the task's other
            // times, so grabbing is allowed from the first request on.
            task.endTime = (platform::Clock::current().now() - 60.0) * 1000.0;
            run.names["task"]
                = redPaperTask(task, { &run.members[0], &run.members[1], &run.members[2], &run.members[3] });
        },
        [&](const Prepared& run, int thread) {
            const Member& m = run.members.at(static_cast<std::size_t>(thread % 4));
            auto client = redPaperClient(m);
            const Value fields
                = Value::dictionary({ { "taskOrderNo", run.names.at("task") }, { "userAlias", m.alias() } });
            return std::function<std::string()>([client, fields] {
                return codeOf(redPaperCall(*client, "hbTaskSaloon/grabHongbao.do", "grabHongbao", fields));
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // Who gets a packet and how large it is are left open. Fixed are three grabs, one
            // member left out, at most one packet for each member, and a members' sum that rises
            // by the full pot of 1200.
            EXPECT_EQ(counted(answers, "0000"), 3) << ::testing::PrintToString(answers);
            long grabbed = 0;
            long leftOut = 0;
            for (const auto& share : sandbox::RedPaperRole::subTasks(store(), run.names.at("task"))) {
                grabbed += share["status"] == Value("15") ? 1 : 0;
                leftOut += share["status"] == Value("98") ? 1 : 0;
            }
            EXPECT_EQ(grabbed, 3);
            EXPECT_EQ(leftOut, 1);
            for (const Member& m : run.members) {
                EXPECT_LE(count("SELECT COUNT(*) AS n FROM bills WHERE alias = ? AND kind = ?",
                              { m.alias(), sandbox::RedPaperRole::kOrderKind }),
                    1)
                    << "a packet at most once to each";
            }
            EXPECT_EQ(sandbox::RedPaperRole::task(store(), run.names.at("task"))["status"], Value("113"));
        },
        [](const Prepared&) { return 1200LL; } });

    // ---- Guesses ----
    cases.push_back({ "wrong six-digit pay passwords", 16,
        [&](Prepared& run) {
            run.members = { member(0) };
            // Its recovery means made beforehand, so a guess's first write is its count.
            ASSERT_TRUE(sandbox::PayPasswordRole::setSecurity(store(), run.payer().alias(), 0, "true"));
        },
        [&](const Prepared& run, int) {
            // The fields go as "name=value" text and not as JSON, which selects the call()
            // overload that encrypts a string as it stands.
            return backEndSender(run.payer(), "GET", "/ridozaze/paymentSimplepwd/validateSimplepwd.do",
                "validate_simplepwd",
                "accountNo=" + run.payer().account.accountNo + "&paymentSimplepwd=" + wrongWire);
        },
        [&](const Prepared& run, const std::vector<std::string>& answers) {
            // The guess that reaches the limit is already answered as locked. With a limit of 5,
            // for example, four answers would be "0001" and the other twelve "4002". The stored
            // count stops at the limit, so guesses that arrive after the lock do not raise it.
            EXPECT_EQ(counted(answers, "0001"), maxTries - 1) << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, "4002"), 16 - (maxTries - 1));
            const Value account = store().queryRow(
                "SELECT wrong_tries, locked FROM payment_accounts WHERE alias = ?", { run.payer().alias() });
            EXPECT_EQ(account["wrong_tries"].integerValue(), maxTries) << "every guess counted";
            EXPECT_EQ(account["locked"].integerValue(), 1);
        },
        [](const Prepared&) { return 0LL; }, 4 });
    cases.push_back({ "wrong pay passwords at the cashier", 16,
        [&](Prepared& run) {
            run.members = { member(30000) };
            run.names["order"] = cashierOrder(run, "merchant", 500);
        },
        [&](const Prepared& run, int) {
            return cashierSender(run.payer(), run.names.at("order"),
                submission(run.names.at("order"), 500, false, run.payer(), wrongWire));
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // The same rule at the cashier, with its own codes and limit: one guess fewer than the
            // limit is answered as wrong and the rest as locked. The order has to stay unpaid and
            // the 30000 untouched.
            EXPECT_EQ(counted(answers, PaymentCashier::kWrongPasswordCode), PaymentCashier::kMaxPayTries - 1)
                << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, PaymentCashier::kLockedCode), 16 - (PaymentCashier::kMaxPayTries - 1));
            EXPECT_EQ(PaymentCashier::wrongTries(store(), run.payer().alias()), PaymentCashier::kMaxPayTries);
            EXPECT_EQ(PaymentCashier::orderStatus(store(), run.names.at("order")), "unpaid");
        },
        [](const Prepared&) { return 0LL; }, 4 });
    cases.push_back({ "wrong login passwords", 16,
        [&](Prepared& run) {
            run.members = { member(0) };
            sandbox::LoginVerification::Policy none;
            none.mode = "none";
            ASSERT_TRUE(backEnd_->login().verification().setPolicy(run.payer().alias(), none));
        },
        [&](const Prepared& run, int) {
            // The clients are signed in as nobody and name the member only in the data. The wrong
            // guesses are therefore counted for the account named, not for a session.
            auto client = backEndClient(nullptr);
            const std::string data = Value::dictionary(
                { { "userName", run.payer().alias() }, { "password", "bm29ATKkUB6iHSIqt53yKU==" },
                    { "randomPwd", "ABCDEFGHIJKLMNOP" } })
                                         .toJSON();
            return std::function<std::string()>([client, data] {
                return codeOf(client->send("POST", LoginRole::kPasswordLoginPath, { { "data", data } }));
            });
        },
        [](const Prepared& run, const std::vector<std::string>& answers) {
            // The attempt that reaches the limit gets the locking answer, so
            // LoginRole::kMaxWrongTries - 1 attempts are answered as wrong and the rest of the
            // sixteen as locked.
            EXPECT_EQ(counted(answers, "B0004"), LoginRole::kMaxWrongTries - 1)
                << ::testing::PrintToString(answers);
            EXPECT_EQ(counted(answers, "B0009"), 16 - (LoginRole::kMaxWrongTries - 1));
            EXPECT_EQ(backEnd_->login().wrongTries(run.payer().alias()), LoginRole::kMaxWrongTries);
        },
        [](const Prepared&) { return 0LL; }, 4 });

    // The operations whose check a request could pass on what it read before another's write.
    for (auto& c : cases)
        for (const char* name : { "fund redemption to the balance", "withdrawal to a card",
                 "withdrawal through the purse", "wrong six-digit pay passwords",
                 "wrong pay passwords at the cashier", "wrong login passwords",
                 "red-packet join sent at once", "red-packet shares paid for the last place",
                 "red-packet shares opened at once", "red-packet grab at once" })
            c.togetherAtFirstWrite = c.togetherAtFirstWrite || std::string_view(c.name) == name;

    for (const auto& c : cases)
        for (int round = 0; round < c.rounds; ++round) {
            // Names the case and round in every failure reported within this scope on this thread.
            // Without it, a failure in a shared helper would not tell which case it belongs to.
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round + 1));
            // A new run for each round, so no member, order or count of wrong guesses carries over
            // from the round before.
            Prepared run;
            c.prepare(run);
            // An ASSERT that failed in `prepare` has only left that function. Going on would start
            // senders that look for names never set, and at() throwing in one of their threads
            // would end the whole process. A fatal failure in an earlier `check` also ends the
            // test here, after the next preparation.
            if (::testing::Test::HasFatalFailure())
                return;
            run.moneyBefore = money(run);
            const auto answers = atOnce(c, run);
            c.check(run, answers);
            // Compares the change and not the totals, so the cases can start with different
            // amounts. It applies to every case, including those whose own check looks only at
            // answers and records.
            EXPECT_EQ(money(run) - run.moneyBefore, c.moneyMoved(run)) << "the store adds up";
            for (const auto& m : run.members)
                EXPECT_EQ(loginBalance(m.alias()), balance(m.alias())) << "both account tables agree";
        }
}

// Sends its requests one after another, without the gate or the observers. What it tests is that
// the bill itself guards against a second payment, even when two separate cashier orders for it
// are both still unpaid.
TEST_F(ConcurrentOperationsTest, ABillIsSettledOnceHoweverManyOrdersAreOpenedForIt)
{
    const Member payer = member(20000);
    const Member other = member(20000);
    const std::string account = "79" + digits(8);
    ASSERT_TRUE(sandbox::LifePayRole::issueBill(store(), "NJSW", account, 4560, "张三丰"));
    const Value bill = store().queryRow("SELECT id FROM life_bills WHERE charge_account = ?", { account });
    // Asks for an order of the bill as the given member and returns the code and the order number
    // joined by ':'. A refusal without a number ends at the colon, which is why the refusals below
    // are compared with texts such as "0404:".
    auto create = [&](const Member& m) {
        auto client = backEndClient(&m);
        const auto reply = client->call("GET",
            std::string(sandbox::LifePayRole::kBasePath) + "chargeCreateOrder.do", "chargeCreateOrder",
            Value::dictionary({ { "partner", "PLM_IOS" }, { "buyerAccountNo", m.account.accountNo },
                { "ext1", std::to_string(bill["id"].integerValue()) }, { "chargeAccount", account },
                { "agencyChargeAmount", "4560" } }));
        return codeOf(reply) + ":"
            + (reply && (*reply)["responseData"]["orderId"].isString()
                    ? (*reply)["responseData"]["orderId"].string()
                    : std::string());
    };
    const std::string first = create(payer);
    // The five characters are the code and the colon. The order number starts right after them,
    // and substr(5) below takes it from there.
    ASSERT_EQ(first.substr(0, 5), "0000:");
    EXPECT_EQ(create(payer), first) << "asked again, the order that waits is answered";
    EXPECT_EQ(create(other), "0404:") << "nobody gets a second order of the bill while one waits";
    ASSERT_EQ(sandbox::LifePayRole::orders(store(), payer.alias()).size(), 1u);

    // A second unpaid order of the same bill beside the first, as a back end that opened one per request
    // left them: both are offered to the cashier, the bill is paid by one.
    Prepared run;
    // cashierOrder takes a run but needs no more than the payer for an order of this kind, so a
    // run with one member is enough.
    run.members = { payer };
    const std::string second = cashierOrder(run, sandbox::LifePayRole::kOrderKind, 4560);
    // The row is written straight into the store because the back end has just refused to open a
    // second order. It names the same bill as the first order and has a cashier order of its own.
    ASSERT_TRUE(store().execute("INSERT INTO life_orders(order_id, alias, pay_order_id, order_text, bill_id, "
                                "amount_fen, status, created_at) VALUES(?,?,?,'',?,4560,'unpaid',0)",
        { "LP" + second, payer.alias(), second, bill["id"] }));
    const Value firstOrder
        = store().queryRow("SELECT pay_order_id FROM life_orders WHERE order_id = ?", { first.substr(5) });
    ASSERT_TRUE(firstOrder["pay_order_id"].isString());
    const std::string firstPay = firstOrder["pay_order_id"].string();

    // The second pair of parentheses calls the returned sender at once, so each line opens the
    // cashier and submits. The first order has to be paid before the second is tried, since its
    // payment is what settles the bill.
    EXPECT_EQ(cashierSender(payer, firstPay, submission(firstPay, 4560, false, payer))(), "0000");
    // The cashier still opens on the second order, and cashierSender expects that to succeed. The
    // refusal has to come at the submission, where money would move. Any code but success is
    // accepted here.
    EXPECT_NE(cashierSender(payer, second, submission(second, 4560, false, payer))(), "0000")
        << "the bill is settled: its other order is refused";
    EXPECT_EQ(balance(payer.alias()), 20000 - 4560) << "the bill's amount is taken once";
    EXPECT_EQ(loginBalance(payer.alias()), 20000 - 4560);
    // The refused order stays unpaid, and the payer has a single bill entry. Together with the
    // balance of 15440 in both tables, this shows that the refusal left no half-finished payment.
    EXPECT_EQ(PaymentCashier::orderStatus(store(), second), "unpaid") << "the refusal moved nothing";
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM bills WHERE alias = ?", { payer.alias() }), 1);
    EXPECT_EQ(store().queryRow("SELECT settled FROM life_bills WHERE id = ?", { bill["id"] })["settled"],
        Value(1LL));
    // This is another code than the "0404:" given while an order was waiting, so a bill that has
    // been paid is told apart from one that somebody is about to pay.
    EXPECT_EQ(create(payer), "0402:") << "a settled bill gets no new order";
}

} // namespace
