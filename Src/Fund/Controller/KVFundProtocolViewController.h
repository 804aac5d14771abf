#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class SegmentedControl;
class TextView;
} // namespace platform::ui

// The fund agreements from the app's texts ("guangfaProtocol", "huitianfuProtocol"): one product's, or
// both under a switch for the empty product id; shown modally with "关闭".
class KVFundProtocolViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVFundProtocolViewController";
    static std::shared_ptr<KVFundProtocolViewController> initWithChengyuFund(const std::string& productId);
    static std::string titleForProduct(const std::string& productId);
    // The text of an agreement resource, empty when there is none.
    static std::string resourceText(const std::string& name);

    const std::string& productId() const { return productId_; }
    long currentIndex() const { return currentIndex_; }
    const std::shared_ptr<platform::ui::SegmentedControl>& fundProtocolSegment() const
    {
        return fundProtocolSegment_;
    }
    const std::shared_ptr<platform::ui::TextView>& shownText() const { return shownText_; }
    void segmentedControl();
    void submitEvent(platform::ui::Button& sender) override;

protected:
    KVFundProtocolViewController() = default;
    void viewDidLoad() override;

private:
    void show(const std::string& text);

    std::string productId_;
    std::string guangfaTitleText_;
    std::string huitianfuTitleText_;
    long currentIndex_ = 0;
    std::shared_ptr<platform::ui::SegmentedControl> fundProtocolSegment_;
    std::shared_ptr<platform::ui::TextView> shownText_;
};
