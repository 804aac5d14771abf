// Two signed-in members of the whole back end over real HTTPS, and a caller with no session: what each
// operation that takes a member gives the other member, or the stranger, of the first member's data, and
// what it lets them change of it.

#include "Sandbox/Backend/Assets/AssetPagesRole.h"
#include "Sandbox/Backend/Assets/AssetsRole.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Feedback/FeedbackRole.h"
#include "Sandbox/Backend/Chat/ChatRole.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/RedPaper/RedPaperRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

using namespace platform;
using namespace platform::net;
using namespace sandbox;

namespace {

// A caller: a member's session (cookie and key), or none.
struct Caller {
    std::string name;
    std::string alias;
    std::string session;
    std::string key;
};

struct Answer {
    int status = 0;
    std::string contentType;
    std::string sniffing; // the X-Content-Type-Options header
    std::string body;
    // The body, and the opened content of an encrypted reply.
    std::string text;
    Value json;
};

// A 1x1 picture of each kind the chat keeps, as the bytes open.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\rIHDR", 8) + "owner-png";
const std::string kGif = "GIF89a owner-gif";

class MemberIsolationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("sandbox-isolation-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        server_ = std::make_unique<SandboxServer>();
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        backEnd_ = WalletBackEnd::install(*server_, folder_.string(), &error);
        ASSERT_TRUE(backEnd_) << error;
        ChatRole::setDemoAgentReplies(false);
        ChatRole::releasePolls(true);
        auto configuration = URLSessionConfiguration::defaultSessionConfiguration();
        configuration.addTrustedAuthority(server_->trustedAuthority());
        // Each call carries its caller's cookie itself; no jar mixes the callers.
        configuration.setHTTPShouldSetCookies(false);
        session_ = URLSession::create(configuration);
        owner_ = signIn("owner", LoginRole::demoAccount().loginName, "OWNERKEY12345678");
        other_ = signIn("other member", BalanceTransferRole::secondDemoAccount().alias, "OTHERKEY12345678");
        // The other member has a customer number of its own, so its chat calls are a member's.
        ASSERT_TRUE(store().execute(
            "UPDATE login_accounts SET cust_no = '900800700' WHERE alias = ?", { other_.alias }));
    }
    void TearDown() override
    {
        ChatRole::wakePolls();
        ChatRole::releasePolls(false);
        backEnd_.reset();
        server_->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    SandboxStore& store() { return server_->store(); }

    Caller signIn(const std::string& name, const std::string& alias, const std::string& key)
    {
        SandboxRequest request;
        auto reply = backEnd_->login().signInReply(request, alias, key, false);
        EXPECT_TRUE(reply) << alias;
        Caller caller { name, alias, {}, key };
        if (!reply)
            return caller;
        for (const auto& line : reply->setCookies) {
            const std::string prefix = std::string(LoginRole::kSessionCookie) + "=";
            if (line.rfind(prefix, 0) == 0)
                caller.session = line.substr(prefix.size(), line.find(';') - prefix.size());
        }
        EXPECT_FALSE(caller.session.empty());
        return caller;
    }

    // One request of `caller` with the query `fields`; with `service`, the back end's envelope (the
    // fields as JSON in `data`, encrypted with the caller's key: the empty one without a session).
    Answer send(const Caller& caller, HostRole role, const std::string& method, const std::string& path,
        const Value& fields, const std::string& service = {}, const std::string* upload = nullptr)
    {
        std::string query;
        const auto add = [&](const std::string& name, const std::string& value) {
            query += (query.empty() ? "" : "&") + URL::percentEncode(name) + "=" + URL::percentEncode(value);
        };
        if (!service.empty()) {
            add("service", service);
            add("data", BackendEnvelope::encrypt(fields.toJSON(), caller.key).value_or(""));
        } else {
            for (const auto& [name, value] : fields.dictionaryItems())
                add(name, value.isString() ? value.string() : value.description());
        }
        auto url = URL::parse(server_->baseURL(role, true) + path + (query.empty() ? "" : "?" + query));
        EXPECT_TRUE(url) << path;
        Answer answer;
        if (!url)
            return answer;
        URLRequest request(*url);
        request.setHTTPMethod(method);
        if (!caller.session.empty())
            request.setValueForHTTPHeaderField(
                std::string(LoginRole::kSessionCookie) + "=" + caller.session, "Cookie");
        if (upload) {
            const std::string boundary = "isolation-boundary";
            const std::string body = "--" + boundary
                + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"lalal\"\r\nContent-Type: "
                  "text/html\r\n\r\n"
                + *upload + "\r\n--" + boundary + "--\r\n";
            request.setValueForHTTPHeaderField("multipart/form-data; boundary=" + boundary, "Content-Type");
            request.setHTTPBody(Data(body.begin(), body.end()));
        }
        bool done = false;
        auto task = session_->dataTask(std::move(request),
            [&](const Data& data, const std::shared_ptr<const URLResponse>& response, const URLError*) {
                if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response)) {
                    answer.status = http->statusCode();
                    answer.contentType = http->valueForHTTPHeaderField("Content-Type").value_or("");
                    answer.sniffing = http->valueForHTTPHeaderField("X-Content-Type-Options").value_or("");
                }
                answer.body = stringFromData(data);
                done = true;
            });
        task->resume();
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 30.0)) << path;
        answer.text = answer.body;
        answer.json = Value::fromJSON(answer.body).value_or(Value());
        if (answer.json["responseContent"].isString()) {
            if (auto opened = BackendEnvelope::decrypt(answer.json["responseContent"].string(), caller.key)) {
                answer.text += "\n" + *opened;
                answer.json = Value::fromJSON(*opened).value_or(Value());
            }
        }
        return answer;
    }

    // Every row of every table that names the member (its login name, account or customer number), as
    // text: what a call of someone else must leave as it was.
    std::string rowsNaming(const std::string& alias)
    {
        const Value account = store().queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
        std::set<std::string> names { alias };
        for (const char* column : { "account_no", "cust_no" }) {
            if (account[column].isString() && !account[column].string().empty())
                names.insert(account[column].string());
        }
        std::string out;
        for (const auto& table :
            store().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            const std::string name = table["name"].string();
            // The sessions table keeps every caller's sign-ins; none of these calls signs anyone in.
            if (name.rfind("sqlite_", 0) == 0)
                continue;
            for (const auto& row : store().query("SELECT * FROM \"" + name + "\"")) {
                bool naming = false;
                for (const auto& [column, value] : row.dictionaryItems())
                    naming = naming || (value.isString() && names.count(value.string()) > 0);
                if (naming)
                    out += name + ": " + row.toJSON() + "\n";
            }
        }
        return out;
    }

    std::filesystem::path folder_;
    std::unique_ptr<SandboxServer> server_;
    std::unique_ptr<WalletBackEnd> backEnd_;
    std::shared_ptr<URLSession> session_;
    Caller owner_;
    Caller other_;
    const Caller nobody_ { "no session", "", "", "" };
};

