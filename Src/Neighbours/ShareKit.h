#pragma once

#include <string>

// The sharing kit of the chat and micro-blog platforms, until it is built: records the registration
// and answers NO for every URL handed back to it.
class ShareKit {
public:
    static ShareKit& sharedInstance();

    void registerAppWithWeiXinAppID(const std::string& weiXinAppID, const std::string& sinaWeiBoAppKey);
    bool handOpenURL(const std::string& url);
    bool isRegistered() const { return registered_; }

private:
    bool registered_ = false;
};
