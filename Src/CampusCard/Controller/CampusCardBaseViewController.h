#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CampusCard/CampusCardServices.h"

#include <memory>
#include <string>

class CampusCardBaseViewDelegate;

namespace platform::ui {
class Button;
class PatternTextField;
class TextField;
} // namespace platform::ui

// The table page the card account list, the second recharge and the balance query share: a clear
// table without separators filling the page, a tap on it that ends editing (except on the card account
// list), the confirm button "确认充值", the page's campus card network service and the titled entry
// fields of their cells. The frame (the campus card home) is the delegate that pushes further pages;
// tips and the loading overlay go on the frame.
class CampusCardBaseViewController : public CommonViewController, public CampusCardServiceDelegate {
public:
    static constexpr const char* kConfirmTitle = "确认充值";

    const std::weak_ptr<CampusCardBaseViewDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CampusCardBaseViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Made on first use, disabled; the derived page adds its action.
    const std::shared_ptr<platform::ui::Button>& nextStepButton();
    CampusCardNetWorkService& netService();
    // Enabled exactly when the field holds text other than "null" and "(null)".
    void changenextStepButtonStatus(const platform::ui::TextField& field);
    void setTableViewTopLine();
    void hideKeyboard();
    bool hidesKeyboardOnTap() const { return tapToHide_ != nullptr; }
    // A pattern field on white with a thin border, the title in a left area of the given width.
    static std::shared_ptr<platform::ui::PatternTextField> createTextFieldViewWithTitle(
        const std::string& title, double leftViewWidth);

protected:
    CampusCardBaseViewController() = default;
    void viewDidLoad() override;
    // The page tips and overlays show on: the frame, else the page itself.
    std::shared_ptr<platform::ui::ViewController> containerPage();

private:
    std::weak_ptr<CampusCardBaseViewDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> nextStepButton_;
    std::shared_ptr<CampusCardNetWorkService> netService_;
    std::shared_ptr<void> tapToHide_;
};