// What the owner's chat holds once it is open: the agent's answer waiting to be fetched, the owner's
// own message and a picture it sent.
struct OwnerChat {
    std::string chatId;
    std::string agent;
    std::string picture; // the address the upload answered
};

constexpr const char* kOwnerCustNo = "100200300";
constexpr const char* kAgentAnswer = "您的专属答复：卡号尾号6688";
constexpr const char* kOwnerMessage = "我的私人问题";

// The chat's operations answer only the member's own chat: another member and a caller without a
// session neither read the owner's chat (its agent's answers, its pictures, its state) nor act in it.
TEST_F(MemberIsolationTest, TheChatAnswersOnlyItsOwnMember)
{
    ASSERT_TRUE(ChatRole::setPeopleAhead(store(), 0));
    const std::string visitor = ChatRole::kVisitorPath;
    const Answer opened = send(owner_, HostRole::Chat, "POST", visitor,
        Value::dictionary(
            { { "cmd", "b2cChat" }, { "channelId", ChatRole::kChannelId }, { "custNo", kOwnerCustNo } }));
    ASSERT_EQ(opened.json["code"].string(), "1") << opened.body;
    OwnerChat chat { opened.json["chatId"].string(), opened.json["customerId"].string(), {} };
    const Answer sent = send(owner_, HostRole::Chat, "POST", ChatRole::kSendPath,
        Value::dictionary(
            { { "companyId", ChatRole::kCompanyId }, { "chatId", chat.chatId }, { "from", kOwnerCustNo },
                { "to", chat.agent }, { "msgCentent", kOwnerMessage }, { "msgType", "100" } }));
    ASSERT_EQ(sent.json["ret"].string(), "0") << sent.body;
    const Answer uploaded
        = send(owner_, HostRole::Chat, "POST", ChatRole::kUploadPath, Value::dictionary(), {}, &kPng);
    ASSERT_EQ(uploaded.json["ret"].string(), "0") << uploaded.body;
    chat.picture = uploaded.json["result"].string();
    ASSERT_TRUE(ChatRole::agentSend(store(), chat.chatId, "100", kAgentAnswer));
    const std::string picturePath = chat.picture.substr(chat.picture.find(ChatRole::kPicturePrefix));

    // `key` and `owners`: what the reply would say were it the owner's chat answering (no key: what it
    // would hand out is among the secrets; an empty key: a page that would be found).
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        Value fields;
        const char* key;
        const char* owners;
    };
    const std::vector<Case> cases = {
        { "wait in the queue", "GET", visitor,
            Value::dictionary({ { "cmd", "waitQueue" }, { "companyId", ChatRole::kCompanyId },
                { "channelId", ChatRole::kChannelId }, { "custNo", kOwnerCustNo } }),
            "code", "1" },
        { "open a chat as the owner", "POST", visitor,
            Value::dictionary(
                { { "cmd", "b2cChat" }, { "channelId", ChatRole::kChannelId }, { "custNo", kOwnerCustNo } }),
            "code", "1" },
        { "leave the queue", "POST", visitor,
            Value::dictionary({ { "cmd", "exitWaitQueue" }, { "companyId", ChatRole::kCompanyId },
                { "chatId", chat.chatId }, { "custNo", kOwnerCustNo } }),
            "code", "1" },
        { "keep the chat alive", "POST", ChatRole::kHoldPath,
            Value::dictionary({ { "chatId", chat.chatId } }), "ret", "1" },
        { "send as the owner", "POST", ChatRole::kSendPath,
            Value::dictionary(
                { { "companyId", ChatRole::kCompanyId }, { "chatId", chat.chatId }, { "from", kOwnerCustNo },
                    { "to", chat.agent }, { "msgCentent", "冒充的消息" }, { "msgType", "100" } }),
            "ret", "0" },
        { "fetch the agent's answers", "GET", ChatRole::kFetchPath,
            Value::dictionary({ { "chatID", chat.chatId }, { "deviceType", "3" } }), nullptr, nullptr },
        { "poll the chat", "GET", ChatRole::kCometPath,
            Value::dictionary(
                { { "c", chat.chatId }, { "u", kOwnerCustNo }, { "t", "2026-12-17 10:00:00" } }),
            "msgNotice", "1" },
        { "rate the chat", "POST", visitor,
            Value::dictionary({ { "cmd", "opinion" }, { "companyId", ChatRole::kCompanyId },
                { "chatId", chat.chatId }, { "opinion", "2" }, { "unsatisfy", "冒充" } }),
            "code", "1" },
        { "end the chat", "POST", visitor,
            Value::dictionary({ { "cmd", "endChat" }, { "chatId", chat.chatId } }), "code", "1" },
        { "see the owner's picture", "GET", picturePath, Value::dictionary(), "", "" },
    };
    for (const Caller* caller : std::vector<const Caller*> { &other_, &nobody_ }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(caller->name + ": " + c.what);
            const std::string before = rowsNaming(owner_.alias) + rowsNaming(kOwnerCustNo);
            const Answer answer = send(*caller, HostRole::Chat, c.method, c.path, c.fields);
            for (const std::string& secret : { std::string(kAgentAnswer), std::string(kOwnerMessage),
                     std::string("owner-png"), chat.agent })
                EXPECT_EQ(answer.body.find(secret), std::string::npos) << answer.body;
            // Nothing of the owner's chat is told: not its ids, nor that it is on or has news.
            if (c.key && *c.key) {
                EXPECT_NE(answer.json[c.key].string(), c.owners) << answer.body;
            } else if (c.key) {
                EXPECT_EQ(answer.status, 404) << answer.body;
            }
            EXPECT_EQ(answer.json["chatId"].string(), "") << answer.body;
            EXPECT_EQ(rowsNaming(owner_.alias) + rowsNaming(kOwnerCustNo), before);
        }
        // An upload of someone without an open chat of its own is not kept, least of all in the owner's.
        const Answer upload
            = send(*caller, HostRole::Chat, "POST", ChatRole::kUploadPath, Value::dictionary(), {}, &kGif);
        EXPECT_FALSE(upload.json["result"].isString()) << caller->name << ": " << upload.body;
        EXPECT_EQ(store().queryRow("SELECT COUNT(*) AS n FROM chat_images")["n"].integerValue(), 1);
    }

    // The owner's own chat is as it was: its answer waits, its picture is its own, the chat goes on.
    const Answer fetched = send(owner_, HostRole::Chat, "GET", ChatRole::kFetchPath,
        Value::dictionary({ { "chatID", chat.chatId }, { "deviceType", "3" } }));
    ASSERT_EQ(fetched.json["getMsg"].size(), 1u) << fetched.body;
    EXPECT_EQ(fetched.json["getMsg"][0]["msgCentent"].string(), kAgentAnswer);
    EXPECT_EQ(ChatRole::session(store(), chat.chatId)["status"].string(), "chatting");
    EXPECT_EQ(ChatRole::visitorMessages(store(), chat.chatId).size(), 1u);
    const Answer picture = send(owner_, HostRole::Chat, "GET", picturePath, Value::dictionary());
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.body, kPng);
    EXPECT_EQ(ChatRole::pictureOfChat(store(), chat.chatId, chat.picture), kPng) << "the agent sees it";
}

