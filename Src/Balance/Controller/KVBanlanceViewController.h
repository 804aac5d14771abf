#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The balance page as far as the recharge and the withdrawal need it: the held balance and the two
// buttons "充值" and "提现". The rest of the page (limits, details, frozen funds) comes with its own
// services.
class KVBanlanceViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVBanlanceViewController";
    static std::shared_ptr<KVBanlanceViewController> create();
    static void registerClass();
    const std::shared_ptr<platform::ui::Label>& balanceLabel() const { return balanceLabel_; }
    void rechargeAction();
    void takeCashAction();

protected:
    KVBanlanceViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<platform::ui::Label> balanceLabel_;
};
