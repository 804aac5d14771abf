/*
 * Runs sandbox roles against a store whose writes are made to fail and checks what the caller is
 * told and which rows remain. The fixture starts a server on plain HTTP, and its blockWrites puts
 * an aborting trigger on one table, so a single kind of write fails while reads go on. Cases run
 * once free and once blocked; the free run shows that the request itself is good, so the refusal
 * comes from the block. A process-wide count of write failures whose result nobody looked at tells
 * a handler that refused by itself from one that ignored the failure. The order is reset, seed,
 * block, request, since a block set earlier could stop the seeding.
 */
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/CreditCardRepayment/CreditRepaymentRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Tests/Sandbox/PlainCall.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::net;
using namespace sandbox;

namespace {

// The NOT NULL on body gives the tests a write that fails without a trigger: inserting NULL is
// refused by the table itself.
constexpr const char* kWriteFailureTables = "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, "
                                            "body TEXT NOT NULL);";

// A sandbox on plain HTTP and a session to call it, for the tests of what a failed write answers.
class StoreWriteFailureTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use server_ without
    // checking it. The notes table has to be there again after every store.reset(), because the
    // cases insert into it right after one.
    void SetUp() override
    {
        SandboxServer::Options options;
        options.https = false;
        server_ = std::make_unique<SandboxServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        ASSERT_TRUE(server_->store().defineTables("write-failure-notes", kWriteFailureTables));
    }
    void TearDown() override { server_->stop(); }