// A picture is kept under a name nobody can count to, served as the image its bytes are (whatever the
// uploader called it) and never sniffed; what is no picture is not kept.
TEST_F(MemberIsolationTest, ChatPicturesAreImagesUnderUnguessableNames)
{
    ASSERT_TRUE(ChatRole::setPeopleAhead(store(), 0));
    const Answer opened = send(owner_, HostRole::Chat, "POST", ChatRole::kVisitorPath,
        Value::dictionary(
            { { "cmd", "b2cChat" }, { "channelId", ChatRole::kChannelId }, { "custNo", kOwnerCustNo } }));
    ASSERT_EQ(opened.json["code"].string(), "1") << opened.body;

    struct Case {
        const char* what;
        std::string bytes;
        const char* type; // nullptr: refused
    };
    const Case cases[] = {
        { "JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg-bytes", "image/jpeg" },
        { "PNG", kPng, "image/png" },
        { "GIF", kGif, "image/gif" },
        { "WebP", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + "webp", "image/webp" },
        { "a web page", "<html><script>alert(document.cookie)</script></html>", nullptr },
        { "plain text", "just some text", nullptr },
    };
    std::set<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer uploaded
            = send(owner_, HostRole::Chat, "POST", ChatRole::kUploadPath, Value::dictionary(), {}, &c.bytes);
        if (!c.type) {
            EXPECT_EQ(uploaded.status, 415) << uploaded.body;
            EXPECT_FALSE(uploaded.json["result"].isString()) << uploaded.body;
            continue;
        }
        ASSERT_EQ(uploaded.json["ret"].string(), "0") << uploaded.body;
        const std::string address = uploaded.json["result"].string();
        const std::string name = address.substr(address.rfind('/') + 1);
        // 128 random bits in hex before the type's extension.
        EXPECT_GE(name.find('.'), 32u) << name;
        EXPECT_TRUE(names.insert(name).second);
        const Answer served
            = send(owner_, HostRole::Chat, "GET", ChatRole::kPicturePrefix + name, Value::dictionary());
        EXPECT_EQ(served.status, 200);
        EXPECT_EQ(served.body, c.bytes);
        EXPECT_EQ(served.contentType, c.type);
        EXPECT_EQ(served.sniffing, "nosniff");
    }
    EXPECT_EQ(store().queryRow("SELECT COUNT(*) AS n FROM chat_images")["n"].integerValue(), 4);
    // The old running numbers name nothing.
    for (const char* guess : { "1.jpg", "2.jpg", "0.jpg" })
        EXPECT_EQ(send(owner_, HostRole::Chat, "GET", std::string(ChatRole::kPicturePrefix) + guess,
                      Value::dictionary())
                      .status,
            404);
}

