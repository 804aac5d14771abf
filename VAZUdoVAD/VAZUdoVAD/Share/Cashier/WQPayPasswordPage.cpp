/*
 * Shows the field for the payment password, gathers what is typed and hands it to the submission
 * calls of the base class. The field and the button are built by their accessors on first use, so
 * the scheme has to be set before the field is first asked for; a later change leaves the old kind
 * of field in place. Six digits reach submitToPayAction through the field's delegate call, the
 * longer password through the button. Appearing and being refused both empty the field and focus
 * it, so a new try starts from nothing.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQPayPasswordPage.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"

using namespace platform;

WQPayPasswordPage::~WQPayPasswordPage()
{
    // Tests the member and not the accessor, which would build a new field, with calls to view()
    // and sharedController(), while the page is being destroyed.
    if (passcodeTextField_)
        passcodeTextField_->clearTextfieldText();
}

std::shared_ptr<WQPasscodeField> WQPayPasswordPage::passcodeTextField()
{
    if (!passcodeTextField_) {
        const double w = view()->bounds().size.width;
        if (usesSixDigits()) {
            passcodeTextField_ = WQPasscodeField::samplePasscodeField();
            const auto size = passcodeTextField_->frame().size;
            // Centred: a field 280 wide on a view 320 wide starts at x = 20.
            passcodeTextField_->setFrame(gfx::Rect((w - size.width) / 2, 80, size.width, size.height));
        } else {
            passcodeTextField_ = WQPasscodeField::complexPasscodeField();
            // The page owns the field and the field keeps this action, so a strong pointer in the
            // capture would form a cycle and neither would be freed.
            std::weak_ptr<WQPayPasswordPage> weak
                = std::static_pointer_cast<WQPayPasswordPage>(sharedController());
            auto field = passcodeTextField_->passcodeTextField();
            field->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->complexPasscodeDidCompleteInput();
                },
                ui::ControlEventEditingChanged);
            field->setPlaceholder("请输入支付密码");
            field->setFont(gfx::Font::systemFontOfSize(15));
            // Leaves 14 at both sides and 80 for the button: on a view 375 wide the field is 267
            // wide and ends at x = 281.
            passcodeTextField_->setFrame(
                gfx::Rect(14, 80, w - 28 - 80, passcodeTextField_->frame().size.height));
        }
        passcodeTextField_->setAccessibilityIdentifier(
            std::string(accessibilityPrefix_) + "_passcodeTextField");
        passcodeTextField_->setDelegate(std::static_pointer_cast<WQPayPasswordPage>(sharedController()));
    }
    return passcodeTextField_;
}

std::shared_ptr<ui::Button> WQPayPasswordPage::confirmPaymentButton()
{
    if (!confirmPaymentButton_) {
        const double w = view()->bounds().size.width;
        // The button takes its size from the field, which is built here if need be. With the 267
        // wide field on a 375 wide view the width is 80 and x is 281, so the two touch.
        const auto field = passcodeTextField()->frame();
        const double width = w - 28 - field.size.width;
        confirmPaymentButton_ = ui::Button::create(gfx::Rect(w - 14 - width, 80, width, field.size.height));
        confirmPaymentButton_->setTitle("付款", ui::ControlStateNormal);
        confirmPaymentButton_->setTitle("付款", ui::ControlStateDisabled);
        confirmPaymentButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
        for (auto state : { ui::ControlStateNormal, ui::ControlStateHighlighted, ui::ControlStateDisabled })
            confirmPaymentButton_->setTitleColor(gfx::Color::whiteColor(), state);
        const gfx::Size size(width, field.size.height);
        confirmPaymentButton_->setBackgroundImage(
            wqImageWithSize(size, gfx::Color(51 / 255.0, 153 / 255.0, 1, 1)), ui::ControlStateNormal);
        confirmPaymentButton_->setBackgroundImage(
            wqImageWithSize(size, gfx::Color(221 / 255.0, 221 / 255.0, 221 / 255.0, 1)),
            ui::ControlStateDisabled);
        confirmPaymentButton_->setAccessibilityIdentifier(
            std::string(accessibilityPrefix_) + "_confirmPaymentButton");
        std::weak_ptr<WQPayPasswordPage> weak
            = std::static_pointer_cast<WQPayPasswordPage>(sharedController());
        confirmPaymentButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->submitToPayAction();
            },
            ui::ControlEventTouchUpInside);
        // Starts disabled because the field starts empty; complexPasscodeDidCompleteInput enables
        // it as the text grows.
        confirmPaymentButton_->setEnabled(false);
    }
    return confirmPaymentButton_;
}

void WQPayPasswordPage::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<WQPayPasswordPage> weak = std::static_pointer_cast<WQPayPasswordPage>(sharedController());
    view()->addSubview(leftBtnWithImageName("wq2_navback", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    }));
    view()->addSubview(navigationLabelWithTitle("输入支付密码"));
    view()->addSubview(rightBtnWithTitle("忘记密码", [weak] {
        if (auto page = weak.lock())
            page->forgetPassWord();
    }));
    view()->addSubview(navLineView());
    view()->addSubview(passcodeTextField());
    // A page without the button never builds it here, and complexPasscodeDidCompleteInput relies
    // on the member staying null then.
    if (showsPayButton())
        view()->addSubview(confirmPaymentButton());
}

void WQPayPasswordPage::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    WQStaticalTool::beginLogPage(statisticsPageName());
    // Runs at every appearance, so coming back from a page pushed on top also finds an empty field
    // and a disabled button.
    clearPassWordFieldText();
    focusField();
}

void WQPayPasswordPage::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    // Must get the same name as beginLogPage above; both take it from the flow, which is fixed at
    // construction.
    WQStaticalTool::endLogPage(statisticsPageName());
    hideWQKeyboard();
}

const char* WQPayPasswordPage::statisticsPageName() const
{
    return flow().passwordPageName();
}

void WQPayPasswordPage::focusField()
{
    auto field = passcodeTextField()->passcodeTextField();
    if (field && field->canBecomeFirstResponder())
        field->becomeFirstResponder();
}

// The digits passed in are ignored: submitToPayAction reads them from the field, so both schemes
// share one path.
void WQPayPasswordPage::samplePasscodeDidCompleteInput(const std::string&)
{
    submitToPayAction();
}

void WQPayPasswordPage::complexPasscodeDidCompleteInput()
{
    // The member is tested because the accessor would create a button on a page that shows none.
    if (!confirmPaymentButton_)
        return;
    // Runs on every edit, so it also takes the button back: "12345" leaves it disabled, "123456"
    // enables it, and deleting one character disables it again.
    confirmPaymentButton_->setEnabled(Text::length(passcodeTextField()->passcodeTextField()->text()) > 5);
}

void WQPayPasswordPage::clearPassWordFieldText()
{
    passcodeTextField()->clearTextfieldText();
    if (showsPayButton())
        confirmPaymentButton()->setEnabled(false);
}

void WQPayPasswordPage::submitToPayAction()
{
    // A second tap or completion during a running submission ends here, before the field or the
    // request is touched.
    if (isSubmitting())
        return;
    hideWQKeyboard();
    Value request = submissionRequest();
    std::string passcode = usesSixDigits() ? passcodeTextField()->passcode()
                                           : passcodeTextField()->passcodeTextField()->text();
    // An empty passcode stays empty on the wire; hashing it would give a digest that looks like a
    // real password.
    std::string wire = passcode.empty() ? std::string() : (usesSixDigits() ? wqMD5Hash(passcode) : passcode);
    WQPasscodeField::wipeSecret(passcode);
    request.set("payPwd", wire);
    WQPasscodeField::wipeSecret(wire);
    // Called after payPwd is set and before sending, so an override sees the whole request and can
    // still change it.
    completeSubmission(request);
    showWQV2LoadingWithText("正在校验");
    sendSubmission(request);
    // The request left encrypted; nothing here keeps the password.
    request.set("payPwd", "");
    passcodeTextField()->clearTextfieldText();
}

void WQPayPasswordPage::submissionEnded()
{
    dismissWQHuD();
}

void WQPayPasswordPage::showSubmitRefusal(const std::optional<std::string>& message)
{
    // Without a message the sheet gets an empty Value. The field is cleared before it takes focus,
    // which also disables the button until enough is typed again.
    presentBaseSheet(message ? Value(*message) : Value());
    clearPassWordFieldText();
    focusField();
}

void WQPayPasswordPage::closeCashierDesk()
{
    // The popup is dismissed through the controller that presented it, the order's delegate. Once
    // WQDataCenter::clearOrder has dropped the delegate this does nothing, so the desk has to be
    // closed first.
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        dismissPopupViewControllerWithanimationType(*caller, WQCashierFlow::kPopupAnimation);
}

void WQPayPasswordPage::changePayMethod()
{
    auto navigation = navigationController();
    // front() on an empty list is undefined, hence the test. The derived page then decides whether
    // that first controller is its cashier; a null list means no push.
    if (!navigation || navigation->viewControllers().empty())
        return;
    if (auto list = payMethodListOf(navigation->viewControllers().front()))
        navigation->pushViewController(list, true);
}

void WQPayPasswordPage::backAction()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