    // A status of 0 stands for no HTTP answer, as no real reply carries it.
    struct Answer {
        int status = 0;
        std::string body;
    };
    // Sends whatever method it is given, GET being only the default. The call goes through the
    // server over HTTP, so the answer includes what the server makes of a handler's reply, which a
    // handler called directly would not show.
    Answer get(HostRole role, const std::string& pathAndQuery, const char* method = "GET",
        const std::string& cookie = {})
    {
        const auto answer
            = sandboxtest::plainCall(*session_, server_->baseURL(role) + pathAndQuery, method, cookie);
        return { answer.status, answer.body };
    }
    // A body that is no JSON fails the test but does not end it; the null Value returned lets the
    // remaining checks of the case still run and report.
    Value json(const Answer& answer)
    {
        auto value = Value::fromJSON(answer.body);
        EXPECT_TRUE(value) << answer.body;
        return value ? *value : Value();
    }
    // Every later write of `table` of this kind ("INSERT", "UPDATE") fails, as a full or broken disk would.
    void blockWrites(const std::string& kind, const std::string& table)
    {
        // The trigger's name is built from both arguments, such as block_notes_INSERT, and the
        // tests drop it by that name. RAISE(ABORT) makes the statement fail and takes back its
        // changes. SQLite fires the trigger per row, so an UPDATE or DELETE that matches no row
        // still succeeds under a block. The arguments are joined into the SQL as they are and must
        // be plain identifiers.
        ASSERT_TRUE(server_->store().execute("CREATE TEMP TRIGGER block_" + table + "_" + kind + " BEFORE "
            + kind + " ON " + table + " BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    }

    std::unique_ptr<SandboxServer> server_;
    std::shared_ptr<URLSession> session_
        = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration());
};

// Handlers that write a note and answer "ok"; they differ in what they do with the write's result.
TEST_F(StoreWriteFailureTest, AHandlerThatGoesOnPastAFailedWriteIsAnsweredAsAFailureNeverAsSuccess)
{
    auto& store = server_->store();
    // Answers "ok" whatever became of the insert. Casting to void does not count as looking at the
    // result, so the server can tell that a failure went by and answer 500 in place of this reply.
    server_->handle(HostRole::BackEnd, "GET", "/ignores", [&store](const SandboxRequest&) {
        (void)store.execute("INSERT INTO notes(body) VALUES (?)", { "a note" });
        return SandboxReply::json(Value::dictionary({ { "answer", "ok" } }));
    });
    // Testing the result in the condition counts as looking at it, so the handler's own "refused"
    // goes out with status 200.
    server_->handle(HostRole::BackEnd, "GET", "/checks", [&store](const SandboxRequest&) {
        if (!store.execute("INSERT INTO notes(body) VALUES (?)", { "a note" }))
            return SandboxReply::json(Value::dictionary({ { "answer", "refused" } }));
        return SandboxReply::json(Value::dictionary({ { "answer", "ok" } }));
    });
    server_->handle(HostRole::BackEnd, "GET", "/undoes", [&store](const SandboxRequest&) {
        // The lambda's result decides the transaction: false undoes what it wrote and comes back
        // as `kept`. Under the block the first insert already fails, so && never runs the second.
        const bool kept = store.transaction([](SandboxStore& s) -> bool {
            return s.execute("INSERT INTO notes(body) VALUES (?)", { "first" })
                && s.execute("INSERT INTO notes(body) VALUES (?)", { "second" });
        });
        return SandboxReply::json(Value::dictionary({ { "answer", kept ? "ok" : "refused" } }));
    });

    struct Case {
        const char* path;
        bool blocked;
        int status;
        const char* answer; // "" for a body that is no JSON
    };
    // Each path runs free and then blocked. Only the handler that ignores the result gets a 500;
    // the two that look at it keep their own reply and status 200.
    const Case cases[] = {
        { "/ignores", false, 200, "ok" },
        { "/ignores", true, 500, "" },
        { "/checks", false, 200, "ok" },
        { "/checks", true, 200, "refused" },
        { "/undoes", false, 200, "ok" },
        { "/undoes", true, 200, "refused" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.blocked ? " blocked" : " free"));
        // Empties the notes of the case before, so the row count below belongs to this case alone.
        store.reset();
        if (c.blocked)
            blockWrites("INSERT", "notes");
        const auto answer = get(HostRole::BackEnd, c.path);
        EXPECT_EQ(answer.status, c.status);
        // An empty expected answer means the server's own failure reply, which must not parse as
        // JSON and so cannot be taken for the handler's "ok".
        if (*c.answer) {
            EXPECT_EQ(json(answer)["answer"].string(), c.answer);
        } else {
            EXPECT_FALSE(Value::fromJSON(answer.body)) << answer.body;
        }
        const long long kept = store.queryRow("SELECT COUNT(*) AS n FROM notes")["n"].integerValue();
        // A blocked case keeps no row. A free one keeps one, or two for /undoes, whose transaction
        // inserts "first" and "second".
        EXPECT_EQ(kept, c.blocked ? 0 : (std::string(c.path) == "/undoes" ? 2 : 1));
        if (c.blocked) {
            // Without IF EXISTS the drop fails when there is no such trigger, so this also
            // confirms that the block was in place during the request.
            ASSERT_TRUE(store.execute("DROP TRIGGER block_notes_INSERT"));
        }
    }
}

// Pins down what counts as looking at a write's result: testing it or turning it into a bool does,
// discarding it does not.
TEST(WriteResultTest, OnlyAFailureNobodyLookedAtIsCounted)
{
    SandboxStore store;
    ASSERT_TRUE(store.defineTables("write-failure-notes", kWriteFailureTables));
    // The count is static and shared by the whole process, so other tests may have raised it
    // already; only differences from this value mean anything.
    const long long before = SandboxStore::unseenWriteFailures();
    EXPECT_TRUE(store.execute("INSERT INTO notes(body) VALUES ('x')"));
    (void)store.execute("INSERT INTO notes(body) VALUES ('y')");
    EXPECT_EQ(SandboxStore::unseenWriteFailures(), before) << "successes are never counted";

    EXPECT_FALSE(store.execute("INSERT INTO nowhere VALUES (1)"));
    // Turning the result into a bool is enough to count as looking at it, even before `kept` is
    // tested.
    const bool kept = store.execute("INSERT INTO notes(body) VALUES (NULL)");
    EXPECT_FALSE(kept);
    EXPECT_EQ(SandboxStore::unseenWriteFailures(), before) << "looked at, so handled";

    (void)store.execute("INSERT INTO nowhere VALUES (1)");
    // The same failing statement as the one tested above, but discarded, so the count goes up by
    // exactly one.
    EXPECT_EQ(SandboxStore::unseenWriteFailures(), before + 1);
    {
        // The inner scope destroys both objects before the count is read. The failure must pass on
        // to `taken` with the move; if `moved` still held it too, the count would be before + 3.
        auto moved = store.execute("INSERT INTO notes(body) VALUES (NULL)");
        auto taken = std::move(moved);
        (void)taken;
    }
    EXPECT_EQ(SandboxStore::unseenWriteFailures(), before + 2) << "a moved result counts once";
}

// The chat's operations answer their own refusal when what they write is not kept.
TEST_F(StoreWriteFailureTest, ChatOperationsAnswerTheirRefusalWhenTheirWriteFails)
{
    BackendEnvelope envelope;
    ChatRole::install(*server_, envelope);
    auto& store = server_->store();
    // Just the login columns this test fills in. The rows link the cookie's session to the alias
    // u1, and u1 to the customer number that the requests carry.
    ASSERT_TRUE(store.defineTables("write-failure-chat-login",
        "CREATE TABLE IF NOT EXISTS login_accounts(alias TEXT PRIMARY KEY, account_no TEXT, cust_no TEXT);"
        "CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY, alias TEXT, random_key TEXT, "
        "issued_at REAL, ended INTEGER NOT NULL DEFAULT 0);"));
    const std::string session = "WSCHAT01";
    envelope.registerSessionKey(session, "k0123456789abcdef");
    const std::string cookie = "JSESSIONID=" + session;
    const std::string custNo = "C7001";
    // Ends in "cmd=", so an operation is appended directly, followed by its further fields, as in
    // "opinion&chatId=...".
    const std::string visitor = std::string(ChatRole::kVisitorPath) + "?custNo=" + custNo
        + "&channelId=" + ChatRole::kChannelId + "&companyId=" + ChatRole::kCompanyId + "&cmd=";

    struct Case {
        const char* operation;
        const char* blockedKind;
        const char* blockedTable;
        const char* key; // of the reply
        const char* success;
        const char* refusal;
    };
    // The two reply styles use opposite digits: "ret" is "0" for success, while "code" is "1" for
    // success. Reading the wrong key would turn the expectation round.
    const Case cases[] = {
        { "send", "INSERT", "chat_messages", "ret", "0", "1" },
        { "endChat", "UPDATE", "chat_sessions", "code", "1", "0" },
        { "opinion", "UPDATE", "chat_sessions", "code", "1", "0" },
        { "fetch", "UPDATE", "chat_messages", "ret", "0", "1" },
    };
    for (const bool blocked : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.operation) + (blocked ? " blocked" : " free"));
            // No DROP TRIGGER follows the chat_sessions cases, so the loop relies on this reset to
            // clear the last block. One left over would stop the next opening, which updates
            // chat_sessions, and endChat and opinion would ask for the same trigger name.
            store.reset();
            ASSERT_TRUE(store.execute("INSERT INTO login_accounts VALUES('u1', 'A0001', ?)", { custNo }));
            ASSERT_TRUE(store.execute(
                "INSERT INTO login_sessions(session_id, alias, issued_at) VALUES(?, 'u1', 0)", { session }));
            ASSERT_TRUE(ChatRole::seedDemo(store));
            // With nobody ahead, the visitor gets an agent at once, so the opening below can
            // answer "1" with an agent's id and the session counts as "chatting".
            ASSERT_TRUE(ChatRole::setPeopleAhead(store, 0));
            const Value opened = json(get(HostRole::Chat, visitor + "b2cChat", "GET", cookie));
            ASSERT_EQ(opened["code"].string(), "1");
            const std::string chatId = opened["chatId"].string();
            const std::string agent = opened["customerId"].string();
            // Gives the fetch case one message to hand out. It is written before the block, so a
            // blocked chat_messages table does not stop it.
            ASSERT_TRUE(ChatRole::agentSend(store, chatId, "100", "您好"));
            if (blocked)
                blockWrites(c.blockedKind, c.blockedTable);