// A red-packet operation of `caller`: GET with the service and the fields in the envelope.
constexpr const char* kTaskDetail = "/ridozaze/hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do";
constexpr const char* kTaskPeople = "/ridozaze/hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do";
constexpr const char* kPartake = "/ridozaze/hbTask/partakeTask.do";

class RedPacketIsolationTest : public MemberIsolationTest {
protected:
    Answer redPaper(const Caller& caller, const char* path, const char* service, Value fields)
    {
        fields.set("channelNo", "QAV_IOS");
        return send(caller, HostRole::RedPaper, "GET", path, fields, service);
    }
    Answer join(const Caller& caller, const std::string& taskNo)
    {
        return redPaper(caller, kPartake, "hb_partake_task",
            Value::dictionary({ { "taskOrderNo", taskNo }, { "partakeUserAlias", caller.alias } }));
    }
    // The member's sub-tasks of a task, paid or not.
    std::vector<Value> placesOf(const std::string& alias, const std::string& taskNo)
    {
        return store().query("SELECT * FROM redpaper_subtasks WHERE alias = ? AND task_order_no = ? ORDER BY "
                             "sub_task_order_no",
            { alias, taskNo });
    }
    // What the cashier does once an order is paid.
    void pay(const Value& place)
    {
        bool settled = false;
        ASSERT_TRUE(store().transaction([&](SandboxStore& s) {
            settled = RedPaperRole::settleOrder(s, place["pay_order_id"].string());
            return settled;
        }));
        ASSERT_TRUE(settled);
    }
    long paidPlaces(const std::string& alias, const std::string& taskNo)
    {
        long paid = 0;
        for (const auto& place : placesOf(alias, taskNo))
            paid += place["status"].string() == "11" ? 1 : 0;
        return paid;
    }
};

// The task's pages name the launcher and each participant by wallet account number (what the client
// compares with its own), never by the login name (a phone number); a member shown as "匿名用户" is
// named by nothing to anyone else.
TEST_F(RedPacketIsolationTest, TaskPagesNameMembersByAccountNumberAndAnAnonymousOneByNothing)
{
    const std::string task = RedPaperRole::kDemoSecretTaskNo; // the owner's, open
    const Answer joined = join(other_, task);
    ASSERT_EQ(joined.json["responseCode"].string(), "0000") << joined.text;
    const auto places = placesOf(other_.alias, task);
    ASSERT_EQ(places.size(), 1u);
    pay(places.front());
    const std::string ownerAccount = LoginRole::demoAccount().accountNo;
    const std::string otherAccount = BalanceTransferRole::secondDemoAccount().accountNo;

    const auto rowOf = [](const Answer& people, const std::string& alias, const std::string& subTaskPrefix) {
        for (const Value& row : people.json["responseData"]["subTaskList"].arrayItems())
            if (row["subTaskOrderNo"].string().rfind(subTaskPrefix, 0) == 0)
                return row;
        ADD_FAILURE() << "no row of " << alias << " in " << people.text;
        return Value();
    };
    const std::string ownerSub = "S" + task + "A";
    const std::string otherSub = places.front()["sub_task_order_no"].string();
    for (const bool anonymous : { false, true }) {
        SCOPED_TRACE(anonymous ? "the owner shown as 匿名用户" : "the owner shown by name");
        if (anonymous) {
            const Answer saved = redPaper(owner_, "/ridozaze/hbTaskSaloon/saveRealName.do", "save_real_name",
                Value::dictionary({ { "showName", "N" } }));
            ASSERT_EQ(saved.json["responseCode"].string(), "0000") << saved.text;
        }
        const Answer detail = redPaper(other_, kTaskDetail, "query_task_detail_by_task_order_no_new",
            Value::dictionary({ { "taskOrderNo", task } }));
        const Answer people = redPaper(other_, kTaskPeople, "query_sub_task_list_by_task_order_no_new",
            Value::dictionary({ { "taskOrderNo", task }, { "currentPage", "1" } }));
        ASSERT_EQ(detail.json["responseCode"].string(), "0000") << detail.text;
        ASSERT_EQ(people.json["responseCode"].string(), "0000") << people.text;
        for (const Answer* page : { &detail, &people }) {
            EXPECT_EQ(page->text.find(owner_.alias), std::string::npos) << page->text;
            EXPECT_EQ(page->text.find(other_.alias), std::string::npos) << page->text;
            if (anonymous) {
                EXPECT_EQ(page->text.find(ownerAccount), std::string::npos) << page->text;
            }
        }
        EXPECT_EQ(detail.json["responseData"]["promoterUserNo"].string(), anonymous ? "" : ownerAccount);
        const Value ownerRow = rowOf(people, owner_.alias, ownerSub);
        EXPECT_EQ(ownerRow["userNo"].string(), anonymous ? "" : ownerAccount);
        EXPECT_EQ(ownerRow["userAlias"].string(), anonymous ? "匿名用户" : "138****8000");
        EXPECT_EQ(rowOf(people, other_.alias, otherSub)["userNo"].string(), otherAccount);
    }
    // The member itself still finds its own row (and task) by its own account number.
    const Answer own = redPaper(owner_, kTaskPeople, "query_sub_task_list_by_task_order_no_new",
        Value::dictionary({ { "taskOrderNo", task }, { "currentPage", "1" } }));
    EXPECT_EQ(rowOf(own, owner_.alias, ownerSub)["userNo"].string(), ownerAccount);
    const Answer ownDetail = redPaper(owner_, kTaskDetail, "query_task_detail_by_task_order_no_new",
        Value::dictionary({ { "taskOrderNo", task } }));
    EXPECT_EQ(ownDetail.json["responseData"]["promoterUserNo"].string(), ownerAccount);
}

