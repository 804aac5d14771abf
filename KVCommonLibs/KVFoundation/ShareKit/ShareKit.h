#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Hears the outcome of a share as the text the page shows: "分享成功", "分享失败" or "取消分享".
class ShareKitDelegate {
public:
    virtual ~ShareKitDelegate() = default;
    virtual void shareKitResponseMessage(const std::string& message) = 0;
};

// The app's one share manager over the chat and micro-blog platforms' kits: the content set before a
// share (title, text, picture, address) goes out through the chat platform's kit to a contact (way 0)
// or the timeline (way 1), or through the micro-blog's kit (way 2); a missing platform app gets its
// alert instead of a send. Each share handed to a kit is also kept in shares(). The platforms answer
// through the URLs they open this app with: "wx..." carries the chat platform's "errCode" (0 sent, -2
// cancelled), "wb..." the micro-blog's "statusCode" (0 sent, -1 cancelled); the outcome goes to the
// delegate. Main thread.
class ShareKit {
public:
    static ShareKit& sharedInstance();

    void registerAppWithWeiXinAppID(const std::string& weiXinAppID, const std::string& sinaWeiBoAppKey);
    // YES only for a platform's URL that carried a response; every other URL is left to others.
    bool handOpenURL(const std::string& url);

    static constexpr const char* kSuccessText = "分享成功";
    static constexpr const char* kFailureText = "分享失败";
    static constexpr const char* kCancelText = "取消分享";
    static constexpr const char* kNoWeixinText = "您的设备还没有安装微信。";
    static constexpr const char* kNoWeiboText = "您的设备还没有安装新浪微博。";
    // The outcome text of a chat platform's error code, or of a micro-blog status code.
    static std::string weixinOutcome(long errorCode);
    static std::string weiboOutcome(long statusCode);

    void setDelegate(std::weak_ptr<ShareKitDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ShareKitDelegate> delegate() const { return delegate_.lock(); }
    // Hands the outcome to the delegate; dropped when there is none.
    void shareResponseMessage(const std::string& message);
    // Shows the alert of a missing platform app (the app sets it at launch; tests may replace it).
    void setMissingAppAlert(std::function<void(const std::string& message)> alert)
    {
        missingAppAlert_ = std::move(alert);
    }
    bool isRegistered() const { return registered_; }

    struct Share {
        int way = 0;
        std::string title;
        std::string content;
        std::string imageName;
        std::string url;
        bool installed = false;
        // A picture share: the thumbnail's size in pixels and the full picture's encoded bytes.
        bool picture = false;
        int thumbWidth = 0;
        int thumbHeight = 0;
        std::size_t imageBytes = 0;
    };
    void setTitle(std::string title) { title_ = std::move(title); }
    void setContent(std::string content) { content_ = std::move(content); }
    void setImageName(std::string name) { imageName_ = std::move(name); }
    void setUrl(std::string url) { url_ = std::move(url); }
    // The thumbnail's size in pixels of a link share (0 x 0 without one).
    void setLinkThumb(int widthPixels, int heightPixels)
    {
        linkThumbWidth_ = widthPixels;
        linkThumbHeight_ = heightPixels;
    }
    const std::string& content() const { return content_; }
    void chooseShareWay(int way);
    // A picture to a chat contact (0) or the chat timeline (1): the thumbnail and the full picture set
    // before it (the encoded picture's bytes are kept only as their count).
    void setThumb(int widthPixels, int heightPixels)
    {
        thumbWidth_ = widthPixels;
        thumbHeight_ = heightPixels;
    }
    void setImageDataSize(std::size_t bytes) { imageBytes_ = bytes; }
    void chooseShareImageWay(int way);
    // Whether the chat platform's (ways 0, 1) or the micro-blog's (way 2) app is there, as their kits
    // tell (the chat platform's must also take shares); setting it sets the stand-in kits' switches.
    void setInstalled(bool chatInstalled, bool microBlogInstalled);
    bool isInstalled(int way) const;
    const std::vector<Share>& shares() const { return shares_; }
    void clearShares() { shares_.clear(); }

private:
    // Set by the launch's background registration, read on the main thread.
    std::atomic<bool> registered_ { false };
    std::string title_;
    std::string content_;
    std::string imageName_;
    std::string url_;
    std::vector<Share> shares_;
    std::weak_ptr<ShareKitDelegate> delegate_;
    std::function<void(const std::string&)> missingAppAlert_;
    int linkThumbWidth_ = 0;
    int linkThumbHeight_ = 0;
    int thumbWidth_ = 0;
    int thumbHeight_ = 0;
    std::size_t imageBytes_ = 0;
};
