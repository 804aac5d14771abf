#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

namespace platform::ui {
class Button;
}

// The least of the user's bank-card page until the card list is built: "添加银行卡" starts adding a
// quick-pay card from a bank-card page, and the card-added page returns here.
class KVNewBankManageRootViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVNewBankManageRootViewController";
    static std::shared_ptr<KVNewBankManageRootViewController> create();
    static void registerClass();

    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }
    void addBankCard();

protected:
    KVNewBankManageRootViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Button> addButton_;
};