// One member holds one place of a task: a join sent again (before or after paying) gives no second
// place, however many are sent at once, and a second order of the member that was paid anyway is
// refunded instead of taking a place.
TEST_F(RedPacketIsolationTest, OneMemberTakesOnePlaceOfATask)
{
    const std::string task = RedPaperRole::kDemoSecretTaskNo;
    const Answer first = join(other_, task);
    ASSERT_EQ(first.json["responseCode"].string(), "0000") << first.text;
    const Answer again = join(other_, task);
    // Joined and not yet paid: the same place and order again.
    EXPECT_EQ(again.json["responseCode"].string(), "0000") << again.text;
    EXPECT_EQ(again.json["responseData"]["subTaskOrderNo"].string(),
        first.json["responseData"]["subTaskOrderNo"].string());
    EXPECT_EQ(again.json["responseData"]["subTaskPayInfo"]["orderInfo"].string(),
        first.json["responseData"]["subTaskPayInfo"]["orderInfo"].string());
    ASSERT_EQ(placesOf(other_.alias, task).size(), 1u);
    pay(placesOf(other_.alias, task).front());
    const Answer paidAgain = join(other_, task);
    EXPECT_EQ(paidAgain.json["responseCode"].string(), "2014") << paidAgain.text;
    EXPECT_EQ(placesOf(other_.alias, task).size(), 1u);

    // Joins of one member sent at once, on real threads: one place.
    const std::string hall = "HB2026121700000011";
    ASSERT_TRUE(RedPaperRole::seedHallDemo(store(), other_.alias));
    const auto handler = server_->handlerFor(HostRole::RedPaper, "GET", kPartake);
    ASSERT_TRUE(handler);
    SandboxRequest request;
    request.role = HostRole::RedPaper;
    request.method = "GET";
    request.path = kPartake;
    request.headers.set("Cookie", std::string(LoginRole::kSessionCookie) + "=" + owner_.session);
    request.queryFields = Value::dictionary({ { "service", "hb_partake_task" },
        { "data",
            BackendEnvelope::encrypt(
                Value::dictionary({ { "taskOrderNo", hall }, { "partakeUserAlias", owner_.alias },
                                      { "channelNo", "QAV_IOS" } })
                    .toJSON(),
                owner_.key)
                .value_or("") } });
    std::vector<std::thread> joiners;
    std::vector<std::string> numbers(8);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        joiners.emplace_back([&, i] {
            const auto reply = Value::fromJSON(handler(request).body).value_or(Value());
            numbers[i] = reply["responseData"]["subTaskOrderNo"].isString()
                ? reply["responseData"]["subTaskOrderNo"].string()
                : "refused " + reply.toJSON();
        });
    for (auto& joiner : joiners)
        joiner.join();
    ASSERT_EQ(placesOf(owner_.alias, hall).size(), 1u);
    for (const auto& number : numbers)
        EXPECT_EQ(number, placesOf(owner_.alias, hall).front()["sub_task_order_no"].string());

    // Two unpaid orders of one member (made before joins were held to one): the second paid is
    // refunded and takes no place; the task counts its members.
    RedPaperRole::SubTask extra;
    extra.subTaskOrderNo = "SHJEXTRA0001";
    extra.taskOrderNo = task;
    extra.alias = other_.alias;
    extra.status = "00";
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), extra));
    ASSERT_TRUE(
        store().execute("UPDATE redpaper_subtasks SET pay_order_id = 'PHJEXTRA0001', status = '00' WHERE "
                        "sub_task_order_no = 'SHJEXTRA0001'"));
    const long long balance = store()
                                  .queryRow("SELECT balance_fen FROM login_accounts WHERE alias = ?",
                                      { other_.alias })["balance_fen"]
                                  .integerValue();
    pay(store().queryRow("SELECT * FROM redpaper_subtasks WHERE sub_task_order_no = 'SHJEXTRA0001'"));
    EXPECT_EQ(paidPlaces(other_.alias, task), 1);
    const Value extraRow
        = store().queryRow("SELECT * FROM redpaper_subtasks WHERE sub_task_order_no = 'SHJEXTRA0001'");
    EXPECT_EQ(extraRow["status"].string(), "12");
    EXPECT_EQ(store()
                  .queryRow("SELECT balance_fen FROM login_accounts WHERE alias = ?",
                      { other_.alias })["balance_fen"]
                  .integerValue(),
        balance + RedPaperRole::task(store(), task)["single_amount"].integerValue())
        << "the second share goes back";
}

} // namespace

