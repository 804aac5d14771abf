#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One agreement in a web view, presented in a navigation controller of the component; its back button
// dismisses it. Only http(s) addresses are loaded.
class WQBankAgreementServiceViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQBankAgreementServiceViewController> create();
    const std::string& titleString() const { return titleString_; }
    void setTitleString(std::string title) { titleString_ = std::move(title); }
    const std::string& protocolURLString() const { return protocolURLString_; }
    void setProtocolURLString(std::string url) { protocolURLString_ = std::move(url); }
    // Whether the address is one the page loads (http or https).
    static bool isLoadableAddress(const std::string& url);

protected:
    WQBankAgreementServiceViewController() = default;
    void viewDidLoad() override;

private:
    std::string titleString_;
    std::string protocolURLString_;
};
