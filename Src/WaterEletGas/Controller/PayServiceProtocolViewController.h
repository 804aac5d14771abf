#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class TextView;
}

// The utility payment agreement: the bundled "payProtocol.txt" in a text view as tall as its text (at
// least 2280 points), scrolled by the page's table; "关闭" dismisses it. Nothing is fetched.
class PayServiceProtocolViewController : public CommonViewController {
public:
    static constexpr double kMinimumTextHeight = 2280;
    static std::shared_ptr<PayServiceProtocolViewController> initWithType(const std::string& type);
    const std::shared_ptr<platform::ui::TextView>& payHelpInfoTextView();

    void submitEvent(platform::ui::Button& sender) override;
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;

protected:
    PayServiceProtocolViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::TextView> payHelpInfoTextView_;
};
