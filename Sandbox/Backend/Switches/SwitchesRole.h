#pragma once

#include <string>

namespace sandbox {

class SandboxServer;

// The back end's switch list and all-apps icon configuration.
//
// "config/KVVersionSwitch.do" (GET, plain "platformType", "versionName", "osVersion") answers
// {"isSuccess": "T", "data": {...}} built from three tables: "switch_modules" (one row per module key:
// "moduleStatus", "moduleDesc", "moduleUrl"), "switch_update" (the "updateInfo" row) and
// "switch_notice" (the "noticeInfo" row). A platform other than "00" is refused with "isSuccess" "F".
// Tests change the rows between launches.
//
// install() also installs the home feature's role (HomePageRole), which answers the icon
// configuration "preview/getAppIconByType.do". Thread-safe (the store is).
class SwitchesRole {
public:
    static constexpr const char* kSwitchListPath = "/ridozaze/config/KVVersionSwitch.do";
    static constexpr const char* kAppIconPath = "/ridozaze/preview/getAppIconByType.do";

    // Defines the tables and registers the switch list's handler and the home feature's role.
    static void install(SandboxServer& server);

    static bool setModule(SandboxServer& server, const std::string& key, const std::string& status,
        const std::string& desc = {}, const std::string& url = {});
    static bool setUpdate(SandboxServer& server, const std::string& flag, const std::string& latestVersion,
        const std::string& desc = {}, const std::string& title = {});
    static bool setNotice(SandboxServer& server, const std::string& flag, const std::string& desc,
        const std::string& title = {}, const std::string& url = {});
    // The app host's switches, once per store: avatars may be chosen ("headImgSet" open). A module a
    // later run changed keeps its state.
    static bool seedDemo(SandboxServer& server);
    // Empties the three tables, all or none; false when that was not kept.
    static bool clear(SandboxServer& server);
};

} // namespace sandbox
