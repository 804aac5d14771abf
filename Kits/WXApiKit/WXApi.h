#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The chat platform's kit, as far as the app uses it: registering, asking whether the platform's app
// is there and can take shares, sending a share request to a chat or the timeline, and reading the
// response the platform's app returns with. The platform's app is outside this system: a sent request
// is kept for whoever looks (the stand-in's record), and the response comes back in the URL the
// platform opens the app with ("wx<app id>://...?errCode=<code>"). Main thread.
enum WXScene { WXSceneSession = 0, WXSceneTimeline = 1 };

struct WXMediaMessage {
    std::string title;
    std::string description;
    // The thumbnail: its picture's name and size in pixels (0 x 0 without one).
    std::string thumbImageName;
    int thumbWidth = 0;
    int thumbHeight = 0;
    // The media: a web page's address, or a picture's encoded bytes (kept as their count).
    std::string webpageUrl;
    bool isImage = false;
    std::size_t imageDataSize = 0;
};

struct SendMessageToWXReq {
    bool bText = false;
    std::string text;
    WXMediaMessage message;
    int scene = WXSceneSession;
};

struct WXBaseResp {
    // 0 sent, -2 cancelled by the user, others failed.
    int errCode = 0;
};

class WXApiDelegate {
public:
    virtual ~WXApiDelegate() = default;
    virtual void onResp(const WXBaseResp& response) = 0;
};

class WXApi {
public:
    static bool registerApp(const std::string& appId);
    static bool isWXAppInstalled();
    static bool isWXAppSupportApi();
    static bool sendReq(const SendMessageToWXReq& request);
    // True when the URL is the platform's return carrying a response, which goes to the delegate.
    static bool handleOpenURL(const std::string& url, WXApiDelegate& delegate);

    // The stand-in's record and switches.
    static std::string registeredAppId();
    static void setAppInstalled(bool installed);
    static void setSupportsApi(bool supports);
    static const std::vector<SendMessageToWXReq>& sentRequests();
    static void clearSentRequests();
    // Who plays the platform's app: told of each request once it is sent (none by default, so a
    // request only waits for the answer URL).
    static void setPlatformApp(std::function<void(const SendMessageToWXReq&)> app);
};
