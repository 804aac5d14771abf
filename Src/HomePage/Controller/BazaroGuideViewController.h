#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// The shopping-app guide: a page of the web container that lets its page load any address.
class BazaroGuideViewController : public KVWebViewController {
public:
    static std::shared_ptr<BazaroGuideViewController> initWithUrl(const std::string& url);
    // Every navigation of the guide is allowed.
    bool shouldStartDecidePolicy(const platform::net::URLRequest& request) override;
    static void registerClass();

protected:
    BazaroGuideViewController() = default;
};
