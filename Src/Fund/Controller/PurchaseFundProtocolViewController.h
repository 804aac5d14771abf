#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/Fund/View/ProtocolItemsView.h"

#include <memory>
#include <string>

namespace platform::ui {
class TextView;
}

// The payment agreements under two tabs: "澄苑" the resource "payProtocol" ("澄苑服务协议"), "天弘基金"
// the resource "personNameRule" ("天弘基金服务协议"). Opened from the held fund's agreements links.
class PurchaseFundProtocolViewController : public CommonViewController, public ProtocolItemsViewDelegate {
public:
    static constexpr const char* kClassName = "PurchaseFundProtocolViewController";
    static constexpr const char* kCashTitle = "澄苑服务协议";
    static constexpr const char* kFundTitle = "天弘基金服务协议";
    static std::shared_ptr<PurchaseFundProtocolViewController> init();
    static void registerClass();

    const std::shared_ptr<ProtocolItemsView>& purchaseFundProtocolView() const
    {
        return purchaseFundProtocolView_;
    }
    // Made on first use; the page does not show it.
    const std::shared_ptr<platform::ui::TextView>& purcharseInfoTextView();

    void tapProtocolItemType(unsigned long type) override;

protected:
    PurchaseFundProtocolViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<ProtocolItemsView> purchaseFundProtocolView_;
    std::shared_ptr<platform::ui::TextView> purcharseInfoTextView_;
};
