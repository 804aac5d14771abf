#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The sharing kit of the chat and micro-blog platforms, until it is built: records the registration,
// answers NO for every URL handed back to it, and records each share (way 0 a chat contact, 1 the chat
// timeline, 2 the micro-blog) with the title, content, image and address set before it and whether
// the platform's app is installed.
class ShareKit {
public:
    static ShareKit& sharedInstance();

    void registerAppWithWeiXinAppID(const std::string& weiXinAppID, const std::string& sinaWeiBoAppKey);
    bool handOpenURL(const std::string& url);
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
    // Whether the chat platform's (ways 0, 1) or the micro-blog's (way 2) app is there.
    void setInstalled(bool chatInstalled, bool microBlogInstalled)
    {
        chatInstalled_ = chatInstalled;
        microBlogInstalled_ = microBlogInstalled;
    }
    bool isInstalled(int way) const { return way == 2 ? microBlogInstalled_ : chatInstalled_; }
    const std::vector<Share>& shares() const { return shares_; }
    void clearShares() { shares_.clear(); }

private:
    bool registered_ = false;
    std::string title_;
    std::string content_;
    std::string imageName_;
    std::string url_;
    bool chatInstalled_ = true;
    bool microBlogInstalled_ = true;
    std::vector<Share> shares_;
    int thumbWidth_ = 0;
    int thumbHeight_ = 0;
    std::size_t imageBytes_ = 0;
};
