/*
 * Declares the container page of the two transfer-out tabs. The amount and product id are fixed at
 * creation and passed on as each tab is built. The tab accessors do that building, so they are
 * more than getters.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

class FundRedempionCardViewController;
class FundRedempionViewController;
namespace platform::ui {
class SegmentedControl;
}

// "转出", the transfer-out page: the tabs "转出到银行卡" (shown first) and "转出到余额", both with the
// available amount in yuan and the fund's product id.
class FundRedempionRootViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "FundRedempionRootViewController";
    static std::shared_ptr<FundRedempionRootViewController> initWithPocketMoney(
        const std::string& pocketMoney, const std::string& productId);

    const std::string& pocketMoney() const { return pocketMoney_; }
    const std::string& productId() const { return productId_; }
    // Null until viewDidLoad has created the control.
    const std::shared_ptr<platform::ui::SegmentedControl>& redempionSegment() const
    {
        return redempionSegment_;
    }
    // Not const: the first call creates the tab and sizes it from this page's view, which loads
    // that view if needed. Later calls return the same object.
    const std::shared_ptr<FundRedempionViewController>& fundRedempionVC();
    const std::shared_ptr<FundRedempionCardViewController>& redempionCardVC();
    void segmentTouchEvent();

protected:
    FundRedempionRootViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::string pocketMoney_;
    std::string productId_;
    std::shared_ptr<platform::ui::SegmentedControl> redempionSegment_;
    std::shared_ptr<FundRedempionViewController> fundRedempionVC_;
    std::shared_ptr<FundRedempionCardViewController> redempionCardVC_;
};
