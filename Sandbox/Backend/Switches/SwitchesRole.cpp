/*
 * Stores the app's remote switches in three tables and answers the switch list request from them.
 * The setters write rows and the GET handler reads them again on each request, so a change shows
 * in the next reply without a new install. install must come first, since it defines the tables
 * that the setters, the seed and the handler use. The update and notice texts are single rows that
 * may be absent, while the modules are a list kept in the order of first insertion.
 */
#include "Sandbox/Backend/Switches/SwitchesRole.h"

#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <utility>
#include <vector>

namespace sandbox {

namespace {

using platform::stringOnly;
using platform::Value;

// The check on id holds switch_update and switch_notice to one row at most, which is why the
// setters write the literal 1 and the reader asks for id 1. An absent row is a valid state and
// means there is no such entry in the reply.
constexpr const char* kSwitchTables = R"(
CREATE TABLE IF NOT EXISTS switch_modules (
    module_key TEXT PRIMARY KEY,
    module_status TEXT NOT NULL,
    module_desc TEXT NOT NULL DEFAULT '',
    module_url TEXT NOT NULL DEFAULT '',
    position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS switch_update (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    update_flag TEXT NOT NULL,
    update_desc TEXT NOT NULL DEFAULT '',
    update_title TEXT NOT NULL DEFAULT '',
    latest_version TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS switch_notice (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    notice_flag TEXT NOT NULL,
    notice_desc TEXT NOT NULL DEFAULT '',
    notice_title TEXT NOT NULL DEFAULT '',
    notice_url TEXT NOT NULL DEFAULT ''
);
)";

Value switchesData(const SandboxStore& store)
{
    // The modules sit beside "updateInfo" and "noticeInfo" in the same dictionary, each under its
    // own module_key and not inside a list.
    Value data = Value::dictionary();
    auto update = store.queryRow("SELECT * FROM switch_update WHERE id = 1");
    // Without a row the key is left out entirely, so a client sees no "updateInfo" instead of one
    // with empty texts.
    if (!update.isNull())
        data.set("updateInfo",
            Value::dictionary({ { "updateFlag", stringOnly(update, "update_flag") },
                { "updateDesc", stringOnly(update, "update_desc") },
                { "updateTitle", stringOnly(update, "update_title") },
                { "latestVersion", stringOnly(update, "latest_version") } }));
    auto notice = store.queryRow("SELECT * FROM switch_notice WHERE id = 1");
    if (!notice.isNull())
        data.set("noticeInfo",
            Value::dictionary({ { "noticeFlag", stringOnly(notice, "notice_flag") },
                { "noticeDesc", stringOnly(notice, "notice_desc") },
                { "noticeTitle", stringOnly(notice, "notice_title") },
                { "noticeUrl", stringOnly(notice, "notice_url") } }));
    // position fixes the order in which modules are added to the reply, so it does not depend on
    // how the table happens to be scanned.
    for (const auto& row : store.query("SELECT * FROM switch_modules ORDER BY position"))
        data.set(stringOnly(row, "module_key"),
            Value::dictionary({ { "moduleStatus", stringOnly(row, "module_status") },
                { "moduleDesc", stringOnly(row, "module_desc") },
                { "moduleUrl", stringOnly(row, "module_url") } }));
    return data;
}

SandboxReply switchesList(SandboxStore& store, const SandboxRequest& request)
{
    // The platform is checked before any table is read, and a missing or different value gets the
    // error code with no data.
    if (request.field("platformType") != "00")
        return SandboxReply::json(
            Value::dictionary({ { "isSuccess", "F" }, { "errorCode", "PLATFORM_UNKNOWN" } }));
    return SandboxReply::json(Value::dictionary({ { "isSuccess", "T" }, { "data", switchesData(store) } }));
}

} // namespace

void SwitchesRole::install(SandboxServer& server)
{
    server.store().defineTables("switches", kSwitchTables);

    // The handler holds a reference to the server and fetches the store at each call, so the
    // server must outlive its registered handlers.
    server.handle(HostRole::BackEnd, "GET", kSwitchListPath,
        [&server](const SandboxRequest& request) { return switchesList(server.store(), request); });

    // The icon configuration belongs to the home feature's role.
    HomePageRole::install(server);
}

bool SwitchesRole::setModule(SandboxServer& server, const std::string& key, const std::string& status,
    const std::string& desc, const std::string& url)
{
    auto& store = server.store();
    // A new module goes after the last one: with positions 1 and 2 stored n is 3, and in an empty
    // table COALESCE turns the missing maximum into 0, so n is 1.
    auto next = store.queryRow("SELECT COALESCE(MAX(position), 0) + 1 AS n FROM switch_modules");
    // For a key already present the conflict branch changes status, text and address but not
    // position, so an edited module keeps its place in the list and the computed n is dropped.
    return store.execute("INSERT INTO switch_modules(module_key, module_status, module_desc, module_url, "
                         "position) VALUES(?,?,?,?,?) ON CONFLICT(module_key) DO UPDATE SET "
                         "module_status = excluded.module_status, module_desc = excluded.module_desc, "
                         "module_url = excluded.module_url",
        { key, status, desc, url, next["n"] });
}

bool SwitchesRole::seedDemo(SandboxServer& server)
{
    // Only the presence of the row is tested, not its status, so a module set to another status
    // survives a second seeding.
    if (!server.store()
             .queryRow("SELECT module_key FROM switch_modules WHERE module_key = 'headImgSet'")
             .isNull())
        return true;
    return setModule(server, "headImgSet", "open", "头像设置");
}

bool SwitchesRole::setUpdate(SandboxServer& server, const std::string& flag, const std::string& latestVersion,
    const std::string& desc, const std::string& title)
{
    // The whole row is replaced, so a description or title left at its default clears the earlier
    // text. The bound values follow the column list, where latest_version is last, and not the
    // order of the parameters.
    return server.store().execute("INSERT OR REPLACE INTO switch_update(id, update_flag, update_desc, "
                                  "update_title, latest_version) VALUES(1,?,?,?,?)",
        { flag, desc, title, latestVersion });
}

bool SwitchesRole::setNotice(SandboxServer& server, const std::string& flag, const std::string& desc,
    const std::string& title, const std::string& url)
{
    // As with the update row, a second call overwrites the first completely, and texts left out
    // become empty.
    return server.store().execute("INSERT OR REPLACE INTO switch_notice(id, notice_flag, notice_desc, "
                                  "notice_title, notice_url) VALUES(1,?,?,?,?)",
        { flag, desc, title, url });
}

bool SwitchesRole::clear(SandboxServer& server)
{
    // The first failed delete ends the chain and makes the transaction's result false. With the
    // modules gone, the next setModule counts positions from 1 again.
    return server.store().transaction([](SandboxStore& store) {
        return store.execute("DELETE FROM switch_modules") && store.execute("DELETE FROM switch_update")
            && store.execute("DELETE FROM switch_notice");
    });
}

} // namespace sandbox