// Every operation of the back end, whatever it does: sent by another member's session (naming the owner
// as the caller, or itself as the caller and the owner's things), or without one, it hands out nothing that
// only the owner may see and changes nothing of the owner's. Only what comes before a session (signing in,
// registering, recovering a password, a texted code) is meant to act on a member named by a caller without
// one.
TEST_F(MemberIsolationTest, NoOperationGivesTheOwnersDataToAnotherCallerOrChangesIt)
{
    const LoginRole::Account owner = LoginRole::demoAccount();
    Value fields = Value::dictionary();
    for (const char* name : { "userAlias", "loginName", "alias", "userName", "mobile", "phone", "bindMobile",
             "partakeUserAlias", "payeeAlias", "payeeMobile" })
        fields.set(name, owner.loginName);
    for (const char* name :
        { "accountNo", "memberNo", "userNo", "qavAccountNo", "payeeAccountNo", "custAccountNo" })
        fields.set(name, owner.accountNo);
    for (const char* name : { "custNo", "qavCustNo", "u" })
        fields.set(name, owner.custNo);
    fields.set("memberId", owner.memberId);
    fields.set("taskOrderNo", RedPaperRole::kDemoSecretTaskNo);
    fields.set("channelNo", "QAV_IOS");
    // The chat's visitor commands open a chat for the customer number they name.
    fields.set("cmd", "b2cChat");
    fields.set("channelId", ChatRole::kChannelId);
    fields.set("companyId", ChatRole::kCompanyId);
    // What only the owner (and the operations it signs in for) may be told.
    const std::vector<std::string> secrets
        = { owner.idNo, owner.cardNo, owner.name, owner.payPassword, owner.loginName };

    // Signing in, registering and recovering a password name their member before any session.
    const auto beforeSession = [](const std::string& path) {
        for (const char* part : { "/loginc/", "/ids/", "/register/", "/userWithoutLogin/",
                 "/findLoginPasswordService/", "/smsCode/", "/password/getRandomPwd", "/vcs/" })
            if (path.find(part) != std::string::npos)
                return true;
        return false;
    };
    // The red-packet host takes exactly its operation's service and the data, nothing beside them.
    const std::map<std::string, std::string> redPacketServices = {
        { "hbTaskSaloon/queryTaskStatusReachCount.do", "query_task_status_reach_count" },
        { "hbTaskSaloon/queryShareVersionByClientVersion.do", "query_share_version_by_client_version" },
        { "hbTaskSaloon/queryTaskOrderNoBySecretCode.do", "query_task_order_no_by_secretcode" },
        { "hbTaskSaloon/queryRealName.do", "query_real_name" },
        { "hbTaskSaloon/saveRealName.do", "save_real_name" },
        { "hbTaskSaloon/queryPersonTypeConfig.do", "query_person_type_config" },
        { "hbTask/createTaskOrderNew.do", "hb_create_task_order_new" },
        { "hbTask/queryOrderInfoBySubTaskOrderNo.do", "query_order_info_by_no" },
        { "hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do", "query_task_detail_by_task_order_no_new" },
        { "hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do", "query_sub_task_list_by_task_order_no_new" },
        { "hbTaskSaloon/queryTaskInfoByPageNotMy.do", "query_task_info_by_page_not_my" },
        { "hbTaskSaloon/queryTaskInfoByPageMy.do", "query_task_info_by_page_my" },
        { "hbTaskSaloon/queryUserHongbaoStatisticsDetails.do", "query_user_hongbao_statistics_details" },
        { "hbTaskSaloon/queryUserHistoryRecordDetails.do", "query_user_history_record_details" },
        { "hbTask/partakeTask.do", "hb_partake_task" },
        { "hbTaskSaloon/grantHongbao.do", "grant_hongbao" },
        { "hbTaskSaloon/grabHongbao.do", "grabHongbao" },
    };
    // Another member naming the owner as itself, the same member naming itself but asking for the
    // owner's things (its task, its account, its customer number), and a caller without a session.
    Value asItself = fields;
    for (const char* name : { "userAlias", "loginName", "alias", "userName", "partakeUserAlias" })
        asItself.set(name, other_.alias);
    struct Asker {
        const Caller* caller;
        Value fields;
        std::string how;
    };
    const std::vector<Asker> askers = {
        { &other_, fields, " naming the owner" },
        { &other_, asItself, " as itself" },
        { &nobody_, fields, "" },
    };
    const auto liveSession = [&](const Caller& caller) {
        return !store()
                    .queryRow("SELECT 1 AS x FROM login_sessions WHERE session_id = ? AND ended = 0",
                        { caller.session })
                    .isNull();
    };
    // What the other member was answered past the session check, to show the sweep reaches the
    // operations' own checks.
    std::set<std::string> reached;
    std::set<std::string> seen;
    for (const auto& registration : server_->registrations()) {
        std::string path = registration.path;
        if (!path.empty() && path.back() == '*')
            path.back() = 'x';
        const std::string method = registration.method.empty() ? "GET" : registration.method;
        const std::string what = std::string(hostRoleName(registration.role)) + " " + method + " " + path
            + " " + registration.service;
        if (!seen.insert(what).second)
            continue;
        for (const auto& [caller, sent, how] : askers) {
            if (caller == &nobody_ && beforeSession(path))
                continue;
            SCOPED_TRACE(caller->name + how + ": " + what);
            // An operation before may have ended the other member's session (a sign-out): it signs in
            // again, so each operation is asked by a live session.
            if (caller == &other_ && !liveSession(other_)) {
                other_ = signIn(other_.name, other_.alias, other_.key);
                ASSERT_TRUE(liveSession(other_));
            }
            const std::string before = rowsNaming(owner_.alias);
            std::string query;
            const auto add = [&](const std::string& name, const std::string& value) {
                query += (query.empty() ? "" : "&") + URL::percentEncode(name) + "="
                    + URL::percentEncode(value);
            };
            const std::string redPacket
                = registration.role == HostRole::RedPaper && path.rfind(RedPaperRole::kBasePath, 0) == 0
                ? path.substr(std::string(RedPaperRole::kBasePath).size())
                : std::string();
            if (const auto found = redPacketServices.find(redPacket); found != redPacketServices.end()) {
                add("service", found->second);
            } else {
                for (const auto& [name, value] : sent.dictionaryItems())
                    add(name, value.string());
                if (!registration.service.empty())
                    add("service", registration.service);
            }
            add("data", BackendEnvelope::encrypt(sent.toJSON(), caller->key).value_or(""));
            Answer answer = send(*caller, registration.role, method, path + "?" + query, Value::dictionary());
            if (caller == &other_ && answer.json["errorCode"].string() != "5015")
                reached.insert(path);
            for (const auto& secret : secrets)
                EXPECT_EQ(answer.text.find(secret), std::string::npos) << answer.text.substr(0, 2000);
            EXPECT_EQ(rowsNaming(owner_.alias), before);
        }
    }
    for (const std::string& path : { std::string(kTaskDetail), std::string(kTaskPeople),
             std::string(kPartake), std::string(ChatRole::kVisitorPath), std::string(ChatRole::kSendPath) })
        EXPECT_EQ(reached.count(path), 1u) << path;
}

