/*
 * Builds the pages that can follow a paid order and moves the user between them on one navigation
 * controller. The result page either ends the flow at once or, when isNeedActivate_ is set, leads
 * on to phone binding or straight to the pay password, depending on the user name. Phone binding
 * reaches the password page directly when the number matches the reserved one, and otherwise
 * pushes an SMS page after a code has been requested. The pages share the user name, the order
 * amount and the phone numbers through WQDataCenter, and both endings report through
 * QAVPayCommon::didPaymentOrderSuccess.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBindingPhoneViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSetPayPwdViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSignFormParts.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace platform;

namespace {

// A follow-up page's one way on: the flow closes, then the paid order is reported.
void qavFollowUpFinish(ui::ViewController& page)
{
    // Dismissing the navigation controller closes the whole stack of pushed pages; the page
    // dismisses itself only when it stands outside one. The report runs from the completion and
    // captures nothing, so it doesn't depend on the page still being alive.
    auto nav = page.navigationController();
    if (nav)
        nav->dismissViewControllerAnimated(true, [] { QAVPayCommon::didPaymentOrderSuccess(); });
    else
        page.dismissViewControllerAnimated(true, [] { QAVPayCommon::didPaymentOrderSuccess(); });
}

} // namespace

std::shared_ptr<QAVPaySuccessfulViewController> QAVPaySuccessfulViewController::create()
{
    return std::shared_ptr<QAVPaySuccessfulViewController>(new QAVPaySuccessfulViewController());
}

// Lays out one of two endings under the amount line. With isNeedActivate_ set, the note and "马上设置"
// are added and the method returns early, so "完成" is never added beside them.
void QAVPaySuccessfulViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    // With the back button hidden, the button placed below is the way on from here.
    navigationItem()->setHidesBackButton(true);
    setTitle("普 路 摩");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    // The content view may have no width yet at this point; the device width then stands in, so
    // the amount line isn't laid out at zero width.
    const double width = content->frame().size.width > 0 ? content->frame().size.width : w;
    auto line = WQPaySuccessfulViewController::amountLine(
        WQDataCenter::sharedInstance().orderInfo_totalFee(), width, 70, &amountLabel_);
    content->addSubview(line);
    // The buttons end up inside this page's own view, so a strong pointer in their handlers would
    // form a cycle and keep the page alive.
    std::weak_ptr<QAVPaySuccessfulViewController> weak
        = std::static_pointer_cast<QAVPaySuccessfulViewController>(sharedController());
    if (isNeedActivate_) {
        auto note = ui::Label::create(gfx::Rect(0, line->frame().maxY() + 10, w * 0.96875, 25));
        note->setTextAlignment(gfx::TextAlignment::Center);
        note->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
        note->setFont(gfx::Font::systemFontOfSize(15));
        note->setBackgroundColor(gfx::Color::clearColor());
        note->setText(kActivationNote);
        content->addSubview(note);
        auto next = createNextStepBtnWithTitle("马上设置", [weak] {
            if (auto page = weak.lock())
                page->nextStepAction();
        });
        next->setEnabled(true);
        // Positions are fractions of the device width: at 320 points the button starts at x 10 and
        // is 290 wide.
        next->setFrame(gfx::Rect(w * 0.03125, note->frame().maxY() + 50, w * 0.90625, 40));
        content->addSubview(next);
        return;
    }
    auto done = createNextStepBtnWithTitle("完成", [weak] {
        if (auto page = weak.lock())
            page->completeAction();
    });
    done->setEnabled(true);
    done->setFrame(gfx::Rect(w * 0.03125, line->frame().maxY() + 75, w * 0.90625, 40));
    content->addSubview(done);
}

// A user name containing '@' goes to phone binding first, while one without it goes straight to
// the pay password. Outside a navigation controller there is nowhere to push, so the tap does
// nothing.
void QAVPaySuccessfulViewController::nextStepAction()
{
    auto nav = navigationController();
    if (!nav)
        return;
    if (WQDataCenter::sharedInstance().userInfo_userName().find('@') != std::string::npos)
        nav->pushViewController(QAVBindingPhoneViewController::create(), true);
    else
        nav->pushViewController(QAVSetPayPwdViewController::create(), true);
}

// Reports the order as soon as the dismissal has been started, whereas qavFollowUpFinish waits for
// the dismissal's completion.
void QAVPaySuccessfulViewController::completeAction()
{
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
    QAVPayCommon::didPaymentOrderSuccess();
}

std::shared_ptr<QAVBindingPhoneViewController> QAVBindingPhoneViewController::create()
{
    return std::shared_ptr<QAVBindingPhoneViewController>(new QAVBindingPhoneViewController());
}

// Creates the field on first use and returns the same one afterwards, so viewDidLoad and
// nextStepAction work on the same text.
const std::shared_ptr<WQRexTextField>& QAVBindingPhoneViewController::phoneNumTextField()
{
    if (!phoneNumTextField_)
        phoneNumTextField_ = WQCustomTextFieldFactory::createPhoneNumberInputView2();
    return phoneNumTextField_;
}

// The length counts the blanks: 11 digits grouped by two blanks make 13 characters and pass if the
// first is '1', while the same 11 digits without blanks are refused.
bool QAVBindingPhoneViewController::acceptsNextStepText(const std::string& text) const
{
    return Text::length(text) >= 13 && text[0] == '1';
}

void QAVBindingPhoneViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    setTitle("绑定手机");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    std::weak_ptr<QAVBindingPhoneViewController> weak
        = std::static_pointer_cast<QAVBindingPhoneViewController>(sharedController());
    auto field = phoneNumTextField();
    auto frame = field->frame();
    frame.origin = gfx::Point(w * 0.03125, 20);
    field->setFrame(frame);
    field->setAccessibilityIdentifier("QAVBindingPhone.phone");
    // The reserved number is filled in before the editing action is added, so that action isn't
    // there yet to react to it; it handles later changes.
    field->setText(WQDataCenter::sharedInstance().signQuickPay_retainPhoneNum());
    field->displayDoneItem("完成", [weak] {
        if (auto page = weak.lock())
            page->hideKeyboard();
    });
    field->addAction(
        [weak](ui::Control& control) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(dynamic_cast<ui::TextField*>(&control));
        },
        ui::ControlEventEditingChanged | ui::ControlEventValueChanged);
    content->addSubview(field);
    auto hint = ui::Label::create(gfx::Rect(w * 0.03125, field->frame().maxY(), w * 0.96875, 26));
    hint->setTextAlignment(gfx::TextAlignment::Left);
    hint->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    hint->setFont(gfx::Font::systemFontOfSize(15));
    hint->setBackgroundColor(gfx::Color::clearColor());
    hint->setText("该手机作为普路摩安全手机号");
    content->addSubview(hint);
    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    next->setEnabled(true);
    next->setFrame(gfx::Rect(w * 0.03125, hint->frame().maxY() + 30, w * 0.90625, 40));
    content->addSubview(next);
}

// Takes the short way to the password page when the number is unchanged, otherwise has a code sent
// and continues on the SMS page.
void QAVBindingPhoneViewController::nextStepAction()
{
    tableView()->endEditing(true);
    auto& dataCenter = WQDataCenter::sharedInstance();
    // Blanks are stripped from both numbers before comparing, so a difference in grouping alone
    // doesn't trigger an SMS.
    const std::string typed = WQSignFormParts::cardNumberWithoutBlanks(phoneNumTextField()->text());
    const std::string reserved
        = WQSignFormParts::cardNumberWithoutBlanks(dataCenter.signQuickPay_retainPhoneNum());
    if (typed == reserved) {
        // The card's phone at the bank counts as verified.
        dataCenter.setBingdingPhoneNum(reserved);
        if (auto nav = navigationController())
            nav->pushViewController(QAVSetPayPwdViewController::create(), true);
        return;
    }
    dataCenter.setBingdingPhoneNum(typed);
    showLoading();
    std::weak_ptr<QAVBindingPhoneViewController> weak
        = std::static_pointer_cast<QAVBindingPhoneViewController>(sharedController());
    // The reply arrives later, so the handlers hold the page weakly and do nothing once it is
    // gone. Each one takes down the loading indicator before showing its result.
    WQHTTPClient::sendPhoneValidateCode(
        Value::dictionary({ { "mobilenum", typed } }),
        [weak, typed](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            // The SMS page gets the number captured when the request was made, not the field's
            // current text, so it matches the one the code was sent to. Number and type are set
            // before the push.
            auto sms = QAVPaySMSValidationViewController::create();
            sms->setPhoneNum(typed);
            sms->setValidationType(2);
            if (auto nav = page->navigationController())
                nav->pushViewController(sms, true);
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            // An error without a message is passed on as an empty Value, since dereferencing the
            // missing text would be undefined.
            page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
        });
}

std::shared_ptr<QAVSetPayPwdViewController> QAVSetPayPwdViewController::create()
{
    return std::shared_ptr<QAVSetPayPwdViewController>(new QAVSetPayPwdViewController());
}

void QAVSetPayPwdViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    setTitle("设置支付密码");
    auto content = contentBgView();
    std::weak_ptr<QAVSetPayPwdViewController> weak
        = std::static_pointer_cast<QAVSetPayPwdViewController>(sharedController());
    auto button = createNextStepBtnWithTitle("完成", [weak] {
        if (auto page = weak.lock())
            page->finish();
    });
    button->setEnabled(true);
    // Only the origin is replaced; the button keeps the size it got from
    // createNextStepBtnWithTitle.
    auto frame = button->frame();
    frame.origin = gfx::Point(WQMainScreenManager::sharedInstance().deviceWidth() * 0.03125, 40);
    button->setFrame(frame);
    content->addSubview(button);
    view()->addSubview(content);
}

// Closes every page of the flow at once, not just this one, and then reports the order.
void QAVSetPayPwdViewController::finish()
{
    qavFollowUpFinish(*this);
}