            const std::string operation = c.operation;
            std::string path;
            if (operation == "send")
                path = std::string(ChatRole::kSendPath) + "?chatId=" + chatId + "&from=" + custNo
                    + "&to=" + agent + "&companyId=" + ChatRole::kCompanyId + "&msgType=100&msgCentent=hello";
            else if (operation == "fetch")
                path = std::string(ChatRole::kFetchPath) + "?chatID=" + chatId + "&deviceType=3";
            else if (operation == "opinion")
                path = visitor + "opinion&chatId=" + chatId + "&opinion=1&unsatisfy=";
            else
                path = visitor + operation + "&chatId=" + chatId;
            // Only "send" is posted, and its fields still travel in the query string.
            const auto answer = get(HostRole::Chat, path, operation == "send" ? "POST" : "GET", cookie);
            // The refusal is carried in the body alone, so the HTTP status is 200 either way. The
            // 500 for an ignored failure would show up here.
            EXPECT_EQ(answer.status, 200);
            EXPECT_EQ(json(answer)[c.key].string(), blocked ? c.refusal : c.success);

            // This Value hides the session id string of the same name for the rest of the block.
            const Value session = ChatRole::session(store, chatId);
            if (operation == "send")
                EXPECT_EQ(ChatRole::visitorMessages(store, chatId).size(), blocked ? 0u : 1u);
            else if (operation == "endChat")
                EXPECT_EQ(session["status"].string(), blocked ? "chatting" : "ended");
            else if (operation == "opinion")
                EXPECT_EQ(session["opinion"].string(), blocked ? "" : "1");
            else {
                // An agent message not marked delivered is handed out by the next fetch, once.
                const Value fetched = json(answer)["getMsg"];
                // When the delivered mark cannot be written, the message is held back rather than
                // handed out, since otherwise a later fetch would deliver it a second time.
                EXPECT_EQ(fetched.size(), blocked ? 0u : 1u);
                // IF EXISTS, because the free run has no trigger to drop. The second fetch must be
                // unblocked to show whether the message is still waiting.
                ASSERT_TRUE(store.execute("DROP TRIGGER IF EXISTS block_chat_messages_UPDATE"));
                const Value again = json(get(HostRole::Chat, path, "GET", cookie))["getMsg"];
                // The two fetches together hand the message out exactly once: 0 then 1 after a
                // blocked first fetch, 1 then 0 after a free one.
                EXPECT_EQ(again.size(), blocked ? 1u : 0u);
            }
        }
    }

    // Opening a chat whose agent cannot be kept leaves no queue place behind and opens nothing; a
    // picture that is not kept has no address.
    store.reset();
    ASSERT_TRUE(store.execute("INSERT INTO login_accounts VALUES('u1', 'A0001', ?)", { custNo }));
    ASSERT_TRUE(store.execute(
        "INSERT INTO login_sessions(session_id, alias, issued_at) VALUES(?, 'u1', 0)", { session }));
    ASSERT_TRUE(ChatRole::seedDemo(store));
    ASSERT_TRUE(ChatRole::setPeopleAhead(store, 0));
    // Only updates are blocked, so a session row can still be inserted on the way. The empty table
    // below therefore shows that the opening leaves no such row behind when its update fails.
    blockWrites("UPDATE", "chat_sessions");
    const auto refused = get(HostRole::Chat, visitor + "b2cChat", "GET", cookie);
    EXPECT_NE(json(refused)["code"].string(), "1") << refused.body;
    EXPECT_TRUE(store.query("SELECT id FROM chat_sessions").empty());
    ASSERT_TRUE(store.execute("DROP TRIGGER block_chat_sessions_UPDATE"));
    // The same request succeeds once the trigger is gone, so the refusal came from the block and
    // left nothing that hinders a new try.
    ASSERT_EQ(json(get(HostRole::Chat, visitor + "b2cChat", "GET", cookie))["code"].string(), "1");
    blockWrites("INSERT", "chat_images");
    // The upload handler is called directly with a file part built by hand, which spares the test
    // a multipart body.
    const auto upload = server_->handlerFor(HostRole::Chat, "POST", ChatRole::kUploadPath);
    ASSERT_TRUE(upload);
    SandboxRequest picture;
    picture.role = HostRole::Chat;
    picture.method = "POST";
    picture.path = ChatRole::kUploadPath;
    picture.headers.set("Cookie", cookie);
    picture.files.push_back({ "file", "lalal", "image/png/jpeg", "GIF89a a picture" });
    const long long unseen = SandboxStore::unseenWriteFailures();
    const SandboxReply stored = upload(picture);
    // An unchanged count shows that the handler looked at its failed insert and refused by itself.
    EXPECT_EQ(SandboxStore::unseenWriteFailures(), unseen);
    EXPECT_NE(stored.status, 200);
    EXPECT_EQ(stored.body.find("result"), std::string::npos) << stored.body;
}

