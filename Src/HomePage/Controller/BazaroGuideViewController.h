#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>
#include <string>

// The shopping-app guide: a web page of the web container's class family that lets its page load any
// address. Until the web container is part of the app it is a named page of class
// "BazaroGuideViewController" (a kind of "KVWebViewController") that keeps its address.
class BazaroGuideViewController : public KVNamedPage {
public:
    static std::shared_ptr<BazaroGuideViewController> initWithUrl(const std::string& url);
    // Every navigation of the guide is allowed.
    bool shouldStartDecidePolicy(const std::string& requestURL) const;
    static void registerClass();

protected:
    BazaroGuideViewController();
};
