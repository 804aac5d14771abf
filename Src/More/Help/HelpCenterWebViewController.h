#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// The help-centre web page: a help page of the static-page host in the web container, under the
// loading overlay until the page has loaded or failed.
class HelpCenterWebViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "HelpCenterWebViewController";
    static std::shared_ptr<HelpCenterWebViewController> initWithUrl(const std::string& url);
    static void registerClass();
    // The address the page was opened with (for a page made by its class name, known once it loads).
    const std::string& address() const { return address_; }

    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;

protected:
    HelpCenterWebViewController() = default;
    void viewDidLoad() override;

private:
    std::string address_;
};
