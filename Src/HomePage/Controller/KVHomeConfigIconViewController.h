#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// A web page of the home feature that adds nothing to the web container.
class KVHomeConfigIconViewController : public KVWebViewController {
public:
    static std::shared_ptr<KVHomeConfigIconViewController> initWithUrl(const std::string& url);
    static void registerClass();

protected:
    KVHomeConfigIconViewController() = default;
};
