#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>
#include <string>

// The account-category page a refused pay method's tips link to, presented in the component's
// navigation controller. It keeps the address it was given; it closes itself when its page turns to
// exactly its back address. Its web content is built with the account pages.
class WQUpgradeAccountLevelWebViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQUpgradeAccountLevelWebViewController> create();
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // The back address of the link, when its query holds one ("backUrl=").
    std::string backUrl() const;
    // Closes the page when the address is exactly the back address; answers whether it did.
    bool pageDidTurnTo(const std::string& address);

protected:
    WQUpgradeAccountLevelWebViewController() = default;
    void viewDidLoad() override;

private:
    std::string url_;
};
