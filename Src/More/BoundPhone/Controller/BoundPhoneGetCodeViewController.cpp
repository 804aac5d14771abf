/*
 * Runs the code page as a chain of three services: one sends the SMS code, one checks the typed
 * code, and one binds the number after the check succeeded. buttonPressed starts the first two and
 * puts up an overlay; their answers return to the delegate methods here, which take the overlay
 * down before they act on the result. A count-down keeps the resend button disabled for a while,
 * and the text-field callbacks switch the confirm button. The phone number has to be set before
 * the view loads, because viewDidLoad copies it into the label.
 */
#include "Src/More/BoundPhone/Controller/BoundPhoneGetCodeViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/SmsCountDown.h"
#include "Src/More/BoundPhone/View/BoundPhoneGetCodeView.h"

using namespace platform;

std::shared_ptr<BoundPhoneGetCodeViewController> BoundPhoneGetCodeViewController::create()
{
    // Makes the flow's class names known before the page exists, since it later looks for other
    // pages by name. Repeated calls do nothing more.
    BoundPhonePages::registerPages();
    return std::shared_ptr<BoundPhoneGetCodeViewController>(new BoundPhoneGetCodeViewController());
}

BoundPhoneGetCodeViewController::BoundPhoneGetCodeViewController()
{
    setTitle("绑定手机");
}

BoundPhoneGetCodeViewController::~BoundPhoneGetCodeViewController() = default;

// The static cast holds because the object is of this class. No shared_ptr exists yet while the
// constructor runs, so wiring that needs self() waits until viewDidLoad.
std::shared_ptr<BoundPhoneGetCodeViewController> BoundPhoneGetCodeViewController::self()
{
    return std::static_pointer_cast<BoundPhoneGetCodeViewController>(sharedController());
}

void BoundPhoneGetCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    view()->setBackgroundColor(gfx::Color::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0));
    // The 10 points less match the 5-point margin that styleCodeTable leaves on each side of the
    // table.
    view_ = BoundPhoneGetCodeView::create(screen.size.width - 10);
    view_->phoneNumberLbl()->setText(phoneNumber_);
    view_->verifyCodeTextFld()->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    // The page owns the view, the view its buttons and the buttons these actions, so a shared
    // capture would form a cycle and the page would never be freed.
    std::weak_ptr<BoundPhoneGetCodeViewController> weak = self();
    for (const auto& button : { view_->getVerifyBtn(), view_->enterBtn() })
        button->addAction(
            [weak](ui::Control& control) {
                if (auto page = weak.lock())
                    page->buttonPressed(control.tag());
            },
            ui::ControlEventTouchUpInside);
    auto table = tpTableView();
    BoundPhonePages::styleCodeTable(*table);
    table->setTableHeaderView(view_);
    view()->addSubview(table);
    // The services live in members because their answers arrive after this method has returned.
    getSmsService_ = SendSmsService::create();
    getSmsService_->setDelegate(std::static_pointer_cast<SendSmsServiceDelegate>(self()));
    verifyService_ = ValidateVerifyService::create();
    verifyService_->setDelegate(std::static_pointer_cast<checkValidateVerifyDelegete>(self()));
    setBoundPhoneService_ = SetBoundPhoneService::create();
    setBoundPhoneService_->setDelegate(std::static_pointer_cast<SetBoundPhoneServiceDelegate>(self()));
    codeTimer_ = SmsCountDown::forPage(self(), &BoundPhoneGetCodeViewController::countDown);
}

void BoundPhoneGetCodeViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Relies on viewDidLoad having created the timer. The wait begins anew at each appearance, not
    // only after a code was sent.
    codeTimer_->start();
}

void BoundPhoneGetCodeViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    codeTimer_->stop();
}

void BoundPhoneGetCodeViewController::countDown(int remaining)
{
    auto button = view_->getVerifyBtn();
    if (remaining > 0) {
        // The disabled title is set before the button is disabled, so the old text does not show
        // in that state. A remaining value of 42 gives "42s".
        button->setTitle(std::to_string(remaining) + "s", ui::ControlStateDisabled);
        button->setEnabled(false);
        return;
    }
    button->setTitle(std::string("重新获取"), ui::ControlStateNormal);
    button->setEnabled(true);
}

