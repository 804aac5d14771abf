/*
 * Keeps two store tables, device bindings and members' messages, and answers four POST requests
 * over them. install prepares the tables and then registers the handlers, which check the service
 * name and the caller before they touch a table. publish stores a message as new, pushCount counts
 * the new ones, and pushList hands them out and marks them fetched, so the `fetched` column is
 * what ties the three together. Refusals and store failures both answer code "9999" and differ
 * only in their text.
 */
#include "Sandbox/Backend/Chat/PushMessageRole.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/Backend/BackendCaller.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <cstdio>

namespace sandbox {

using platform::textOrDescription;
using platform::Value;

namespace {

// Both ids are AUTOINCREMENT, so a deleted row's id is not used again and ordering by id is
// ordering by age. The schema does not make deviceid unique; pushBind keeps it to one row per
// device. IF NOT EXISTS leaves a kept table as it is, so a new column also needs a step like
// pushAddTypeIcons.
constexpr const char* kPushTables = R"SQL(
CREATE TABLE IF NOT EXISTS push_bindings(id INTEGER PRIMARY KEY AUTOINCREMENT, deviceid TEXT NOT NULL,
  userid TEXT NOT NULL, token TEXT NOT NULL, devicetype TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_messages(messageid INTEGER PRIMARY KEY AUTOINCREMENT, userid TEXT NOT NULL,
  pubtime TEXT NOT NULL, title TEXT NOT NULL, message TEXT NOT NULL, opttype TEXT NOT NULL,
  optcontent TEXT NOT NULL, messagetitle TEXT NOT NULL, messagecontent TEXT NOT NULL,
  typeimg TEXT NOT NULL DEFAULT '', fetched INTEGER NOT NULL DEFAULT 0);
)SQL";

// The entries of `extra` land beside the two fixed keys, not nested under one: {"number": 3} gives
// a reply with responseCode, responseMsg and number.
SandboxReply pushReply(const char* code, const char* message, Value extra = Value::dictionary())
{
    Value reply = Value::dictionary({ { "responseCode", code }, { "responseMsg", message } });
    for (const auto& [key, value] : extra.dictionaryItems())
        reply.set(key, value);
    return SandboxReply::json(reply);
}

// Whether the request may act for the member `userid` names: only the member signed in on it. An empty
// userid (a device without a member) is nobody's and asks for nothing of anyone.
bool pushIsCaller(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request,
    const std::string& userid)
{
    if (userid.empty())
        return true;
    // Without a signed-in member there is no caller, so a request that names a userid is refused.
    const auto caller = BackendCaller::signedIn(store, envelope, request);
    return caller && caller->accountNo == userid;
}

// A store kept from before the type icons lacks their column.
void pushAddTypeIcons(SandboxStore& store)
{
    // The count is 1 when the column is there and 0 when it is not. SQLite refuses to add a column
    // twice, so it has to look first, and a NOT NULL column added to existing rows needs the
    // default. After a failure the start goes on, but the INSERT in publish names the column.
    if (store
            .queryRow(
                "SELECT COUNT(*) AS n FROM pragma_table_info('push_messages') WHERE name = 'typeimg'")["n"]
            .integerValue()
        == 0)
        if (!store.execute("ALTER TABLE push_messages ADD COLUMN typeimg TEXT NOT NULL DEFAULT ''"))
            std::fprintf(stderr, "push messages: the type icon column could not be added\n");
}

SandboxReply pushBind(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    // Only the binding reads its data as plain JSON; the other three requests go through the
    // envelope's openData.
    auto fields = Value::fromJSON(request.field("data"));
    if (request.field("service") != "regDeviceMember" || !fields || !fields->isDictionary()
        || (*fields)["deviceid"].string().empty())
        return pushReply("9999", "参数错误");
    const Value& data = *fields;
    // A device takes the pushes of the member signed in on it, never another member's.
    if (!pushIsCaller(store, envelope, request, data["userid"].string()))
        return pushReply("9999", "参数错误");
    // Deleting by device alone, whoever it was bound to, means that a device rebound from member A
    // to member B keeps only B's row. The new row gets a new id, so the device moves to the end of
    // bindings().
    const bool bound = store.transaction([&data](SandboxStore& inner) -> bool {
        return inner.execute("DELETE FROM push_bindings WHERE deviceid = ?", { data["deviceid"].string() })
            && inner.execute(
                "INSERT INTO push_bindings(deviceid, userid, token, devicetype) VALUES (?, ?, ?, ?)",
                { data["deviceid"].string(), data["userid"].string(), data["token"].string(),
                    data["devicetype"].string() });
    });
    return bound ? pushReply("0000", "成功") : pushReply("9999", "系统繁忙");
}

SandboxReply pushUnbind(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    // Data that does not open is refused before the userid is read from it, because the conditions
    // are tested left to right.
    auto fields = envelope.openData(request);
    if (request.field("service") != "unregDeviceMember" || !fields
        || !pushIsCaller(store, envelope, request, (*fields)["userid"].string()))
        return pushReply("9999", "参数错误");
    // Both columns must match, so a late request for member A leaves the device alone once it is
    // bound to B.
    if (!store.execute("DELETE FROM push_bindings WHERE deviceid = ? AND userid = ?",
            { (*fields)["deviceid"].string(), (*fields)["userid"].string() }))
        return pushReply("9999", "系统繁忙");
    return pushReply("0000", "成功");
}

SandboxReply pushCount(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto fields = envelope.openData(request);
    if (request.field("service") != "getMessageNumberMember" || !fields
        || !pushIsCaller(store, envelope, request, (*fields)["userid"].string()))
        return pushReply("9999", "参数错误");
    // Counting marks nothing as fetched, so asking again gives the same number. The condition is
    // the one pushList selects by; keep the two alike, or the number will not match the list.
    const auto row
        = store.queryRow("SELECT COUNT(*) AS n FROM push_messages WHERE userid = ? AND fetched = 0",
            { (*fields)["userid"].string() });
    return pushReply("0000", "成功", Value::dictionary({ { "number", row["n"].integerValue() } }));
}

// The id goes out as a number here, while the payload of publish carries it as text.
Value pushListed(const Value& row)
{
    return Value::dictionary({ { "messageid", row["messageid"].integerValue() },
        { "pubtime", textOrDescription(row, "pubtime") }, { "title", textOrDescription(row, "title") },
        { "message", textOrDescription(row, "message") }, { "typeimg", textOrDescription(row, "typeimg") },
        { "opttype", textOrDescription(row, "opttype") },
        { "optcontent", textOrDescription(row, "optcontent") },
        { "messagetitle", textOrDescription(row, "messagetitle") },
        { "messagecontent", textOrDescription(row, "messagecontent") } });
}

SandboxReply pushList(SandboxStore& store, const BackendEnvelope& envelope, const SandboxRequest& request)
{
    auto fields = envelope.openData(request);
    if (request.field("service") != "getMessageListMember" || !fields
        || !pushIsCaller(store, envelope, request, (*fields)["userid"].string()))
        return pushReply("9999", "参数错误");
    Value list = Value::array();
    // Newest first. Rows are marked one by one by their id, so only messages that were put in the
    // list lose their new state. The first mark that fails ends the loop, and the list gathered so
    // far is dropped below.
    const bool fetched = store.transaction([&](SandboxStore& inner) {
        for (const auto& row : inner.query(
                 "SELECT * FROM push_messages WHERE userid = ? AND fetched = 0 ORDER BY messageid DESC",
                 { (*fields)["userid"].string() })) {
            list.append(pushListed(row));
            if (!inner.execute(
                    "UPDATE push_messages SET fetched = 1 WHERE messageid = ?", { row["messageid"] }))
                return false;
        }
        return true;
    });
    // A message not marked fetched is not handed out, so it comes once, with a later list.
    if (!fetched)
        return pushReply("9999", "系统繁忙");
    // With nothing new this still answers "0000", with an empty list.
    return pushReply("0000", "成功", Value::dictionary({ { "responseList", list } }));
}

} // namespace

void PushMessageRole::install(SandboxServer& server, const BackendEnvelope& envelope)
{
    // The tables come first, because the next step inspects and alters push_messages.
    server.store().defineTables("pushmsg", kPushTables);
    pushAddTypeIcons(server.store());
    // The handlers keep plain pointers, so the server and the envelope must outlive them.
    SandboxServer* s = &server;
    const BackendEnvelope* e = &envelope;
    server.handle(HostRole::BackEnd, "POST", kBindPath,
        [s, e](const SandboxRequest& request) { return pushBind(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "POST", kUnbindPath,
        [s, e](const SandboxRequest& request) { return pushUnbind(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "POST", kCountPath,
        [s, e](const SandboxRequest& request) { return pushCount(s->store(), *e, request); });
    server.handle(HostRole::BackEnd, "POST", kListPath,
        [s, e](const SandboxRequest& request) { return pushList(s->store(), *e, request); });
}

Value PushMessageRole::publish(
    SandboxStore& store, const std::string& userid, const Message& message, const std::string& typeimg)
{
    // The ".0" is fixed text, not a measured fraction of a second.
    const std::string pubtime
        = platform::DateFormatter::string(platform::Date::now(), "yyyy-MM-dd HH:mm:ss") + ".0";
    if (!store.execute(
            "INSERT INTO push_messages(userid, pubtime, title, message, opttype, optcontent, messagetitle, "
            "messagecontent, typeimg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            { userid, pubtime, message.title, message.message, message.opttype, message.optcontent,
                message.messagetitle, message.messagecontent, typeimg }))
        return Value();
    const long long id
        = store.queryRow("SELECT MAX(messageid) AS id FROM push_messages")["id"].integerValue();
    // Counted after the insert, so the badge includes this message: a member with two unfetched
    // ones gets 3.
    const auto count
        = store
              .queryRow(
                  "SELECT COUNT(*) AS n FROM push_messages WHERE userid = ? AND fetched = 0", { userid })["n"]
              .integerValue();
    // The payload carries the title as its alert but not the message text, which the member gets
    // from pushList.
    return Value::dictionary(
        { { "aps", Value::dictionary({ { "alert", message.title }, { "badge", count } }) },
            { "opttype", message.opttype }, { "optcontent", message.optcontent },
            { "messageid", std::to_string(id) } });
}

std::vector<Value> PushMessageRole::bindings(SandboxStore& store)
{
    std::vector<Value> found;
    for (const auto& row : store.query("SELECT * FROM push_bindings ORDER BY id"))
        found.push_back(Value::dictionary({ { "token", textOrDescription(row, "token") },
            { "deviceid", textOrDescription(row, "deviceid") },
            { "userid", textOrDescription(row, "userid") } }));
    return found;
}

} // namespace sandbox
