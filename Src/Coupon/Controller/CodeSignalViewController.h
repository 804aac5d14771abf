#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

class CodeSignalView;
class SignalCodeShareView;
namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// "好友邀请": the signed-in user's invitation code on its badge, the commission earned so far as a
// button (disabled and titled "0.00 " when nothing is earned or the total could not be had; "%@ >"
// opening the commission list otherwise), the rules and the share sheet of the invitation. Asks for
// the total once, when it loads. Inside a presented registration flow its back button closes the
// whole flow. Main thread.
class CodeSignalViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "CodeSignalViewController";
    static constexpr const char* kPageName = "账户-账户首页-邀请好友赚现金";
    static constexpr const char* kUnknownError = "未知错误";
    static std::shared_ptr<CodeSignalViewController> create();
    // Registers the programme's pages by class name (this page, the commission list, the rules, the
    // download picture and the new-user area), so the app host's tour can reach each of them.
    static void registerClasses();

    const std::shared_ptr<CodeSignalView>& codeView() const { return codeView_; }
    const std::shared_ptr<platform::ui::Button>& chargeBtn() const { return chargeBtn_; }
    const std::shared_ptr<SignalCodeShareView>& shareView() const { return shareView_; }

    void sharebuttonTapped();
    void delegatebuttonTapped();
    void chargeBtnTapped();
    void requestCodeSignalCharge();
    void backNavItemTapped() override;
    // Whether a page of the navigation stack is the registration gift's page.
    bool isInRegistrationFlow() const;
    void returnStartCrl();

    // The commission button's title and whether it is enabled, for a total ("0.00" none).
    static std::string chargeTitle(const std::string& totalAmount);

protected:
    CodeSignalViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void showCharge(const std::string& totalAmount);

    std::shared_ptr<CodeSignalView> codeView_;
    std::shared_ptr<platform::ui::Button> chargeBtn_;
    std::shared_ptr<SignalCodeShareView> shareView_;
    std::shared_ptr<platform::ui::ImageView> background_;
};
