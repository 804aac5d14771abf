#pragma once

#include <string>

// The outside addresses and texts the app's request client depends on: the hosts of the environment in use,
// the message and the scale are those of KVNetworkSettings. Each has a built-in value and
// can be set at start-up (the app host points them at the sandbox). Thread-safe.
class KVHttpClientSettings {
public:
    // Base addresses (scheme, host and port; no trailing slash) of the hosts whose failures get a tag:
    // "f" back end, "p" pay-passport service, "e" passport service.
    static std::string backEndBaseURL();
    static void setBackEndBaseURL(std::string url);
    // The back end's address of an operation `path` ("lifeRecharge/x.do"): the base without trailing
    // slashes, then "/ridozaze/" exactly once (a base that already ends in "/ridozaze" keeps it), then
    // the path as it is.
    static std::string backEndOperationURL(const std::string& path);
    // The back end's address before any operation path: the base without trailing slashes and without
    // a "/ridozaze" of its own (a path that starts with "/ridozaze/" follows it).
    static std::string backEndRootURL();
    static std::string payPassportBaseURL();
    static void setPayPassportBaseURL(std::string url);
    static std::string passportBaseURL();
    static void setPassportBaseURL(std::string url);
    // The customer-service message server: requests to it switch the shared serializer's Content-Type.
    static std::string messageServerBaseURL();
    static void setMessageServerBaseURL(std::string url);
    // Whether `url` goes to the message server (starts with its base address, when one is set).
    static bool isMessageServerURL(const std::string& url);

    // The message a request gets when its session could not be renewed (code 5015).
    static std::string loginExpiredMessage();
    static void setLoginExpiredMessage(std::string message);

    // The main screen's scale, written into the user agent (the host sets it from its screen).
    static double screenScale();
    static void setScreenScale(double scale);

    // Back to the built-in values; the common network settings too (environment 0).
    static void reset();
};
