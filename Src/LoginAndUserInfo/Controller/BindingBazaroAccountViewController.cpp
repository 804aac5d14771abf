/*
 * Builds the binding form in code and drives one request: the submit button checks the address,
 * covers the page with a loading overlay and asks the reverse-register service, whose answer lifts
 * the overlay and either shows the failure text or ends the page. Success and the back button both
 * end in finish(), which closes the enclosing flow and reports the result when the dismissal
 * completes. Callbacks hold the page weakly, so a page already freed ignores a late edit, tap or
 * answer.
 */
#include "Src/LoginAndUserInfo/Controller/BindingBazaroAccountViewController.h"

#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Control/AutoLoginCommand.h"
#include "Src/LoginAndUserInfo/Service/ReverseRegisterService.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"

#include <mutex>

using namespace platform;

void BindingBazaroAccountViewController::registerClass()
{
    // create() comes through here each time, yet the registry receives the maker once. The maker
    // calls create() in turn, so it must not run inside the call_once block, where a nested call
    // on the same flag could deadlock.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<BindingBazaroAccountViewController>(
            kClassName, "", [] { return BindingBazaroAccountViewController::create(); });
    });
}

std::shared_ptr<BindingBazaroAccountViewController> BindingBazaroAccountViewController::create()
{
    registerClass();
    // The constructor is protected, so make_shared cannot reach it; `new` inside this member can.
    return std::shared_ptr<BindingBazaroAccountViewController>(new BindingBazaroAccountViewController());
}

BindingBazaroAccountViewController::BindingBazaroAccountViewController()
{
    setTitle("绑定巴扎罗账号");
}

const std::shared_ptr<ReverseRegisterService>& BindingBazaroAccountViewController::reverseService()
{
    // Made on first use and then kept, so repeated submits of this page share one service object.
    if (!reverseService_)
        reverseService_ = std::make_shared<ReverseRegisterService>();
    return reverseService_;
}

void BindingBazaroAccountViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Widths come from the screen: on a 375-point screen each control is 345 wide, with 15 left
    // free on either side.
    const double width = ui::Screen::mainScreen().bounds().size.width;
    promptLabel_ = ui::Label::create({ { 15, 99 }, { width - 30, 40 } });
    promptLabel_->setNumberOfLines(0);
    promptLabel_->setFont(gfx::Font::systemFontOfSize(13));
    promptLabel_->setTextColor(gfx::Color::fromHex(0x909090));
    promptLabel_->setText("请输入您的特萨罗巴扎罗账号（邮箱），绑定后可用普路摩账户登录");
    emailTextField_ = ui::TextField::create({ { 15, 150 }, { width - 30, 44 } });
    emailTextField_->setPlaceholder("请输入巴扎罗账号邮箱");
    emailTextField_->setBackgroundColor(gfx::Color::whiteColor());
    emailTextField_->setKeyboardType(ui::KeyboardType::EmailAddress);
    emailTextField_->setDelegate(
        std::static_pointer_cast<BindingBazaroAccountViewController>(sharedController()));
    // Weak, because the page owns the field and the button that keep these actions; a strong
    // capture would close a cycle and the page would not be freed.
    std::weak_ptr<BindingBazaroAccountViewController> weak
        = std::static_pointer_cast<BindingBazaroAccountViewController>(sharedController());
    emailTextField_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->testEditingChanged();
        },
        ui::ControlEventEditingChanged);
    submitButton_ = ui::Button::create({ { 15, 214 }, { width - 30, 44 } });
    submitButton_->setTitle(std::string("绑定"));
    submitButton_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    submitButton_->setTitleColor(gfx::Color::whiteColor());
    submitButton_->setTitleColor(gfx::Color::fromHex(0x67B3FF), ui::ControlStateDisabled);
    submitButton_->layer().setCornerRadius(5);
    // The field starts empty, so the button starts disabled; testEditingChanged() enables it with
    // the first character.
    submitButton_->setEnabled(false);
    submitButton_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->submitButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(promptLabel_);
    view()->addSubview(emailTextField_);
    view()->addSubview(submitButton_);
}

void BindingBazaroAccountViewController::testEditingChanged()
{
    submitButton_->setEnabled(!emailTextField_->text().empty());
}

bool BindingBazaroAccountViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The field still holds the old text here, so the length after the edit is computed: 98
    // characters with 2 selected and 5 pasted give 98 - 2 + 5 = 101, and the whole paste is
    // refused. Exactly 100 is allowed.
    if (Text::length(field.text()) - range.length + Text::length(replacement) > 100) {
        presentSheet(sharedController(), kTooLong);
        return false;
    }
    return true;
}

bool BindingBazaroAccountViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void BindingBazaroAccountViewController::submitButtonPressed()
{
    emailTextField_->resignFirstResponder();
    auto self = std::static_pointer_cast<BindingBazaroAccountViewController>(sharedController());
    const std::string email = emailTextField_->text();
    // Checked before the overlay goes up, so this early return has nothing to take down.
    if (!InsureValidate::isValidateEmail(email)) {
        presentSheet(self, kBadEmail);
        return;
    }
    displayImageGifOverFlowView(self);
    std::weak_ptr<BindingBazaroAccountViewController> weak = self;
    reverseService()->beginRequestReverseRegister(email, [weak](bool ok, const std::string& message) {
        auto page = weak.lock();
        if (!page)
            return;
        // Taken off first for both outcomes, so neither the failure sheet nor the dismissal
        // happens under the overlay.
        removeImageGifOverFlowView(page);
        if (!ok) {
            presentSheet(page, message);
            return;
        }
        page->autoLoginToGetQavAccount();
        page->finish(true);
    });
}

// Without a kept token this does nothing. Otherwise a command of type 5 is started and its outcome
// ignored: the binding has already succeeded, and finish(true) does not wait for the sign-in.
void BindingBazaroAccountViewController::autoLoginToGetQavAccount()
{
    if (!Config::currentConfig().hasAutoLoginToken())
        return;
    auto command = std::make_shared<AutoLoginCommand>();
    command->setType(5);
    CommandManage::excuteCommand(command, [](const std::shared_ptr<Command>&) {});
}

void BindingBazaroAccountViewController::backNavItemTapped()
{
    finish(false);
}

void BindingBazaroAccountViewController::finish(bool result)
{
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigationController());
    if (!flow) {
        // Outside a protocol flow there is no listener to tell. The qualified call matters: this
        // class's own backNavItemTapped() calls finish() and would recurse without end.
        CommonViewController::backNavItemTapped();
        return;
    }
    std::weak_ptr<KVProtocolNavigationController> weakFlow = flow;
    // Reported from the completion block, so the listener hears the result after the dismissal.
    // The weak reference lets a flow freed by then stay silent.
    flow->dismissViewControllerAnimated(true, [weakFlow, result] {
        if (auto target = weakFlow.lock())
            target->reportTrustLoginResult(result);
    });
}
