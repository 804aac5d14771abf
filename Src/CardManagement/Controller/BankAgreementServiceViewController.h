#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class WebView;
} // namespace platform::ui

// An agreement of the quick-pay signing: the web page at `protocolURLString` when the opener gives
// one, otherwise the wallet's quick-pay agreement text kept among the app's resources ("plumoraService"
// of type "txt"). The opener sets the title and the address, then pushes the page.
class BankAgreementServiceViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "BankAgreementServiceViewController";
    static std::shared_ptr<BankAgreementServiceViewController> create();
    static void registerClass();

    const std::string& protocolURLString() const { return protocolURLString_; }
    void setProtocolURLString(std::string address) { protocolURLString_ = std::move(address); }
    // Whether the page shows a web page: a non-empty address other than the null-like texts.
    bool showsWebPage() const;

    const std::shared_ptr<platform::ui::WebView>& protocolWebView();
    const std::shared_ptr<platform::ui::Label>& bankProtocolLabel();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 0.0; }

protected:
    BankAgreementServiceViewController() = default;
    void viewDidLoad() override;

private:
    std::string protocolURLString_;
    std::shared_ptr<platform::ui::WebView> protocolWebView_;
    std::shared_ptr<platform::ui::Label> bankProtocolLabel_;
};
