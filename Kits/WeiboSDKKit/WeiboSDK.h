#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The micro-blog platform's kit, as far as the app uses it: registering, asking whether the
// platform's app is there, sending a message (a text and a picture) and reading the response the
// platform's app returns with. The platform's app is outside this system: a sent request is kept
// for whoever looks (the stand-in's record), and the response comes back in the URL the platform
// opens the app with ("wb<app key>://response?statusCode=<code>"). Main thread.
struct WBMessageObject {
    std::string text;
    // The picture: its name and its JPEG bytes (kept as their count; 0 without a picture).
    std::string imageName;
    std::size_t imageDataSize = 0;
};

struct WBSendMessageToWeiboRequest {
    WBMessageObject message;
};

struct WBBaseResponse {
    // 0 sent, -1 cancelled by the user, others failed.
    int statusCode = 0;
};

class WeiboSDKDelegate {
public:
    virtual ~WeiboSDKDelegate() = default;
    virtual void didReceiveWeiboResponse(const WBBaseResponse& response) = 0;
};

class WeiboSDK {
public:
    static bool registerApp(const std::string& appKey);
    static bool isWeiboAppInstalled();
    static bool sendRequest(const WBSendMessageToWeiboRequest& request);
    // True when the URL is the platform's return carrying a response, which goes to the delegate.
    static bool handleOpenURL(const std::string& url, WeiboSDKDelegate& delegate);

    // The stand-in's record and switches.
    static std::string registeredAppKey();
    static void setAppInstalled(bool installed);
    static const std::vector<WBSendMessageToWeiboRequest>& sentRequests();
    static void clearSentRequests();
    // Who plays the platform's app: told of each request once it is sent (none by default).
    static void setPlatformApp(std::function<void(const WBSendMessageToWeiboRequest&)> app);
};
