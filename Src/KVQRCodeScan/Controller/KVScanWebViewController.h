#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// The web page of a link read from a scanned code: the app's web container, whose close goes back to
// the navigation's root, taking the scan page under it along.
class KVScanWebViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "KVScanWebViewController";
    static std::shared_ptr<KVScanWebViewController> initWithUrl(const std::string& url);
    void closeWebView() override;

protected:
    KVScanWebViewController() = default;
};
