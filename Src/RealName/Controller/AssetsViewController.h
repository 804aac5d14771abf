#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include "Platform/Foundation/NotificationCenter.h"

#include <memory>
#include <vector>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The "我的" tab's page until the account tab is built: its title, the account line (signed out "登录",
// which opens the login; signed in the masked login name and the balance in yuan, following
// LOGIN_OK_MESSAGE and LOGOUT_OK) and the row "实名认证", which sends the real-name status query and
// pushes the real-name home page with the mapped state; the row "账户余额" pushes the balance home;
// the row "账户" (accountTouch) pushes the account page by its class name.
class AssetsViewController : public KVNamedPage {
public:
    static constexpr const char* kClassName = "AssetsViewController";
    static constexpr const char* kRealNameRow = "实名认证";
    static constexpr const char* kBalanceRow = "账户余额";
    static constexpr const char* kAccountRow = "账户";
    static std::shared_ptr<AssetsViewController> create();
    static void registerClass();

    const std::shared_ptr<platform::ui::Button>& realNameRow() const { return realNameRow_; }
    ~AssetsViewController() override;
    // Brings the account line up to date with the session.
    void refreshSession();
    void accountTouch();

protected:
    AssetsViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<platform::ui::Button> realNameRow_;
    std::shared_ptr<platform::ui::Button> loginButton_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> balanceLabel_;
    std::vector<platform::ObserverToken> observers_;
};