// The repayment's writes answer the role's busy refusal when they are not kept, and nothing goes unseen.
TEST_F(StoreWriteFailureTest, RepaymentOperationsAnswerTheirBusyRefusalWhenTheirWriteFails)
{
    BackendEnvelope envelope;
    CreditRepaymentRole::install(*server_, envelope);
    auto& store = server_->store();
    ASSERT_TRUE(store.defineTables("write-failure-login",
        "CREATE TABLE IF NOT EXISTS login_accounts(alias TEXT PRIMARY KEY, account_no TEXT, name TEXT);"
        "CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY, alias TEXT, random_key TEXT, "
        "issued_at REAL, ended INTEGER NOT NULL DEFAULT 0);"));
    const std::string session = "WSREPAY01";
    // The one key serves both directions: it is registered with the envelope, stored as the
    // session's random_key, and used below to encrypt the request and decrypt the reply.
    const std::string key = "k0123456789abcdef";
    envelope.registerSessionKey(session, key);

    struct Case {
        const char* operation;
        const char* service;
        const char* blockedKind;
        const char* blockedTable;
    };
    // One operation does three kinds of write. An empty remindId inserts a card, R0001 updates it,
    // and R0001 with isDelete "T" deletes it, so each kind is blocked in turn.
    const Case cases[] = {
        { "mycreditAddOrModify.do", "repay_mycredit_add_or_modify", "INSERT", "repay_cards" },
        { "mycreditAddOrModify.do", "repay_mycredit_add_or_modify", "UPDATE", "repay_cards" },
        { "mycreditAddOrModify.do", "repay_mycredit_add_or_modify", "DELETE", "repay_cards" },
        { "createOrder.do", "repay_create_order", "INSERT", "repay_orders" },
    };
    for (const bool blocked : { false, true }) {
        for (const auto& c : cases) {
            const std::string kind = c.blockedKind;
            SCOPED_TRACE(std::string(c.operation) + " " + kind + (blocked ? " blocked" : " free"));
            store.reset();
            ASSERT_TRUE(store.execute("INSERT INTO login_accounts VALUES('u1', 'A0001', '王小明')"));
            ASSERT_TRUE(store.execute("INSERT INTO login_sessions(session_id, alias, random_key, issued_at) "
                                      "VALUES(?, 'u1', ?, 0)",
                { session, key }));
            ASSERT_TRUE(CreditRepaymentRole::seedDemo(store, "u1"));
            ASSERT_TRUE(CreditRepaymentRole::setMonthLimit(store, "00", 10000000, "NONE_SINGLE"));
            if (blocked)
                blockWrites(kind, c.blockedTable);

            Value fields = Value::dictionary({ { "partner", "KV_IPHONE" }, { "accountNo", "A0001" } });
            if (std::string(c.operation) == "createOrder.do") {
                for (const auto& [name, value] :
                    std::initializer_list<std::pair<const char*, const char*>> { { "name", "王小明" },
                        { "channel", "11" }, { "payVersion", "2" }, { "repayAmount", "10000" },
                        { "remindId", "R0001" }, { "cardNo", "6225750012345678" }, { "productId", "P_CMB" },
                        { "cardHolderName", "王小明" } })
                    fields.set(name, value);
            } else {
                // A new card for an insert; the saved card R0001 changed or removed otherwise.
                for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>> {
                         { "remindId", kind == "INSERT" ? "" : "R0001" }, { "cardNo", "6225750099990000" },
                         { "cardHolderName", "王小明" }, { "remindDay", "12" }, { "bankName", "招商银行" },
                         { "bankCode", "CMB" }, { "productdId", "P_CMB" },
                         { "isDelete", kind == "DELETE" ? "T" : "F" } })
                    fields.set(name, value);
            }
            SandboxRequest request;
            request.method = "GET";
            request.path = std::string(CreditRepaymentRole::kBasePath) + c.operation;
            request.headers.set("Cookie", "JSESSIONID=" + session);
            request.queryFields.set("service", c.service);
            // The business fields travel as one encrypted JSON text; only the service name stays
            // readable beside it.
            request.queryFields.set("data", *BackendEnvelope::encrypt(fields.toJSON(), key));
            const auto handler = server_->handlerFor(HostRole::BackEnd, "GET", request.path);
            ASSERT_TRUE(handler);
            // Taken after seeding, so the checks below do not depend on how many cards seedDemo
            // makes.
            const std::size_t cardsBefore = CreditRepaymentRole::cards(store, "u1").size();
            const long long unseenBefore = SandboxStore::unseenWriteFailures();
            const SandboxReply reply = handler(request);
            // Holds for free and blocked runs alike. A failure that the role passed over would
            // raise the count even if the reply looked like a refusal.
            EXPECT_EQ(SandboxStore::unseenWriteFailures(), unseenBefore)
                << "every write's result is looked at";

            const auto body = Value::fromJSON(reply.body);
            ASSERT_TRUE(body) << reply.body;
            // The outer reply is plain JSON whose responseContent is encrypted, so the outcome can
            // be read only after this second step.
            const auto opened = BackendEnvelope::decrypt((*body)["responseContent"].string(), key);
            ASSERT_TRUE(opened) << reply.body;
            const Value answer = Value::fromJSON(*opened).value_or(Value());
            EXPECT_EQ(answer["is_success"].string(), blocked ? "F" : "T") << *opened;
            if (blocked) {
                EXPECT_EQ(answer["desc"].string(), "抱歉，服务器忙，请稍后重试。");
            }
            const std::size_t cards = CreditRepaymentRole::cards(store, "u1").size();
            if (std::string(c.operation) == "createOrder.do") {
                EXPECT_EQ(CreditRepaymentRole::orders(store, "u1").size(), blocked ? 0u : 1u);
            } else if (kind == "INSERT") {
                EXPECT_EQ(cards, cardsBefore + (blocked ? 0 : 1));
            } else if (kind == "DELETE") {
                EXPECT_EQ(cards, cardsBefore - (blocked ? 0 : 1));
            } else {
                // Compares two booleans: the day is "12" exactly when the update went through.
                // This needs a seeded first card whose day is something other than 12.
                EXPECT_EQ(
                    CreditRepaymentRole::cards(store, "u1").front()["remind_day"].string() == "12", !blocked);
            }
            if (blocked) {
                ASSERT_TRUE(store.execute("DROP TRIGGER block_" + std::string(c.blockedTable) + "_" + kind));
            }
        }
    }
}

} // namespace
