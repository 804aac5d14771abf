#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordComplexKeyboardViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQNewPayPasswordRequest.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQFindComplexPwdInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIView+WQAccessibility.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Switch.h"

using namespace platform;

namespace {

constexpr const char* kWQComplexResetTips
    = "1.支付密码不能与登录密码相同。\n2.支付密码需包含6-20个字符，包括数字、大小\n写字母、空格以及符号。\n3."
      "密码不能是纯数字／字母／符号";

} // namespace

std::shared_ptr<WQFindPasswordComplexKeyboardViewController>
WQFindPasswordComplexKeyboardViewController::create()
{
    return std::shared_ptr<WQFindPasswordComplexKeyboardViewController>(
        new WQFindPasswordComplexKeyboardViewController());
}

WQFindPasswordComplexKeyboardViewController::WQFindPasswordComplexKeyboardViewController()
{
    setTitle(kTitle);
}

WQFindPasswordComplexKeyboardViewController::~WQFindPasswordComplexKeyboardViewController()
{
    if (complexPwdTextField_)
        complexPwdTextField_->clearTextfieldText();
}

std::shared_ptr<WQFindPasswordComplexKeyboardViewController>
WQFindPasswordComplexKeyboardViewController::self()
{
    return std::static_pointer_cast<WQFindPasswordComplexKeyboardViewController>(sharedController());
}

const std::shared_ptr<ui::Switch>& WQFindPasswordComplexKeyboardViewController::switchButton()
{
    if (switchButton_)
        return switchButton_;
    switchButton_ = ui::Switch::create();
    switchButton_->setOn(false);
    wq_loadDefaultStyle(*switchButton_);
    switchButton_->setAccessibilityIdentifier("WQFindPasswordComplexKeyboard.show");
    std::weak_ptr<WQFindPasswordComplexKeyboardViewController> weak = self();
    switchButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->switchButtonTapped();
        },
        ui::ControlEventValueChanged);
    return switchButton_;
}

const std::shared_ptr<WQFindComplexPwdInputView>&
WQFindPasswordComplexKeyboardViewController::complexPwdTextField()
{
    if (complexPwdTextField_)
        return complexPwdTextField_;
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    complexPwdTextField_ = WQFindComplexPwdInputView::create(gfx::Rect(w / 32, 20, w * 29 / 32, 44));
    auto field = complexPwdTextField_->passcodeTextField();
    std::weak_ptr<WQFindPasswordComplexKeyboardViewController> weak = self();
    field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    field->setPlaceholder("设置新的支付密码");
    field->setRightView(switchButton());
    field->setRightViewMode(ui::TextFieldViewMode::Always);
    field->setAccessibilityIdentifier("WQFindPasswordComplexKeyboard.password");
    field->setInputAccessoryView(wqMakeDoneBar("完成", [weak] {
        if (auto page = weak.lock())
            page->doneButtonPressed();
    }));
    field->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->setNextButtonStaus();
        },
        ui::ControlEventEditingChanged);
    return complexPwdTextField_;
}

void WQFindPasswordComplexKeyboardViewController::viewDidLoad()
{
    WQRefactorBaseTableViewController::viewDidLoad();
    createBackButton();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    content->addSubview(complexPwdTextField());
    std::weak_ptr<WQFindPasswordComplexKeyboardViewController> weak = self();
    nextButton_ = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    nextButton_->setFrame(gfx::Rect(w / 32, complexPwdTextField_->frame().maxY() + 50, w * 29 / 32, 40));
    nextButton_->setEnabled(false);
    nextButton_->setAccessibilityIdentifier("WQFindPasswordComplexKeyboard.next");
    content->addSubview(nextButton_);

    const auto buttonFrame = nextButton_->frame();
    hintLabel_ = ui::Label::create(
        gfx::Rect(buttonFrame.origin.x, buttonFrame.maxY() + 15, buttonFrame.size.width, 18));
    hintLabel_->setText("温馨提示");
    hintLabel_->setFont(gfx::Font::systemFontOfSize(12));
    hintLabel_->setTextColor(gfx::Color(102 / 255.0, 102 / 255.0, 102 / 255.0, 1));
    content->addSubview(hintLabel_);

    tipDetailsLabel_ = ui::Label::create();
    tipDetailsLabel_->setNumberOfLines(0);
    tipDetailsLabel_->setFont(gfx::Font::systemFontOfSize(12));
    tipDetailsLabel_->setTextColor(gfx::Color(153 / 255.0, 153 / 255.0, 153 / 255.0, 1));
    tipDetailsLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    tipDetailsLabel_->setText(kWQComplexResetTips);
    const double width = hintLabel_->frame().size.width;
    const auto needed = tipDetailsLabel_->sizeThatFits(gfx::Size(width, 10000));
    tipDetailsLabel_->setFrame(
        gfx::Rect(hintLabel_->frame().origin.x, hintLabel_->frame().maxY() + 10, width, needed.height));
    content->addSubview(tipDetailsLabel_);
    view()->addSubview(content);
}

void WQFindPasswordComplexKeyboardViewController::viewDidAppear(bool animated)
{
    WQRefactorBaseTableViewController::viewDidAppear(animated);
    complexPwdTextField()->clearTextfieldText();
    setNextButtonStaus();
    auto field = complexPwdTextField_->passcodeTextField();
    if (field->canBecomeFirstResponder())
        field->becomeFirstResponder();
    WQStaticalTool::beginLogPage(kPageName);
}

void WQFindPasswordComplexKeyboardViewController::viewDidDisappear(bool animated)
{
    WQRefactorBaseTableViewController::viewDidDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
}

void WQFindPasswordComplexKeyboardViewController::switchButtonTapped()
{
    complexPwdTextField()->showsPassword(switchButton()->isOn());
}

void WQFindPasswordComplexKeyboardViewController::setNextButtonStaus()
{
    if (nextButton_ && complexPwdTextField_)
        nextButton_->setEnabled(
            Text::length(complexPwdTextField_->passcodeTextField()->text()) >= kMinLength);
}

bool WQFindPasswordComplexKeyboardViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    return WQFindComplexPwdInputView::allowsChange(field.text(), range, replacement);
}

bool WQFindPasswordComplexKeyboardViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return false;
}

void WQFindPasswordComplexKeyboardViewController::doneButtonPressed()
{
    if (complexPwdTextField_)
        complexPwdTextField_->passcodeTextField()->resignFirstResponder();
}

void WQFindPasswordComplexKeyboardViewController::backAction()
{
    if (auto nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void WQFindPasswordComplexKeyboardViewController::nextStepAction()
{
    view()->endEditing(true);
    const std::string typed = complexPwdTextField()->passcodeTextField()->text();
    if (!WQPasswdUtil::verifyLoginPassword(typed)) {
        presentSheet(Value(kRuleToast));
        return;
    }
    wqSendNewPayPassword(
        self(), std::static_pointer_cast<ui::AlertViewDelegate>(self()), typed, "2", kSuccessMessage);
}

void WQFindPasswordComplexKeyboardViewController::clickedButtonAtIndex(ui::AlertView&, long)
{
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
}
