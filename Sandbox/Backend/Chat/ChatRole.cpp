/*
 * Plays the customer-service chat back end of the sandbox: visitors queue for or reach an agent,
 * exchange messages and pictures, and hold long polls until something is due. The signed-in
 * handlers resolve the member first and then work on that member's own rows in the store, which
 * carries the state between requests. Agent-side methods change the same rows and then call
 * chatWake, so a poll held in chatComet reads the store again. The order matters: write the store
 * first, wake second. A poll reply carries just a notice code; the messages themselves are
 * collected through chatFetch.
 */
#include "Sandbox/Backend/Chat/ChatRole.h"

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace sandbox {

using platform::textOrDescription;
using platform::Value;

namespace {

// Session status moves from 'queueing' to 'chatting' to 'ended', or from 'queueing' to 'left'. A
// queueing row has an empty chat_id, which is why lookups by chat id must refuse the empty string.
// usermsg, warn_time and the like stand in both chat_settings and chat_sessions because a session
// takes a copy when an agent takes it. IF NOT EXISTS leaves a table that is already there
// untouched, so a column added here does not reach an existing database.
constexpr const char* kChatTables = R"SQL(
CREATE TABLE IF NOT EXISTS chat_status (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS chat_agents(id INTEGER PRIMARY KEY AUTOINCREMENT, customer_id TEXT NOT NULL,
  nick_name TEXT NOT NULL, on_duty INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS chat_settings(id INTEGER PRIMARY KEY, people_ahead INTEGER NOT NULL DEFAULT 0,
  usermsg TEXT NOT NULL DEFAULT '', warn_time TEXT NOT NULL DEFAULT '', end_time TEXT NOT NULL DEFAULT '',
  warning TEXT NOT NULL DEFAULT '', ending TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS chat_sessions(id INTEGER PRIMARY KEY AUTOINCREMENT, chat_id TEXT NOT NULL DEFAULT '',
  cust_no TEXT NOT NULL, company_id TEXT NOT NULL, customer_id TEXT NOT NULL DEFAULT '',
  nick_name TEXT NOT NULL DEFAULT '', usermsg TEXT NOT NULL DEFAULT '', warn_time TEXT NOT NULL DEFAULT '',
  end_time TEXT NOT NULL DEFAULT '', warning TEXT NOT NULL DEFAULT '', ending TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL, end_notice TEXT NOT NULL DEFAULT '', end_announced INTEGER NOT NULL DEFAULT 0,
  opinion TEXT NOT NULL DEFAULT '', unsatisfy TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS chat_messages(id INTEGER PRIMARY KEY AUTOINCREMENT, chat_id TEXT NOT NULL,
  sender TEXT NOT NULL, msg_type TEXT NOT NULL, content TEXT NOT NULL, from_id TEXT NOT NULL DEFAULT '',
  to_id TEXT NOT NULL DEFAULT '', delivered INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS chat_poll_keys(id INTEGER PRIMARY KEY AUTOINCREMENT, chat_id TEXT NOT NULL,
  synckey TEXT NOT NULL, sent_synckey TEXT NOT NULL DEFAULT '', notice TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_images(name TEXT PRIMARY KEY, chat_id TEXT NOT NULL, cust_no TEXT NOT NULL,
  content BLOB NOT NULL, content_type TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_robot_answers(question TEXT PRIMARY KEY, answer TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_hot_questions(id INTEGER PRIMARY KEY AUTOINCREMENT, question TEXT NOT NULL);
)SQL";

// The robot's answer to anything it does not know: its greeting with the numbered menu.
constexpr const char* kRobotGreeting = "您好，我是客服小澈，请问有什么可以帮您？\n"
                                       "[1].如何给余额充值\n"
                                       "[2].提现多久到账\n"
                                       "[3].忘记支付密码怎么办\n"
                                       "更多帮助请看$url=http://127.0.0.1/qavClientApp/html/help.html$";

// The held polls wait here. `generation` moves on every change a poll may be waiting for; `flushes`
// moves when a test wants every held poll answered now.
struct ChatPollBoard {
    // Guards every other field of the board except the condition variable. It is not recursive, so
    // chatWake and the methods that call it must not run while it is held.
    std::mutex mutex;
    // Shared by the polls of all chats; each woken poll checks for itself whether the change
    // concerns it.
    std::condition_variable changed;
    // A poll notes this value before it reads the store and compares it afterwards, so a change
    // made during the read is noticed even though its notification came too early to be waited
    // for.
    std::uint64_t generation = 0;
    // Compared with the value a poll saw when it started, so a flush ends the polls already held
    // and leaves later ones alone.
    std::uint64_t flushes = 0;
    // While true, a poll with nothing due is refused with 503 instead of being held.
    bool release = false;
    // Read once when a poll starts; changing it does not move the deadline of a poll already held.
    double holdSeconds = ChatRole::kDefaultHoldSeconds;
    // Polls currently inside the wait loop of chatComet, including one that is just reading the
    // store.
    std::size_t held = 0;
    // The newest poll of each chat: an older one still held (its client gave up on it) answers at
    // once, so abandoned polls never pile up on the workers.
    std::map<std::string, std::uint64_t> newestPoll;
    // Serial number of the last poll started, counted over all chats; newestPoll keeps the latest
    // one per chat.
    std::uint64_t nextPoll = 0;
};

// Atomic because the switch is set outside the request handlers and read in chatSend without a
// lock.
std::atomic<bool> gChatDemoReplies { false };

// One board for the whole process, built on first use; C++ makes that first construction
// thread-safe. Servers running in the same process therefore share hold time, release flag and
// counters.
ChatPollBoard& chatBoard()
{
    static ChatPollBoard board;
    return board;
}

// Call this after the store change is complete. A poll woken earlier would read the old rows, find
// nothing due and go back to waiting with no further wake to come.
void chatWake()
{
    auto& board = chatBoard();
    {
        // The count must move under the mutex: a poll compares it and starts waiting under the
        // same lock, so the change cannot slip in between the comparison and the wait.
        std::lock_guard lock(board.mutex);
        ++board.generation;
    }
    board.changed.notify_all();
}

// Settings live in the single row with id 1, created with the column defaults on first use. Null
// comes back when that row cannot be created. Setters call this first because an UPDATE on a
// missing row would succeed without changing anything.
Value chatSettings(SandboxStore& store)
{
    auto row = store.queryRow("SELECT * FROM chat_settings WHERE id = 1");
    if (row.isNull()) {
        // OR IGNORE lets two callers that both found no row create it; the second insert does
        // nothing and both read the same row.
        if (!store.execute("INSERT OR IGNORE INTO chat_settings(id) VALUES (1)"))
            return Value();
        row = store.queryRow("SELECT * FROM chat_settings WHERE id = 1");
    }
    return row;
}

// Picks the agent with the lowest id among those on duty, so one agent takes chat after chat;
// there is no balancing. Null means nobody is on duty.
Value chatOnDutyAgent(SandboxStore& store)
{
    return store.queryRow("SELECT * FROM chat_agents WHERE on_duty = 1 ORDER BY id LIMIT 1");
}

// The reply of a session an agent took (session creation "1", waitQueue "1").
Value chatSessionReply(const Value& session, const std::string& code)
{
    // The texts and times come from the session's own copy, so a later change of the settings does
    // not alter what a running chat reports. waitQueueId is empty because the session is no longer
    // waiting.
    return Value::dictionary({ { "code", code }, { "chatId", textOrDescription(session, "chat_id") },
        { "companyId", textOrDescription(session, "company_id") },
        { "customerId", textOrDescription(session, "customer_id") },
        { "nickName", textOrDescription(session, "nick_name") }, { "channelId", ChatRole::kChannelId },
        { "usermsg", textOrDescription(session, "usermsg") },
        { "warning", textOrDescription(session, "warning") },
        { "warnTime", textOrDescription(session, "warn_time") },
        { "endTime", textOrDescription(session, "end_time") },
        { "ending", textOrDescription(session, "ending") }, { "waitQueueId", "" },
        { "greeting", "greeting of the server (the client keeps its own)" } });
}

// An agent takes the session row `id`: a chat id, the agent and the settings of now.
std::string chatAssign(SandboxStore& store, long long id, const Value& agent)
{
    // Derived from the row id, so it is unique without a further check: row 7 becomes "cs100007".
    const std::string chatId = "cs" + std::to_string(100000 + id);
    const Value settings = chatSettings(store);
    // Chat id, agent, settings and the 'chatting' status are written in one statement, so no
    // reader sees a chatting session without its agent. An empty return tells the caller that
    // nothing was assigned.
    if (!store.execute(
            "UPDATE chat_sessions SET chat_id = ?, customer_id = ?, nick_name = ?, usermsg = ?, "
            "warn_time = ?, end_time = ?, warning = ?, ending = ?, status = 'chatting' WHERE id = ?",
            { chatId, textOrDescription(agent, "customer_id"), textOrDescription(agent, "nick_name"),
                textOrDescription(settings, "usermsg"), textOrDescription(settings, "warn_time"),
                textOrDescription(settings, "end_time"), textOrDescription(settings, "warning"),
                textOrDescription(settings, "ending"), id }))
        return {};
    return chatId;
}

// Looks up by chat id alone, without asking whose chat it is; handlers acting for a member go
// through chatSessionOf instead.
Value chatSessionRow(SandboxStore& store, const std::string& chatId)
{
    // Queueing sessions are stored with an empty chat id, so an empty argument would otherwise
    // match one of them.
    if (chatId.empty())
        return Value();
    return store.queryRow("SELECT * FROM chat_sessions WHERE chat_id = ?", { chatId });
}

// The signed-in member behind a chat request: its session cookie, as every wallet host reads it. The
// chat and its messages belong to the member's customer number, which outlives a session (the app
// signs in again on its own while a chat is open).
struct ChatMember {
    std::string alias;
    // May be empty for an account without a customer number. Such a member counts as signed in but
    // owns no chat, and the checks below refuse the empty number explicitly.
    std::string custNo;
};

// Gives nothing when the request has no signed-in caller, which most callers answer with the
// session timeout reply and chatPicture with not found.
std::optional<ChatMember> chatMember(
    SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto caller = BackendCaller::signedIn(server.store(), envelope, request);
    if (!caller)
        return std::nullopt;
    return ChatMember { caller->alias, textOrDescription(caller->login, "cust_no") };
}

// A customer number a request names must be the member's own; none named is the member's.
bool chatNamesMember(const SandboxRequest& request, const char* field, const ChatMember& member)
{
    // With customer number "C1", a request naming "C1" or leaving the field out passes and one
    // naming "C2" fails. A member without a number fails even when the field is left out.
    const std::string named = request.field(field);
    return !member.custNo.empty() && (named.empty() || named == member.custNo);
}

// The member's session of `chatId`; null for another member's chat or none.
Value chatSessionOf(SandboxStore& store, const std::string& chatId, const ChatMember& member)
{
    // A foreign chat and an unknown one both give null, so the reply does not tell a caller
    // whether somebody else's chat id exists.
    const Value row = chatSessionRow(store, chatId);
    if (row.isNull() || member.custNo.empty() || textOrDescription(row, "cust_no") != member.custNo)
        return Value();
    return row;
}

// The image type the bytes show (the uploader's word on it is not taken), or empty for anything else.
std::string chatImageType(const std::string& bytes)
{
    // The size test comes first because substr throws when the offset lies beyond the end. For
    // "WEBP" at offset 8 at least 12 bytes are needed; a shorter upload simply does not match.
    const auto startsWith = [&](std::string_view prefix, std::size_t at = 0) {
        return bytes.size() >= at + prefix.size()
            && std::string_view(bytes).substr(at, prefix.size()) == prefix;
    };
    if (startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    if (startsWith("\x89PNG\r\n\x1A\n"))
        return "image/png";
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return "image/gif";
    // RIFF is a container shared with other formats, and its four-byte length sits between the two
    // marks, so the format name at offset 8 has to be checked as well.
    if (startsWith("RIFF") && startsWith("WEBP", 8))
        return "image/webp";
    return {};
}

// The last return serves "image/jpeg", the one type chatImageType can name that is not tested
// above. A type added there needs its own line here, or its pictures get a .jpg name.
std::string chatImageExtension(const std::string& type)
{
    if (type == "image/png")
        return ".png";
    if (type == "image/gif")
        return ".gif";
    if (type == "image/webp")
        return ".webp";
    return ".jpg";
}

// Dispatches on the "cmd" field. The status and quick-question commands come first because they
// work without a session; from the member check on, a request that is not signed in gets the
// timeout reply, even for an unknown command. A signed-in caller with an unknown command gets code
// "-1" and status 404.
SandboxReply chatVisitor(
    SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    const std::string command = request.field("cmd");
    if (command == "getB2CStatus") {
        if (request.field("channelId") != ChatRole::kChannelId)
            return SandboxReply::json(Value::dictionary({ { "code", "-1" } }));
        // The home page's own status switch (its tests set it) wins over the agents' duty.
        const auto forced = store.queryRow("SELECT code FROM chat_status WHERE id = 1");
        // A stored row is answered as it stands, without looking at the agents; delete the row to
        // let duty decide again.
        if (!forced.isNull())
            return SandboxReply::json(Value::dictionary({ { "code", textOrDescription(forced, "code") } }));
        return SandboxReply::json(
            Value::dictionary({ { "code", chatOnDutyAgent(store).isNull() ? "0" : "1" } }));
    }
    if (command == "quickAsk") {
        Value list = Value::array();
        for (const auto& row : store.query("SELECT question FROM chat_hot_questions ORDER BY id"))
            list.append(Value(textOrDescription(row, "question")));
        return SandboxReply::json(Value::dictionary({ { "list", list } }));
    }
    // Every other command is about the member's own chat.
    const auto member = chatMember(server, envelope, request);
    if (!member)
        return BackendEnvelope::sessionTimeout();
    const std::string& custNo = member->custNo;
    if (command == "b2cChat") {
        // A foreign customer number is refused before anything is written, so no session row can
        // be opened in another member's name.
        if (request.field("channelId") != ChatRole::kChannelId
            || !chatNamesMember(request, "custNo", *member))
            return SandboxReply::json(Value::dictionary({ { "code", "-1" } }));
        // Checked before the insert, so with nobody on duty no queue row is left behind.
        const Value agent = chatOnDutyAgent(store);
        if (agent.isNull())
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        const Value settings = chatSettings(store);
        if (settings.isNull())
            return SandboxReply::json(Value::dictionary({ { "code", "-1" } }), 500);
        // The queue length is a setting, not a count of waiting rows. Zero means an agent takes
        // the chat at once, a value from 1 up to and including the limit puts the visitor in the
        // queue, and anything above it is answered with code "4" without a row.
        const long long ahead = settings["people_ahead"].integerValue();
        if (ahead > ChatRole::kQueueLimit)
            return SandboxReply::json(Value::dictionary({ { "code", "4" } }));
        // The queue place and, with nobody ahead, the agent taking it are kept together or not at all.
        std::string chatId;
        // Returning false undoes the insert too. Inside the block the store is reached through
        // `inner`, so that the statements belong to the transaction.
        const bool kept = store.transaction([&](SandboxStore& inner) {
            if (!inner.execute(
                    "INSERT INTO chat_sessions(cust_no, company_id, status) VALUES (?, ?, 'queueing')",
                    { custNo, ChatRole::kCompanyId }))
                return false;
            // Ids only grow with AUTOINCREMENT, so within the transaction the highest one belongs
            // to the row just inserted.
            const long long id
                = inner.queryRow("SELECT MAX(id) AS id FROM chat_sessions")["id"].integerValue();
            // The row stays 'queueing' with an empty chat id until takeChat assigns an agent to
            // it.
            if (ahead > 0)
                return true;
            chatId = chatAssign(inner, id, agent);
            return !chatId.empty();
        });
        if (!kept)
            return SandboxReply::json(Value::dictionary({ { "code", "-1" } }), 500);
        if (ahead > 0)
            return SandboxReply::json(Value::dictionary({ { "code", "2" },
                { "companyId", ChatRole::kCompanyId }, { "channelId", ChatRole::kChannelId },
                { "waitQueueId", std::to_string(ahead) }, { "chatId", "" } }));
        // Read back from the store after the transaction, so the reply carries the agent and
        // settings that were really kept.
        return SandboxReply::json(chatSessionReply(chatSessionRow(store, chatId), "1"));
    }
    if (command == "waitQueue") {
        if (!chatNamesMember(request, "custNo", *member))
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        // The newest open session decides when the member has several. Sessions that ended or were
        // left are skipped, so after leaving the queue this answers "0".
        const auto row = store.queryRow("SELECT * FROM chat_sessions WHERE cust_no = ? AND company_id = ? "
                                        "AND status IN ('queueing', 'chatting') ORDER BY id DESC LIMIT 1",
            { custNo, request.field("companyId") });
        if (row.isNull() || request.field("channelId") != ChatRole::kChannelId)
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        // This is how a waiting visitor learns that takeChat picked the session up: the reply has
        // the same form as a chat opened without waiting.
        if (textOrDescription(row, "status") == "chatting")
            return SandboxReply::json(chatSessionReply(row, "1"));
        const Value settings = chatSettings(store);
        if (settings.isNull())
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }), 500);
        // Read afresh on each request, so a changed setting shows up at once. With 3 people ahead
        // the reply is code "2" and waitQueueId "3"; reaching 0 here does not assign an agent by
        // itself.
        const long long ahead = settings["people_ahead"].integerValue();
        return SandboxReply::json(
            Value::dictionary({ { "code", "2" }, { "waitQueueId", std::to_string(ahead) } }));
    }
    if (command == "exitWaitQueue") {
        if (!chatNamesMember(request, "custNo", *member))
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        // Limited to 'queueing' rows: a chat that an agent took in the meantime goes on, and the
        // visitor gets "0".
        if (!store.execute("UPDATE chat_sessions SET status = 'left' WHERE cust_no = ? AND company_id = ? "
                           "AND status = 'queueing'",
                { custNo, request.field("companyId") }))
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        // A statement that matches no row still succeeds, so the number of changed rows decides
        // the answer. It must be read before another statement runs on the store.
        return SandboxReply::json(Value::dictionary({ { "code", store.changes() > 0 ? "1" : "0" } }));
    }
    if (command == "endChat") {
        const auto row = chatSessionOf(store, request.field("chatId"), *member);
        if (row.isNull() || textOrDescription(row, "status") != "chatting")
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        // Notice '3' records that the visitor ended the chat; endByAgent records '4'.
        // chatDueNotice later hands this value to the poll.
        if (!store.execute("UPDATE chat_sessions SET status = 'ended', end_notice = '3' WHERE chat_id = ?",
                { request.field("chatId") }))
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        chatWake();
        return SandboxReply::json(Value::dictionary({ { "code", "1" } }));
    }
    if (command == "opinion") {
        // The status is not checked, so a chat can be rated after it ended. A second rating
        // replaces the first.
        const auto row = chatSessionOf(store, request.field("chatId"), *member);
        const std::string opinion = request.field("opinion");
        if (row.isNull() || (opinion != "1" && opinion != "2"))
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        if (!store.execute("UPDATE chat_sessions SET opinion = ?, unsatisfy = ? WHERE chat_id = ?",
                { opinion, request.field("unsatisfy"), request.field("chatId") }))
            return SandboxReply::json(Value::dictionary({ { "code", "0" } }));
        return SandboxReply::json(Value::dictionary({ { "code", "1" } }));
    }
    return SandboxReply::json(Value::dictionary({ { "code", "-1" } }), 404);
}

// What a poll of `chatId` answers now: "1", "3" or "4", or empty when nothing is due.
std::string chatDueNotice(SandboxStore& store, const std::string& chatId)
{
    // An unknown chat answers "4" at once, so a poll is not held for something that can never
    // arrive.
    const auto row = chatSessionRow(store, chatId);
    if (row.isNull())
        return "4";
    const std::string status = textOrDescription(row, "status");
    if (status == "ended") {
        // An ended chat goes before waiting messages: once the status is 'ended', undelivered
        // agent messages no longer produce "1". An empty end_notice falls back to "4".
        const std::string notice
            = textOrDescription(row, "end_notice").empty() ? "4" : textOrDescription(row, "end_notice");
        // Announced only once the mark is kept; otherwise a later poll tries again.
        if (!store.execute("UPDATE chat_sessions SET end_announced = 1 WHERE chat_id = ?", { chatId }))
            return {};
        return notice;
    }
    if (status != "chatting")
        return "4";
    // Reading does not mark anything as delivered; chatFetch does that. Until the messages are
    // fetched, each new poll on this chat therefore answers "1" immediately.
    const auto waiting = store.queryRow(
        "SELECT COUNT(*) AS n FROM chat_messages WHERE chat_id = ? AND sender = 'agent' AND delivered = 0",
        { chatId });
    return waiting["n"].integerValue() > 0 ? "1" : std::string();
}

// Long poll: answers as soon as chatDueNotice has something, otherwise holds the worker until a
// wake, a newer poll, a flush, a release or the deadline. Notice "2" means that nothing happened
// in that time. Each answer from the wait is stored with a fresh synckey before it is sent.
SandboxReply chatComet(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    const auto member = chatMember(server, envelope, request);
    if (!member)
        return BackendEnvelope::sessionTimeout();
    const std::string chatId = request.field("c");
    const auto row = chatSessionOf(store, chatId, *member);
    // Answered without holding and without storing a key, so a request for a chat that is not the
    // member's own costs no waiting worker.
    if (row.isNull() || request.field("u") != member->custNo)
        return SandboxReply::json(Value::dictionary({ { "msgNotice", "4" }, { "synckey", "k0" } }));

    auto& board = chatBoard();
    std::unique_lock lock(board.mutex);
    // Fixed once for the whole poll, so wakes for other chats do not extend the hold. The steady
    // clock keeps a change of the system time from shortening or stretching it.
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(board.holdSeconds));
    const std::uint64_t flushes = board.flushes;
    // With poll 5 held and poll 6 arriving for the same chat, newestPoll becomes 6; poll 5 wakes,
    // sees that its serial no longer matches and answers "2", unless a notice is due.
    const std::uint64_t serial = ++board.nextPoll;
    board.newestPoll[chatId] = serial;
    // Needed although no message arrived: the wait condition does not look at newestPoll, so the
    // older poll of this chat leaves its wait only because the generation moved.
    ++board.generation;
    board.changed.notify_all();
    ++board.held;
    std::string notice;
    bool refused = false;
    for (;;) {
        // Must be taken before the store is read. Taken afterwards, a message stored during the
        // read would count as already seen and the poll would sleep past it.
        const std::uint64_t generation = board.generation;
        // The store is read without the lock, so that other polls and chatWake are not blocked by
        // a query.
        lock.unlock();
        notice = chatDueNotice(store, chatId);
        lock.lock();
        // A due notice is tested before release, flush and replacement, so a poll that is being
        // ended still delivers news it has found.
        if (!notice.empty())
            break;
        if (board.release) {
            refused = true;
            break;
        }
        if (board.flushes != flushes || board.newestPoll[chatId] != serial) {
            notice = "2";
            break;
        }
        // Something changed while the store was being read and its notification is already gone,
        // so read again instead of waiting.
        if (board.generation != generation)
            continue;
        // The condition is tested under the lock before and after each sleep, which covers
        // spurious wakes. False means that the deadline passed with nothing changed; true goes
        // round the loop and reads the store again.
        if (!board.changed.wait_until(lock, deadline, [&] {
                return board.generation != generation || board.release || board.flushes != flushes;
            })) {
            notice = "2";
            break;
        }
    }
    --board.held;
    lock.unlock();
    if (refused)
        return SandboxReply::text("poll refused", "text/plain;charset=UTF-8", 503);

    // The key is built from the row's own id, which is known only after the insert, so the row is
    // first stored with an empty key and then updated. Row 12 gets "sk12". The transaction keeps a
    // row with an empty key from remaining if the update fails.
    long long id = 0;
    const bool kept = store.transaction([&](SandboxStore& inner) -> bool {
        if (!inner.execute(
                "INSERT INTO chat_poll_keys(chat_id, synckey, sent_synckey, notice) VALUES (?, '', ?, ?)",
                { chatId, request.field("synckey"), notice }))
            return false;
        id = inner.queryRow("SELECT MAX(id) AS id FROM chat_poll_keys")["id"].integerValue();
        return inner.execute(
            "UPDATE chat_poll_keys SET synckey = ? WHERE id = ?", { "sk" + std::to_string(id), id });
    });
    if (!kept)
        return SandboxReply::text("poll failed", "text/plain;charset=UTF-8", 500);
    const std::string synckey = "sk" + std::to_string(id);
    return SandboxReply::json(Value::dictionary({ { "msgNotice", notice }, { "synckey", synckey } }));
}

SandboxReply chatSendFailed()
{
    return SandboxReply::json(
        Value::dictionary({ { "ret", "1" }, { "errorCode", "E1002" }, { "errorMessage", "消息发送失败" } }));
}

// Takes a visitor's message into the store. No poll is woken for it, since polls look just for
// agent messages; with demo replies on, agentSend does the waking.
SandboxReply chatSend(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    const auto member = chatMember(server, envelope, request);
    if (!member)
        return BackendEnvelope::sessionTimeout();
    const auto row = chatSessionOf(store, request.field("chatId"), *member);
    const std::string type = request.field("msgType");
    // The message must name both sides as the session has them now. After a hand-over customer_id
    // is the new agent, so a message still addressed to the previous one is refused as "E1001". An
    // empty text is refused as well.
    const bool valid = !row.isNull() && textOrDescription(row, "status") == "chatting"
        && member->custNo == request.field("from")
        && textOrDescription(row, "customer_id") == request.field("to")
        && textOrDescription(row, "company_id") == request.field("companyId")
        && (type == "100" || type == "101") && !request.field("msgCentent").empty();
    if (!valid)
        return SandboxReply::json(Value::dictionary(
            { { "ret", "1" }, { "errorCode", "E1001" }, { "errorMessage", "会话不存在" } }));
    if (!store.execute("INSERT INTO chat_messages(chat_id, sender, msg_type, content, from_id, to_id) "
                       "VALUES (?, 'visitor', ?, ?, ?, ?)",
            { request.field("chatId"), type, request.field("msgCentent"), request.field("from"),
                request.field("to") }))
        return chatSendFailed();
    // The echo goes through agentSend, so it is stored, announced and fetched like a real agent's
    // message. Type "101" gets no echo.
    if (gChatDemoReplies.load() && type == "100"
        && !ChatRole::agentSend(
            store, request.field("chatId"), "100", "已收到您的消息：" + request.field("msgCentent")))
        return chatSendFailed();
    return SandboxReply::json(Value::dictionary({ { "ret", "0" } }));
}

// Hands out the agent's undelivered messages in the order they were stored and marks each one in
// the same transaction. A wrong device type or a foreign chat gets "ret" "0" with an empty list,
// the same as a chat with no news.
SandboxReply chatFetch(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    const auto member = chatMember(server, envelope, request);
    if (!member)
        return BackendEnvelope::sessionTimeout();
    const std::string chatId = request.field("chatID");
    Value list = Value::array();
    if (request.field("deviceType") == "3" && !chatSessionOf(store, chatId, *member).isNull()) {
        // The list is filled while rows are being marked; when one mark fails the marks are undone
        // and the filled list is dropped in favour of an empty one.
        const bool marked = store.transaction([&](SandboxStore& inner) {
            const auto session = chatSessionRow(inner, chatId);
            for (const auto& row :
                inner.query("SELECT * FROM chat_messages WHERE chat_id = ? AND sender = 'agent' "
                            "AND delivered = 0 ORDER BY id",
                    { chatId })) {
                list.append(Value::dictionary({ { "msgType", textOrDescription(row, "msg_type") },
                    { "msgCentent", textOrDescription(row, "content") },
                    { "msgID", textOrDescription(row, "id") }, { "chatId", chatId },
                    { "companyId", textOrDescription(session, "company_id") },
                    { "from", textOrDescription(row, "from_id") } }));
                if (!inner.execute("UPDATE chat_messages SET delivered = 1 WHERE id = ?", { row["id"] }))
                    return false;
            }
            return true;
        });
        // Messages not marked delivered are not handed out, so the next fetch brings them once.
        if (!marked)
            return SandboxReply::json(Value::dictionary({ { "ret", "1" }, { "getMsg", Value::array() } }));
    }
    return SandboxReply::json(Value::dictionary({ { "ret", "0" }, { "getMsg", list } }));
}

// A picture of the member's open chat, kept under an unguessable name as the image its bytes show;
// anything that is no JPEG, PNG, GIF or WebP picture is refused.
SandboxReply chatUpload(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto& store = server.store();
    const auto member = chatMember(server, envelope, request);
    if (!member)
        return BackendEnvelope::sessionTimeout();
    // The request names no chat, so the picture goes to the member's newest chat that is still
    // open. Without one the upload is refused with 403, before the file is looked at.
    const Value chat = member->custNo.empty()
        ? Value()
        : store.queryRow(
            "SELECT chat_id FROM chat_sessions WHERE cust_no = ? AND status = 'chatting' ORDER BY "
            "id DESC LIMIT 1",
            { member->custNo });
    if (chat.isNull())
        return SandboxReply::text("", "text/plain;charset=UTF-8", 403);
    // The first non-empty part named "file" decides the reply, good or bad; further files are not
    // stored. When no such part exists the answer is 400.
    for (const auto& file : request.files) {
        if (file.name != "file" || file.content.empty())
            continue;
        const std::string type = chatImageType(file.content);
        if (type.empty())
            return SandboxReply::text("", "text/plain;charset=UTF-8", 415);
        // Sixteen random bytes give 32 hex digits, so a PNG name is 36 characters long with its
        // extension. The uploaded file name is not used, so it cannot influence the path.
        const std::string name = platform::DataEncoding::hexString(platform::SecureRandom::bytes(16),
                                     platform::DataEncoding::HexCase::Lower)
            + chatImageExtension(type);
        if (!store.execute(
                "INSERT INTO chat_images(name, chat_id, cust_no, content, content_type) VALUES (?, ?, ?, "
                "?, ?)",
                { name, textOrDescription(chat, "chat_id"), member->custNo,
                    Value(platform::dataFromString(file.content)), type }))
            return SandboxReply::text("", "text/plain;charset=UTF-8", 500);
        return SandboxReply::json(Value::dictionary({ { "ret", "0" },
            { "result",
                server.baseURL(HostRole::Chat, request.secure) + ChatRole::kPicturePrefix + name } }));
    }
    return SandboxReply::text("", "text/plain;charset=UTF-8", 400);
}

// Tells whether the chat is still running: "1" while its status is 'chatting', "0" when it ended,
// is unknown or belongs to another member.
SandboxReply chatHold(SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    const auto member = chatMember(server, envelope, request);
    if (!member)
        return BackendEnvelope::sessionTimeout();
    const auto row = chatSessionOf(server.store(), request.field("chatId"), *member);
    const bool on = !row.isNull() && textOrDescription(row, "status") == "chatting";
    return SandboxReply::json(Value::dictionary({ { "ret", on ? "1" : "0" } }));
}

// A picture is served to the member of its chat only (the agent sees it on the agent's side), always
// as the image type it was stored as, and never sniffed as anything else.
SandboxReply chatPicture(
    SandboxServer& server, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    // Without a session the reply is not found rather than the timeout, the same as for an unknown
    // name or another member's picture.
    const auto member = chatMember(server, envelope, request);
    if (!member || member->custNo.empty())
        return SandboxReply::notFound();
    // The route is registered with the same prefix, so the path is long enough for this cut;
    // substr would throw on a shorter one.
    const std::string name = request.path.substr(std::string(ChatRole::kPicturePrefix).size());
    const auto row = server.store().queryRow(
        "SELECT * FROM chat_images WHERE name = ? AND cust_no = ?", { name, member->custNo });
    // The type is checked before data() is used, so a row without binary content is answered as
    // not found.
    if (row.isNull() || !row["content"].isData())
        return SandboxReply::notFound();
    const auto& bytes = row["content"].data();
    auto reply
        = SandboxReply::text(std::string(bytes.begin(), bytes.end()), textOrDescription(row, "content_type"));
    reply.headers.set("X-Content-Type-Options", "nosniff");
    return reply;
}

// Needs no session. The question must equal a stored one exactly; everything else, a menu number
// included unless it is stored as a question, gets the greeting.
SandboxReply chatAskRobot(SandboxServer& server, const SandboxRequest& request)
{
    if (request.field("platformType") != "app" || request.field("chatId").empty())
        return SandboxReply::json(Value::dictionary({ { "ret", "1" } }));
    const auto row = server.store().queryRow(
        "SELECT answer FROM chat_robot_answers WHERE question = ?", { request.field("msgContent") });
    return SandboxReply::json(Value::dictionary(
        { { "ret", "0" }, { "result", row.isNull() ? kRobotGreeting : textOrDescription(row, "answer") } }));
}

SandboxReply chatHotQuestions(SandboxServer& server, const SandboxRequest& request)
{
    Value list = Value::array();
    // "3" gives the first three questions. A missing or non-numeric value becomes 0, and LIMIT 0
    // gives an empty list.
    const long long top = std::atoll(request.field("top").c_str());
    for (const auto& row :
        server.store().query("SELECT question FROM chat_hot_questions ORDER BY id LIMIT ?", { top }))
        list.append(Value(textOrDescription(row, "question")));
    return SandboxReply::json(Value::dictionary({ { "question", list } }));
}

} // namespace

ChatRole::Agent ChatRole::demoAgent()
{
    return { "agent007", "客服小美" };
}

// Defines the tables before registering the handlers that query them. The handlers keep plain
// pointers to the server and the envelope, so both must outlive every request served here.
void ChatRole::install(SandboxServer& server, const BackendEnvelope& envelope)
{
    server.store().defineTables("chat", kChatTables);
    SandboxServer* s = &server;
    const BackendEnvelope* e = &envelope;
    // Two adapters fit the handler functions to the server's one-argument form: this one for
    // requests that need no member, the next one passing the envelope that chatMember needs.
    const auto chat = [s](SandboxReply (*operation)(SandboxServer&, const SandboxRequest&)) {
        return [s, operation](const SandboxRequest& request) { return operation(*s, request); };
    };
    const auto member
        = [s, e](SandboxReply (*operation)(SandboxServer&, const BackendEnvelope&, const SandboxRequest&)) {
              return [s, e, operation](const SandboxRequest& request) { return operation(*s, *e, request); };
          };
    for (const char* method : { "GET", "POST" })
        server.handle(HostRole::Chat, method, kVisitorPath, member(chatVisitor));
    server.handle(HostRole::Chat, "POST", kHoldPath, member(chatHold));
    server.handle(HostRole::Chat, "POST", kUploadPath, member(chatUpload));
    // The star takes any name after the prefix; chatPicture cuts the name out of the path.
    server.handle(HostRole::Chat, "GET", std::string(kPicturePrefix) + "*", member(chatPicture));
    server.handle(HostRole::Chat, "POST", kAskRobotPath, chat(chatAskRobot));
    server.handle(HostRole::Chat, "GET", kHotQuestionsPath, chat(chatHotQuestions));
    server.handle(HostRole::Chat, "POST", kSendPath, member(chatSend));
    server.handle(HostRole::Chat, "GET", kFetchPath, member(chatFetch));
    server.handle(HostRole::Chat, "GET", kCometPath, member(chatComet));
}

bool ChatRole::seedDemo(SandboxStore& store)
{
    // An existing agent counts as proof that the demo data is there. Without this check each start
    // would add the agent and the hot questions again, as both are plain inserts.
    if (!store.query("SELECT id FROM chat_agents").empty())
        return true;
    const auto agent = demoAgent();
    if (!store.execute("INSERT INTO chat_agents(customer_id, nick_name, on_duty) VALUES (?, ?, 1)",
            { agent.customerId, agent.nickName }))
        return false;
    if (chatSettings(store).isNull())
        return false;
    if (!setSessionSettings(
            store, "请问有什么可以帮您？", "120", "60", "亲，您还在吗？长时间未回复会话将自动结束哦"))
        return false;
    for (const char* question : { "如何给余额充值", "提现多久到账", "忘记支付密码怎么办", "如何绑定银行卡" })
        if (!store.execute("INSERT INTO chat_hot_questions(question) VALUES (?)", { question }))
            return false;
    return store.execute("INSERT OR REPLACE INTO chat_robot_answers(question, answer) VALUES (?, ?)",
        { "如何给余额充值", "您可以这样充值：\n[1].在首页点击余额\n[2].选择充值并输入金额" });
}

// Leaves an account with this alias untouched and reports success, so it can be called repeatedly.
// The new row goes through the login role, which owns the account table.
bool ChatRole::seedNoCustomerNumberAccount(SandboxStore& store, LoginRole& login)
{
    if (!store.queryRow("SELECT alias FROM login_accounts WHERE alias = ?", { kNoCustomerNumberAlias })
             .isNull())
        return true;
    LoginRole::Account account;
    account.loginName = kNoCustomerNumberAlias;
    account.password = kNoCustomerNumberPassword;
    account.name = "周小舟";
    account.accountNo = "8800010000003003";
    account.bindMobile = kNoCustomerNumberAlias;
    account.memberId = "M900300300";
    return login.seedAccount(account);
}

std::string ChatRole::customerNumber(SandboxStore& store, const std::string& alias)
{
    return textOrDescription(
        store.queryRow("SELECT cust_no FROM login_accounts WHERE alias = ?", { alias }), "cust_no");
}

// Applies to all agents at once. Running chats go on; what changes is the status reply and whether
// new or queued sessions can be taken.
bool ChatRole::setAgentsOnDuty(SandboxStore& store, bool onDuty)
{
    return store.execute("UPDATE chat_agents SET on_duty = ?", { onDuty ? 1 : 0 });
}

// Sets the number the queue commands report and compare with the limit. Lowering it to 0 lets new
// chats start at once, but rows already queueing still need takeChat.
bool ChatRole::setPeopleAhead(SandboxStore& store, int count)
{
    if (chatSettings(store).isNull())
        return false;
    return store.execute("UPDATE chat_settings SET people_ahead = ? WHERE id = 1", { count });
}

// Affects sessions taken from now on, since chatAssign copies these values into the session. The
// closing text is fixed here and is not a parameter.
bool ChatRole::setSessionSettings(SandboxStore& store, const std::string& usermsg,
    const std::string& warnTime, const std::string& endTime, const std::string& warning)
{
    if (chatSettings(store).isNull())
        return false;
    return store.execute("UPDATE chat_settings SET usermsg = ?, warn_time = ?, end_time = ?, warning = ?, "
                         "ending = ? WHERE id = 1",
        { usermsg, warnTime, endTime, warning, "感谢您的咨询，再见" });
}

// Lets the agent on duty take the session that has waited longest, judged by the lowest row id.
// The result is the new chat id, or empty when nobody waits, no agent is on duty or the update
// failed.
std::string ChatRole::takeChat(SandboxStore& store)
{
    const auto row
        = store.queryRow("SELECT id FROM chat_sessions WHERE status = 'queueing' ORDER BY id LIMIT 1");
    const auto agent = chatOnDutyAgent(store);
    if (row.isNull() || agent.isNull())
        return {};
    const std::string chatId = chatAssign(store, row["id"].integerValue(), agent);
    chatWake();
    return chatId;
}

// Stores a message from the agent and wakes the polls, whose next check then finds it undelivered.
// False means that the chat is not open or the store refused. The demo echo in chatSend uses it
// too.
bool ChatRole::agentSend(
    SandboxStore& store, const std::string& chatId, const std::string& msgType, const std::string& content)
{
    const auto row = chatSessionRow(store, chatId);
    if (row.isNull() || textOrDescription(row, "status") != "chatting")
        return false;
    std::string from = textOrDescription(row, "customer_id");
    // The session row is changed before the message is stored, so the message already carries the
    // new agent as its sender and the visitor has to address that id from then on. A hash ending
    // in 567 gives "agent567"; different names can fall on the same number.
    if (msgType == "104") {
        // The hand-over: the new agent's name travels as the content.
        from = "agent" + std::to_string(std::hash<std::string>()(content) % 1000);
        if (!store.execute("UPDATE chat_sessions SET customer_id = ?, nick_name = ? WHERE chat_id = ?",
                { from, content, chatId }))
            return false;
    }
    const bool stored
        = store.execute("INSERT INTO chat_messages(chat_id, sender, msg_type, content, from_id, to_id) "
                        "VALUES (?, 'agent', ?, ?, ?, ?)",
            { chatId, msgType, content, from, textOrDescription(row, "cust_no") });
    chatWake();
    return stored;
}

// The status condition makes the end count once: for a chat already ended by either side no row
// changes, its end notice stays as it was and the result is false.
bool ChatRole::endByAgent(SandboxStore& store, const std::string& chatId)
{
    const bool ended = store.execute("UPDATE chat_sessions SET status = 'ended', end_notice = '4' WHERE "
                                     "chat_id = ? AND status = 'chatting'",
        { chatId });
    // The success flag is tested first because after a failed statement the change count could
    // belong to an earlier one.
    const bool changed = ended && store.changes() > 0;
    chatWake();
    return changed;
}

void ChatRole::setDemoAgentReplies(bool replies)
{
    gChatDemoReplies.store(replies);
}

void ChatRole::setHoldSeconds(double seconds)
{
    auto& board = chatBoard();
    std::lock_guard lock(board.mutex);
    // Longer values are cut, so 40 becomes 27. Zero or less makes a poll answer after its first
    // check without waiting.
    board.holdSeconds = std::min(seconds, 27.0);
}

// True ends the held polls with 503 and keeps refusing new ones with nothing due until it is
// called with false. Polls that find a notice are still answered normally.
void ChatRole::releasePolls(bool release)
{
    auto& board = chatBoard();
    {
        std::lock_guard lock(board.mutex);
        board.release = release;
        ++board.generation;
    }
    board.changed.notify_all();
}

// Ends the polls held right now with notice "2", or with their real notice if one is due. Nothing
// stays switched on, so a poll started afterwards is held as usual.
void ChatRole::wakePolls()
{
    auto& board = chatBoard();
    {
        std::lock_guard lock(board.mutex);
        ++board.flushes;
    }
    board.changed.notify_all();
}

Value ChatRole::session(SandboxStore& store, const std::string& chatId)
{
    return chatSessionRow(store, chatId);
}

// Queued sessions are skipped because they have no chat id yet. Latest means the highest row id,
// not the last one taken: if session 5 waits while session 6 starts, "cs100006" is still returned
// after 5 is taken.
std::string ChatRole::latestChatId(SandboxStore& store)
{
    return textOrDescription(
        store.queryRow("SELECT chat_id FROM chat_sessions WHERE chat_id != '' ORDER BY id DESC LIMIT 1"),
        "chat_id");
}

// Reads a picture for the agent's side, so the chat is checked instead of the member. A picture of
// another chat gives nothing, as does an address without the picture prefix.
std::optional<std::string> ChatRole::pictureOfChat(
    SandboxStore& store, const std::string& chatId, const std::string& address)
{
    // Searching for the prefix accepts both the full address that chatUpload returned and a bare
    // path. Whatever follows its last occurrence is taken as the stored name.
    const std::size_t at = address.rfind(kPicturePrefix);
    if (at == std::string::npos)
        return std::nullopt;
    const std::string name = address.substr(at + std::string(kPicturePrefix).size());
    const auto row
        = store.queryRow("SELECT content FROM chat_images WHERE name = ? AND chat_id = ?", { name, chatId });
    if (row.isNull() || !row["content"].isData())
        return std::nullopt;
    const auto& bytes = row["content"].data();
    return std::string(bytes.begin(), bytes.end());
}

// Returns the visitor's messages, oldest first, without marking them, so repeated calls give the
// same list. "to" shows which agent each one was addressed to, which can differ within a chat
// after a hand-over.
std::vector<Value> ChatRole::visitorMessages(SandboxStore& store, const std::string& chatId)
{
    std::vector<Value> messages;
    for (const auto& row : store.query(
             "SELECT * FROM chat_messages WHERE chat_id = ? AND sender = 'visitor' ORDER BY id", { chatId }))
        messages.push_back(Value::dictionary({ { "msgType", textOrDescription(row, "msg_type") },
            { "content", textOrDescription(row, "content") }, { "to", textOrDescription(row, "to_id") } }));
    return messages;
}

// A momentary count taken under the lock; it can change as soon as the lock is released.
std::size_t ChatRole::heldPolls()
{
    auto& board = chatBoard();
    std::lock_guard lock(board.mutex);
    return board.held;
}

} // namespace sandbox
