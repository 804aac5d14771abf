#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// "同学惠", the student-deals web page in the app's web container. Only https addresses load (plain
// http only when allowed on purpose); the default address is a setting whose path is fixed.
class CampusPreferenceViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "CampusPreferenceViewController";
    static constexpr const char* kDefaultBaseURL = "https://m.plumora.com";
    static constexpr const char* kPath = "/channel/xiaoyuan00001.html";
    static std::shared_ptr<CampusPreferenceViewController> create(const std::string& url);

    // The student-deals page on the mobile site's base (scheme and host, no trailing slash).
    static std::string defaultURL();
    // Refuses (keeping the one before) anything but https, unless plain HTTP is allowed.
    static bool setBaseURL(std::string url);
    static bool allowsPlainHTTP();
    static void setAllowsPlainHTTP(bool allows);
    static bool isAllowedAddress(const std::string& url);
    static void reset();

protected:
    CampusPreferenceViewController() = default;
};
