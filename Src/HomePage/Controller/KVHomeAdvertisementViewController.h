#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// A web page showing an advert's link. Only type 0 with an http(s) address loads it; any other type,
// or an empty or other address, leaves the page without content.
class KVHomeAdvertisementViewController : public KVWebViewController {
public:
    static std::shared_ptr<KVHomeAdvertisementViewController> initWithHomeAdType(
        long homeAdWebviewType, const std::string& webUrl);

    long homeAdWebviewType() const { return homeAdWebviewType_; }
    const std::string& webUrl() const { return webUrl_; }
    static void registerClass();

protected:
    KVHomeAdvertisementViewController() = default;
    void viewDidLoad() override;

private:
    long homeAdWebviewType_ = 0;
    std::string webUrl_;
};