// Works out the length the field would have after the edit and switches the confirm button by it.
// Deleting one of 4 characters gives 4 - 1 + 0 = 3 and disables the button; pasting 4 into an
// empty field gives 4 and enables it. Only length counts here, not which characters are typed.
bool BoundPhoneGetCodeViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long current = Text::length(field.text());
    const long length = current - range.length + Text::length(replacement);
    auto enter = view_->enterBtn();
    if ((range.location >= 4 && current >= 4) || length >= 4)
        enter->setEnabled(true);
    if (length <= 3)
        enter->setEnabled(false);
    if (range.location >= 10 && current >= 10)
        return false;
    // Replacing characters in a full field is still accepted as long as the result stays within
    // 10.
    return length <= 10;
}

void BoundPhoneGetCodeViewController::textFieldDidEndEditing(ui::TextField& field)
{
    // Looks at the characters as well: "12-4" is long enough to enable the button while typing,
    // but the hyphen disables it here.
    view_->enterBtn()->setEnabled(BoundPhonePages::isSmsCode(field.text()));
}

bool BoundPhoneGetCodeViewController::textFieldShouldClear(ui::TextField&)
{
    view_->enterBtn()->setEnabled(false);
    return true;
}

bool BoundPhoneGetCodeViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void BoundPhoneGetCodeViewController::buttonPressed(long tag)
{
    // The label shows phoneNumber_ as it was set, while the services get it without blanks.
    const std::string number = BoundPhonePages::digits(phoneNumber_);
    if (tag == 0) {
        displayImageGifOverFlowView(self());
        getSmsService_->beginsendSmsRequestWithStr(number, SendSmsService::kBindScene);
        return;
    }
    const std::string code = view_->verifyCodeTextFld()->text();
    // A code of another shape never leaves the phone.
    if (!BoundPhonePages::isSmsCode(code)) {
        presentSheet(self(), BoundPhonePages::kWrongCodeText, 100);
        return;
    }
    displayImageGifOverFlowView(self(), "正在校验验证码");
    // Uses the same number and scene as the send request, so the check concerns the code asked for
    // there.
    verifyService_->beginValidateVerifyCode(code, number, SendSmsService::kBindScene);
}

void BoundPhoneGetCodeViewController::sendSmsWithResult(
    bool result, const std::optional<std::string>& message)
{
    BoundPhonePages::onSmsSent(self(), *codeTimer_, result, message);
}

// The returned code is ignored. phoneNumber_ is read again for the bind, so it has to stay the
// same from the check onwards.
void BoundPhoneGetCodeViewController::userCheckVerifyValidateWithResult(
    bool result, const std::optional<std::string>&, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(self());
    if (!result) {
        presentSheet(self(), BoundPhonePages::validationMessage(message), 100);
        return;
    }
    setBoundPhoneService_->beginSendBoundPhoneRequestWithStr(BoundPhonePages::digits(phoneNumber_));
}

void BoundPhoneGetCodeViewController::setBoundPhoneWithResult(
    bool result, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(self());
    if (!result) {
        presentSheet(self(), message.value_or(""), 100);
        return;
    }
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // Despite its name the field holds the number itself, and BoundPhonePages::boundMobile reads
    // it back. Updating the record here lets other pages see the new number without another
    // request.
    if (record)
        record->setIsBindMobile(BoundPhonePages::digits(phoneNumber_));
    auto navigation = navigationController();
    if (!navigation)
        return;
    // A missing record counts as incomplete and takes the path to the completion page below.
    if (record && record->qavStatuss() == "1") {
        // The personal information page is on the stack only if the flow came through it;
        // otherwise the root is the fallback.
        if (BoundPhonePages::popToClass(*this, "PersonalinformationViewController", true)) {
            PLATFORM_LOG_TEXT(LogFlag::Debug, "bound phone: back to PersonalinformationViewController");
            return;
        }
        navigation->popToRootViewControllerAnimated(true);
        return;
    }
    // makePage can yield nothing, in which case this page simply stays in front.
    if (auto complete = KVPageClassRegistry::makePage("KVCompleteInfoViewController")) {
        complete->setTitle("补全资料");
        complete->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(complete, true);
    }
}
