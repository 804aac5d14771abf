#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <utility>

namespace sandbox {

class SandboxServer;

// The home feature's hosts.
//
// Content host: GET "/app/home/plumoratop_5.6.0.json", "/app/version/plumoratop_5.6.0.json" and the
// two "plumoralife_5.6.0.json" documents, from table "home_layouts" (one row per tab "home" / "life":
// "code", "version", the modules' JSON). A layout answers {"code", "version", "data"}, a version
// document {"code", "version"}; a tab without a row answers code "0".
//
// Back end: GET "/ridozaze/preview/getAppIconByType.do" (service "getAppIconByType", plain `data`
// {"iconType": page}) answers "homepageIcons" (with "floatBoxInfo", "topUI", "navigateIcons"),
// "lifepageIcons" or "apppageIcons" (groups in order of their first row) from table "home_icons";
// GET "/ridozaze/preview/queryAdvertView.do" (service "queryAdvertView", plain `data`
// {"advertType": type}) answers "responseData" [{"sort", "imgUrl", "linkUrl"}] from "home_adverts".
//
// GET "/ridozaze/preview/getFunctionNotice.do" (plain "plateformType" "00", "version", "function")
// answers "ResponseCode" "0000" with "ResponseData" {"noticeTitle", "noticeInfo", "url"} from table
// "function_notices", or an empty object for a function without a notice.
//
// Chat server: the chat role (ChatRole) answers "/visitor/chat?cmd=getB2CStatus"; a "code" set in
// table "chat_status" (setChatStatus) wins over its agents' duty.
//
// Static host: GET "/images/home/<name>.png" draws a PNG of its own for every name.
//
// Content host: GET "/activity/<name>.html" answers the activity page a floor item, text link or advert
// of the default layouts opens (its title, offer and rules), 404 for a name no layout links to.
//
// install() defines the tables, registers the handlers and seeds the default rows into empty tables:
// a home layout holding every module kind, a life layout, the items of the three pages (the all-apps
// "转账" with a corner picture), two adverts per page and a home page notice. Thread-safe (the store is).
class HomePageRole {
public:
    static constexpr const char* kHomeLayoutPath = "/app/home/plumoratop_5.6.0.json";
    static constexpr const char* kHomeVersionPath = "/app/version/plumoratop_5.6.0.json";
    static constexpr const char* kLifeLayoutPath = "/app/home/plumoralife_5.6.0.json";
    static constexpr const char* kLifeVersionPath = "/app/version/plumoralife_5.6.0.json";
    static constexpr const char* kAppIconPath = "/ridozaze/preview/getAppIconByType.do";
    static constexpr const char* kAdvertPath = "/ridozaze/preview/queryAdvertView.do";
    static constexpr const char* kNoticePath = "/ridozaze/preview/getFunctionNotice.do";
    static constexpr const char* kChatPath = "/visitor/chat";
    static constexpr const char* kImagePrefix = "/images/home/";
    static constexpr const char* kActivityPrefix = "/activity/";

    static void install(SandboxServer& server);
    // Seeds the default rows into the tables that are empty; false (and a line on stderr) when a row
    // could not be stored.
    static bool seed(SandboxServer& server);

    // Replaces a tab's layout ("home" or "life"): its modules, version and code.
    static bool setLayout(SandboxServer& server, const std::string& tab, const platform::Value& version,
        const platform::Value& modules, const std::string& code = "1");
    static bool removeLayout(SandboxServer& server, const std::string& tab);
    // The default modules of the home layout: every module kind, pictures on the static host, links to
    // the activity pages of the server's content host.
    static platform::Value defaultHomeModules(const SandboxServer& server);
    // The address the activity pages start with: the content host's TLS base and kActivityPrefix.
    static std::string activityBase(const SandboxServer& server);

    struct Icon {
        Icon(std::string onPage, std::string inGroup, std::string code, std::string name)
            : page(std::move(onPage))
            , group(std::move(inGroup))
            , appFunction(std::move(code))
            , appFunctionName(std::move(name))
        {
        }
        std::string page; // "homepage", "lifepage", "apppage" or "floatbox"
        std::string group; // the all-apps group title
        std::string appFunction;
        std::string appFunctionName;
        std::string joinType = "0";
        std::string signUrl;
        std::string url;
        std::string appPicUrl;
        std::string imgWord;
        std::string closeable;
    };
    static bool addIcon(SandboxServer& server, const Icon& icon);
    // Sets the corner picture of every row of the page and code; false when there is none.
    static bool setSignUrl(SandboxServer& server, const std::string& page, const std::string& appFunction,
        const std::string& signUrl);
    // False when that was not kept.
    static bool clearIcons(SandboxServer& server, const std::string& page);
    static bool addAdvert(SandboxServer& server, const std::string& advertType, const std::string& sort,
        const std::string& imgUrl, const std::string& linkUrl);
    // The notice of a function code ("homepage" and the like); removing it makes the query answer an
    // empty object.
    static bool setNotice(SandboxServer& server, const std::string& function, const std::string& title,
        const std::string& info, const std::string& url = "");
    static bool removeNotice(SandboxServer& server, const std::string& function);
    static bool setChatStatus(SandboxServer& server, const std::string& code);
    // What the home icon answer carries as "topUI" (default: show type "0", colour "#1F86ED") and as
    // "navigateIcons" (default: none).
    static bool setTopUI(SandboxServer& server, const platform::Value& topUI);
    static bool setNavigateIcons(SandboxServer& server, const platform::Value& icons);
    // The address of a picture of the static host's home folder ("corner_new" and the like).
    static std::string imageURL(const SandboxServer& server, const std::string& name);
};

} // namespace sandbox