// The Mine tab's business pages on the content host: each shows the member whose session cookie it
// gets, another member none of the demo member's rows, a caller without a session only the sign-in.
TEST_F(MemberIsolationTest, TheAssetPagesShowTheCallersOwnRowsOnly)
{
    struct Page {
        const char* path;
        const char* title;
        const char* ownRow; // a row of the demo member's seeded data
    };
    const Page pages[] = {
        { AssetPagesRole::kPolicyPage, "我的保单", "账户资金安全险" },
        { AssetPagesRole::kCrowdPage, "我的众筹", "云南古树红茶" },
        { AssetPagesRole::kTrainPage, "火车票订单", "G7012" },
        { AssetPagesRole::kGroupPage, "欣栈订单", "栈前小馆" },
        { AssetPagesRole::kCreditPage, "青禾资产", "立即开通" },
        { AssetPagesRole::kFundHoldingPage, "基金持仓", "您暂未持有基金" },
        { AssetPagesRole::kFundPage, "我的澄苑", "澄苑首页" },
    };
    for (const auto& page : pages) {
        const Answer own = send(owner_, HostRole::ContentHost, "GET", page.path, Value::dictionary());
        EXPECT_EQ(own.status, 200) << page.path;
        EXPECT_NE(own.body.find(std::string("<title>") + page.title + "</title>"), std::string::npos)
            << own.body;
        EXPECT_NE(own.body.find(page.ownRow), std::string::npos) << page.path << own.body;
        const Answer stranger = send(nobody_, HostRole::ContentHost, "GET", page.path, Value::dictionary());
        EXPECT_NE(stranger.body.find("请先登录"), std::string::npos) << page.path << stranger.body;
    }
    // The other member holds none of the demo member's policies, projects, tickets or orders.
    for (const auto& [path, row] :
        std::vector<std::pair<const char*, const char*>> { { AssetPagesRole::kPolicyPage, "账户资金安全险" },
            { AssetPagesRole::kCrowdPage, "云南古树红茶" }, { AssetPagesRole::kTrainPage, "G7012" },
            { AssetPagesRole::kGroupPage, "栈前小馆" } }) {
        const Answer theirs = send(other_, HostRole::ContentHost, "GET", path, Value::dictionary());
        EXPECT_EQ(theirs.body.find(row), std::string::npos) << path << theirs.body;
        EXPECT_EQ(theirs.body.find("请先登录"), std::string::npos) << path;
    }
    // Two policies in the list, two in the count the Mine tab reads.
    EXPECT_EQ(AssetPagesRole::policyCount(store(), owner_.alias), 2);
    EXPECT_EQ(AssetPagesRole::policyCount(store(), other_.alias), 0);
}

