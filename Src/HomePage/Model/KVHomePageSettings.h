#pragma once

#include <string>

// The outside addresses of the home feature: the content host that serves the page layouts and their
// versions, the image host that serves the layouts' pictures, and the shopping-app guide link. Each has
// a built-in value and can be replaced at start (the app host and tests point them at the sandbox).
// Server data only ever reaches these hosts through https unless plain HTTP was allowed on purpose.
// Main thread.
class KVHomePageSettings {
public:
    // The content host's base address, always ending in "/" (one is added when missing).
    static std::string contentHostBaseURL();
    // Refuses (and keeps the address before) anything but https, unless plain HTTP is allowed.
    static bool setContentHostBaseURL(std::string url);
    // The image host's base address: scheme and host, no trailing slash (those given are removed).
    static std::string imageHostBaseURL();
    static bool setImageHostBaseURL(std::string url);
    // Plain-HTTP content and image hosts, for a host that serves nothing else; off unless set.
    static bool allowsPlainHTTP();
    static void setAllowsPlainHTTP(bool allows);
    // The one address of the shopping-app guide: what the guide item opens and what turns a web item
    // into that guide.
    static std::string bazaroGuideURL();
    static bool setBazaroGuideURL(std::string url);
    // The shopping app's own address (its URL scheme) and its download page, for the install card.
    static std::string bazaroAppURL();
    static void setBazaroAppURL(std::string url);
    static std::string bazaroDownloadURL();
    static bool setBazaroDownloadURL(std::string url);
    // The back end's address of an operation path under "/ridozaze/" ("preview/queryAdvertView.do").
    static std::string backEndURL(const std::string& path);
    // Whether the home page's first-use overlay may run on a new app version (on unless a host that
    // drives the screen itself turns it off).
    static bool showsNewUserGuide();
    static void setShowsNewUserGuide(bool shows);
    // Back to the built-in values (tests).
    static void reset();
};
