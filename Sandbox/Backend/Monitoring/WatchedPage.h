#pragma once

#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;
class SandboxStore;

// A page with scripts on the content role, for the web-view capture: once loaded it posts a note
// with an ajax call and then throws an error its script does not catch, so its timing, the ajax call
// and the script error all have something to report.
//
// Table (role "watched"): watched_notes(id, note, referer): one row per note received.
//
// Operations (content role):
//   GET  /monitoring/watched.html   the page; after its load event, 10 ms later, POSTs "note=seen"
//                                   to the note operation and sets its title to "Watched <count>"; 20 ms
//                                   after the load it calls a function that does not exist.
//   POST /monitoring/api/note       form "note"; keeps it and answers {"notes": <count so far>}; 400
//                                   without a note.
class WatchedPage {
public:
    static constexpr const char* kPagePath = "/monitoring/watched.html";
    static constexpr const char* kNotePath = "/monitoring/api/note";
    // The line of the page's script that throws.
    static constexpr int kErrorLine = 13;

    static void install(SandboxServer& server);
    static std::vector<std::string> notes(SandboxStore& store);
};

} // namespace sandbox
