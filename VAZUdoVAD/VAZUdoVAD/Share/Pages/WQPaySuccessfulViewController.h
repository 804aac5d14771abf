#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

// The page after a payment confirmed by SMS for an activated account ("普 路 摩"): the paid amount of
// the order state and "完成", which closes the flow and reports the paid order. Leaving it asks whether
// to give the account security setting up; the payment is done either way.
class WQPaySuccessfulViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQPaySuccessfulViewController> create();

    bool isNeedActivate() const { return isNeedActivate_; }
    void setIsNeedActivate(bool need) { isNeedActivate_ = need; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    void completeAction();

    // "成功支付%@元" of an amount in fen, with the icon on its left, centred across `width`.
    static std::shared_ptr<platform::ui::View> amountLine(const std::string& fen, double width, double y,
        std::shared_ptr<platform::ui::Label>* label = nullptr);

protected:
    WQPaySuccessfulViewController() = default;
    void viewDidLoad() override;

private:
    bool isNeedActivate_ = false;
    std::shared_ptr<platform::ui::Label> amountLabel_;
};