// Opening the consumer credit changes the caller's own figures once; without a session nothing opens.
TEST_F(MemberIsolationTest, TheCreditOpensForItsCallerOnceAndForNobodyWithoutASession)
{
    const auto figure = [this](const std::string& alias, const char* key) {
        return store()
            .queryRow("SELECT value FROM assets_figures WHERE alias = ? AND key = ?", { alias, key })["value"]
            .description();
    };
    const std::string ownerBefore = rowsNaming(owner_.alias);
    const Answer refused
        = send(nobody_, HostRole::ContentHost, "POST", AssetPagesRole::kCreditOpenPath, Value::dictionary());
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.json["result"].string(), "0001");

    const Answer opened
        = send(other_, HostRole::ContentHost, "POST", AssetPagesRole::kCreditOpenPath, Value::dictionary());
    EXPECT_EQ(opened.status, 200) << opened.body;
    EXPECT_EQ(opened.json["result"].string(), "0000");
    EXPECT_EQ(opened.json["limit"].string(), "5,000.00");
    EXPECT_EQ(figure(other_.alias, "credit.status"), "0000");
    EXPECT_EQ(rowsNaming(owner_.alias), ownerBefore);
    // The page then shows the limit, not the offer.
    const Answer page
        = send(other_, HostRole::ContentHost, "GET", AssetPagesRole::kCreditPage, Value::dictionary());
    EXPECT_NE(page.body.find("5,000.00"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("立即开通"), std::string::npos);

    // A second press keeps the limit the credit has.
    ASSERT_TRUE(AssetsRole::setFigure(store(), other_.alias, "credit.fen", "123400"));
    const Answer again
        = send(other_, HostRole::ContentHost, "POST", AssetPagesRole::kCreditOpenPath, Value::dictionary());
    EXPECT_EQ(again.json["limit"].string(), "1,234.00");
    EXPECT_EQ(figure(other_.alias, "credit.fen"), "123400");
}

// The help centre: every topic when none is asked for, the asked topic alone, each with its way on.
TEST_F(MemberIsolationTest, TheHelpCentreShowsTheAskedTopicWithItsWayOn)
{
    struct Case {
        const char* helpType;
        const char* heading;
        const char* question;
        const char* unit; // the app's page its link opens
        const char* otherTopic; // a question of another topic, absent when one topic is asked for
    };
    const Case cases[] = {
        { "", "<h1>您好，请问有什么可以帮您？</h1>", "为什么要实名认证？等 3 个问题", "OnlineService",
            "实名信息仅用于核实身份" },
        { "2", "<h1>余额常见问题</h1>", "提现多久到账？", "ChengYuan", "付款码怎么用？" },
        { "3", "<h1>账单常见问题</h1>", "退款什么时候到账？", "BillCenter", "如何添加银行卡？" },
        { "7", "<h1>转账与还款常见问题</h1>", "信用卡还款收手续费吗？", "CreditCardPayment",
            "提现多久到账？" },
        { "8", "<h1>充值与缴费常见问题</h1>", "支持缴哪些费用？", "LifePayment", "付款码怎么用？" },
        { "11", "<h1>付款码常见问题</h1>", "付款码安全吗？", "BillCenter", "支持缴哪些费用？" },
        { "12", "<h1>银行卡与快捷支付常见问题</h1>", "如何解绑银行卡？", "OnlineService", "提现多久到账？" },
    };
    for (const auto& c : cases) {
        const Value query
            = *c.helpType ? Value::dictionary({ { "helpType", c.helpType } }) : Value::dictionary();
        const Answer page = send(nobody_, HostRole::StaticResources, "GET", FeedbackRole::kHelpPage, query);
        EXPECT_EQ(page.status, 200);
        EXPECT_NE(page.body.find(c.heading), std::string::npos) << c.helpType << page.body.substr(0, 600);
        EXPECT_NE(page.body.find(c.question), std::string::npos) << c.helpType;
        EXPECT_NE(page.body.find(std::string("{unitName: '") + c.unit + "'"), std::string::npos)
            << c.helpType;
        if (c.otherTopic) {
            EXPECT_EQ(page.body.find(c.otherTopic), std::string::npos) << c.helpType;
        }
    }
    // The index links every topic to its own page.
    const Answer index
        = send(nobody_, HostRole::StaticResources, "GET", FeedbackRole::kHelpPage, Value::dictionary());
    for (const char* topic : { "1", "2", "3", "7", "8", "11", "12" })
        EXPECT_NE(index.body.find(std::string("href=\"?helpType=") + topic + "\""), std::string::npos)
            << topic;
}
