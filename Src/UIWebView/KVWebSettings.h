#pragma once

#include <string>
#include <vector>

// The web container's settings: the passports' bases, the refused scheme of the shopping app, the
// app's own scheme for page units, the three texts keys of the device handlers, the allow-list of page
// hosts that may use the sensitive handlers and the trust login, and the sites' base addresses.
// Every value has a default and can be set at start (the app host points them at the sandbox).
class KVWebSettings {
public:
    // Whether web pages run on the web engine (the app host and its tests) rather than the classic
    // text web view (headless unit tests, the default).
    static bool usesWebEngine();
    static void setUsesWebEngine(bool uses);
    // The passport service's base (an https address whose path is "/ids"); empty means the common
    // network settings' passport base followed by "/ids".
    static std::string passportBaseURL();
    static void setPassportBaseURL(std::string url);
    // The member passport's base (path "/ids").
    static std::string memberPassportBaseURL();
    static void setMemberPassportBaseURL(std::string url);
    static std::string shoppingAppURLScheme();
    static void setShoppingAppURLScheme(std::string scheme);
    static std::string appURLScheme();
    static void setAppURLScheme(std::string scheme);
    // Key A (device id of "getDeviceInfo"), password B and key C ("getIMEIByEncrypt"); 16 characters each.
    static std::string deviceInfoKey();
    static void setDeviceInfoKey(std::string key);
    static std::string deviceLicencePassword();
    static void setDeviceLicencePassword(std::string password);
    static std::string deviceLicenceKey();
    static void setDeviceLicenceKey(std::string key);
    // Hosts (exact, or ".example.com" for the domain and its subdomains) whose pages may use the
    // sensitive handlers and the trust login. Empty: the hosts of the configured bases.
    static std::vector<std::string> trustedPageHosts();
    static void setTrustedPageHosts(std::vector<std::string> hosts);
    static bool isTrustedPageAddress(const std::string& address);
    // The customer-service hot line of the trust-login messages.
    static std::string hotLineNumber();
    static void setHotLineNumber(std::string number);
    // Sites of the feature pages (each ending in "/").
    static std::string insuranceSiteURL();
    static void setInsuranceSiteURL(std::string url);
    static std::string consumerCreditSiteURL();
    static void setConsumerCreditSiteURL(std::string url);
    static std::string lotterySiteURL();
    static void setLotterySiteURL(std::string url);
    static std::string groupPurchaseRootURL();
    static void setGroupPurchaseRootURL(std::string url);

    // The account-opening kit's channel server address, channel key (32 hexadecimal digits) and the
    // channel user id assigned to the app.
    static std::string openAccountChannelURL();
    static void setOpenAccountChannelURL(std::string url);
    static std::string openAccountChannelKey();
    static void setOpenAccountChannelKey(std::string key);
    static std::string openAccountChannelUserId();
    static void setOpenAccountChannelUserId(std::string id);

    static void reset();
};
