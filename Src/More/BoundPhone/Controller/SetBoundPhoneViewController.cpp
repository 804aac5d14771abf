#include "Src/More/BoundPhone/Controller/SetBoundPhoneViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/More/BoundPhone/Controller/BoundPhoneGetCodeViewController.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/View/SetBoundPhoneView.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"

using namespace platform;

std::shared_ptr<SetBoundPhoneViewController> SetBoundPhoneViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<SetBoundPhoneViewController>(new SetBoundPhoneViewController());
}

SetBoundPhoneViewController::SetBoundPhoneViewController()
{
    setTitle("绑定手机");
}

std::shared_ptr<SetBoundPhoneViewController> SetBoundPhoneViewController::self()
{
    return std::static_pointer_cast<SetBoundPhoneViewController>(sharedController());
}

const std::shared_ptr<SendSmsService>& SetBoundPhoneViewController::sendSmsService()
{
    if (!sendSmsService_) {
        sendSmsService_ = SendSmsService::create();
        sendSmsService_->setDelegate(std::static_pointer_cast<SendSmsServiceDelegate>(self()));
    }
    return sendSmsService_;
}

void SetBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    view()->setBackgroundColor(gfx::Color::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0));
    view_ = SetBoundPhoneView::create(screen.size.width - 10, BoundPhonePages::logonId());
    view_->phoneTextfld()->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    std::weak_ptr<SetBoundPhoneViewController> weak = self();
    view_->getVerifyBtn()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->getVerifyCode();
        },
        ui::ControlEventTouchUpInside);
    auto table = tpTableView();
    BoundPhonePages::styleCodeTable(*table);
    table->setTableHeaderView(view_);
    view()->addSubview(table);
}

bool SetBoundPhoneViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(field.text()) - range.length + Text::length(replacement);
    auto button = view_->getVerifyBtn();
    if (length > 13)
        return false;
    if (length < 13) {
        button->setEnabled(false);
        return true;
    }
    button->setEnabled(ValueStringUnit::ValidatePhoneNum(BoundPhonePages::digits(field.text() + replacement))
        == ValueStringUnit::kSuccess);
    return true;
}

void SetBoundPhoneViewController::textFieldDidEndEditing(ui::TextField& field)
{
    const std::string answer = ValueStringUnit::ValidatePhoneNum(BoundPhonePages::digits(field.text()));
    if (answer != ValueStringUnit::kSuccess) {
        presentSheet(self(), answer, 60);
        view_->getVerifyBtn()->setEnabled(false);
        return;
    }
    view_->getVerifyBtn()->setEnabled(true);
}

bool SetBoundPhoneViewController::textFieldShouldClear(ui::TextField&)
{
    view_->getVerifyBtn()->setEnabled(false);
    return true;
}

bool SetBoundPhoneViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void SetBoundPhoneViewController::getVerifyCode()
{
    const std::string number = BoundPhonePages::digits(view_->phoneTextfld()->text());
    const std::string answer = ValueStringUnit::ValidatePhoneNum(number);
    if (answer != ValueStringUnit::kSuccess) {
        presentSheet(self(), answer, 60);
        view_->getVerifyBtn()->setEnabled(false);
        return;
    }
    displayImageGifOverFlowView(self());
    sendSmsService()->beginsendSmsRequestWithStr(number, SendSmsService::kBindScene);
}

void SetBoundPhoneViewController::sendSmsWithResult(bool result, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(self());
    if (!result) {
        presentSheet(self(), message.value_or(""), 100);
        return;
    }
    auto code = BoundPhoneGetCodeViewController::create();
    code->setPhoneNumber(view_->phoneTextfld()->text());
    if (auto navigation = navigationController())
        navigation->pushViewController(code, true);
}

void SetBoundPhoneViewController::backNavItemTapped()
{
    auto navigation = navigationController();
    if (std::dynamic_pointer_cast<KVProtocolNavigationController>(navigation)
        && navigation->topViewController().get() == this) {
        navigation->dismissViewControllerAnimated(true, nullptr);
        return;
    }
    CommonViewController::backNavItemTapped();
}
