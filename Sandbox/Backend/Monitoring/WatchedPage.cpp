/*
 * Serves a small web page whose script posts a note and then fails on purpose, and keeps the notes
 * it receives. install defines the table and registers both routes; the page's own script then
 * drives the second one, which ends in watchedNote. The note rows in the store are the only shared
 * state, and notes reads them back in the order they arrived.
 */
#include "Sandbox/Backend/Monitoring/WatchedPage.h"

#include "Sandbox/HostRole.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

namespace sandbox {

namespace {

constexpr const char* kWatchedTables = R"SQL(
CREATE TABLE IF NOT EXISTS watched_notes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  note TEXT NOT NULL,
  referer TEXT NOT NULL
);
)SQL";

// Line 13 is the call that throws (WatchedPage::kErrorLine).
constexpr const char* kWatchedHTML = R"HTML(<html><head><title>Watched</title></head>
<body><p>A watched page</p>
<script>
window.addEventListener('load', function () {
  setTimeout(function () {
    var request = new XMLHttpRequest();
    request.open('POST', '/monitoring/api/note');
    request.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
    request.onload = function () { document.title = 'Watched ' + JSON.parse(request.responseText).notes; };
    request.send('note=seen');
  }, 10);
  setTimeout(function () {
    watchedPageMissingFunction();
  }, 20);
});
</script>
</body></html>
)HTML";

// Keeps the page's note with the page it came from, and answers how many there are.
SandboxReply watchedNote(SandboxStore& store, const SandboxRequest& request)
{
    // An empty note is refused before anything is written, so it never adds to the count.
    std::string note = request.field("note");
    if (note.empty())
        return SandboxReply::text("note?", "text/plain;charset=UTF-8", 400);
    if (!store.execute("INSERT INTO watched_notes(note, referer) VALUES (?, ?)",
            { platform::Value(note), platform::Value(request.header("Referer")) }))
        return SandboxReply::text("not kept", "text/plain;charset=UTF-8", 500);
    // Counted after the insert, so the first note kept in an empty table answers 1.
    platform::Value count = store.queryRow("SELECT COUNT(*) AS n FROM watched_notes");
    return SandboxReply::json(platform::Value::dictionary({ { "notes", count["n"] } }));
}

} // namespace

void WatchedPage::install(SandboxServer& server)
{
    server.store().defineTables("watched", kWatchedTables);
    // The POST handler keeps this pointer, so the server's store must live as long as the handler
    // can be called.
    SandboxStore* store = &server.store();
    server.handle(HostRole::ContentHost, "GET", kPagePath,
        [](const SandboxRequest&) { return SandboxReply::text(kWatchedHTML, "text/html; charset=utf-8"); });
    server.handle(HostRole::ContentHost, "POST", kNotePath,
        [store](const SandboxRequest& request) { return watchedNote(*store, request); });
}

std::vector<std::string> WatchedPage::notes(SandboxStore& store)
{
    std::vector<std::string> found;
    // A store on which install never ran may lack the table, so it yields an empty list instead of
    // a failing query.
    if (!store.hasTables("watched"))
        return found;
    for (const auto& row : store.query("SELECT note FROM watched_notes ORDER BY id"))
        found.push_back(row["note"].string());
    return found;
}

} // namespace sandbox
