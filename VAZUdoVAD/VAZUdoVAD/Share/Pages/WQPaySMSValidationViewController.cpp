/*
 * Takes the SMS code for a payment, a quick-pay signing or a phone binding and sends it with the
 * matching request. viewDidLoad builds the views and may start the resend countdown;
 * nextStepAction picks the request from validationType_ and isSigning(). For the two paying ways,
 * paying_ blocks a second submission, success ends in endPaidOrderLater or the account completion
 * page, and refusals go through handleDoPayErrorWith, whose tagged alerts come back to
 * clickedButtonAtIndex. A confirmed binding opens the activation page. Network callbacks hold the
 * page weakly, those that finish the order hold it strongly.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using platform::Value;
using namespace platform;

namespace {

// Uses one 0 to 255 value for red, green and blue: 63 gives about 0.247 for each.
gfx::Color wqSmsGrey(double value)
{
    return gfx::Color(value / 255.0, value / 255.0, value / 255.0, 1);
}

// Hides the fourth to seventh characters: 12345678901 becomes 123****8901. A text shorter than 11
// gives the fallback instead, which also keeps substr(7) within range.
std::string wqSmsMasked(const std::string& phone, const std::string& shortFallback)
{
    if (Text::length(phone) < 11)
        return shortFallback;
    return phone.substr(0, 3) + "****" + phone.substr(7);
}

// Turns a missing text into "", so the request dictionaries carry an empty string instead of a
// null.
Value wqSmsText(const std::optional<std::string>& text)
{
    return Value(text.value_or(""));
}

// Overwrites the characters through a volatile pointer, so the compiler may not drop the writes to
// a string that is about to be cleared. The loop has to come before clear(), which sets the size
// to 0 and would leave nothing to go over.
void wqSmsWipe(std::string& text)
{
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

} // namespace

std::shared_ptr<WQPaySMSValidationViewController> WQPaySMSValidationViewController::create()
{
    return std::shared_ptr<WQPaySMSValidationViewController>(new WQPaySMSValidationViewController());
}

WQPaySMSValidationViewController::~WQPaySMSValidationViewController()
{
    // Takes down the two app-state observers that viewDidLoad registered.
    NotificationCenter::defaultCenter().removeObserver(this);
    countdown_.stop();
    // The card record goes with the page.
    bankSigningInfoDic_ = Value();
    // A page whose view was never loaded has no code row; codeField() is then null and there is
    // nothing to empty.
    if (auto field = codeField()) {
        std::string code = field->text();
        wqSmsWipe(code);
        field->setText("");
    }
}

// Gives the closures a shared pointer of this class's own type. It relies on the page being owned
// by a shared_ptr, as create() arranges.
std::shared_ptr<WQPaySMSValidationViewController> WQPaySMSValidationViewController::self()
{
    return std::static_pointer_cast<WQPaySMSValidationViewController>(sharedController());
}

// An unset payModel_ compares unequal to the constant, so it counts as not signing.
bool WQPaySMSValidationViewController::isSigning() const
{
    return payModel_ == std::optional<std::string>(kSignQuickPay);
}

// Looks the field up by its tag inside the code row. The result is null before setUpViews has
// built the row, so callers test it.
std::shared_ptr<WQRexTextField> WQPaySMSValidationViewController::codeField() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<WQRexTextField>(verifyCodeItemView_->viewWithTag(kCodeFieldTag))
        : nullptr;
}

std::shared_ptr<ui::Button> WQPaySMSValidationViewController::verifyButton() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<ui::Button>(verifyCodeItemView_->viewWithTag(kVerifyButtonTag))
        : nullptr;
}

// A number set on the page wins and is masked. Otherwise the pay mode's SMS info supplies its
// hidden number, and with no pay mode at all the text is just "手机". An empty result, for example
// from a pay mode without SMS info, becomes "预留手机".
std::string WQPaySMSValidationViewController::phoneDescription() const
{
    std::string result;
    if (phoneNum_) {
        result = wqSmsMasked(*phoneNum_, "银行预留手机");
    } else if (!paysModel_) {
        result = "手机";
    } else {
        const auto& info = paysModel_->smsInfo();
        result = info ? info->hidePhone().value_or("") : std::string();
    }
    return result.empty() ? "预留手机" : result;
}

void WQPaySMSValidationViewController::viewDidLoad()
{
    WQBaseTableViewController::viewDidLoad();
    std::weak_ptr<WQPaySMSValidationViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
    // The countdown is told when the app leaves the screen and when it returns. The blocks lock a
    // weak pointer, so registering them does not keep the page alive.
    center.addObserver(std::weak_ptr<void>(self()), ui::ApplicationDidEnterBackgroundNotification, nullptr,
        [weak](const Notification&) {
            if (auto page = weak.lock())
                page->countdown_.enterBackground();
        });
    center.addObserver(std::weak_ptr<void>(self()), ui::ApplicationWillEnterForegroundNotification, nullptr,
        [weak](const Notification&) {
            if (auto page = weak.lock())
                page->countdown_.enterForeground();
        });
    setTitle(kTitle);
    // Has to run before verifyButton() is asked for below, because the button does not exist until
    // the code row is built.
    setUpViews();
    const auto info = paysModel_ ? paysModel_->smsInfo() : nullptr;
    // The countdown starts at once when the SMS info reports a sent code, for a quick-pay signing,
    // and for type 2, whose page is opened after a successful send. In other cases it starts only
    // when a press of the resend button has succeeded.
    if ((info && info->sendSmsStatus()) || isSigning() || validationType_ == 2)
        setupSendQuickSmsBtn(verifyButton());
}

// Only the signing use of the page is logged. viewWillDisappear applies the same test, so each
// begin is matched by an end as long as payModel_ does not change in between.
void WQPaySMSValidationViewController::viewWillAppear(bool animated)
{
    WQBaseTableViewController::viewWillAppear(animated);
    if (isSigning())
        WQStaticalTool::beginLogPage(signingPageName());
}

void WQPaySMSValidationViewController::viewWillDisappear(bool animated)
{
    WQBaseTableViewController::viewWillDisappear(animated);
    if (isSigning())
        WQStaticalTool::endLogPage(signingPageName());
}

// Lays the page out from top to bottom, each part placed from the frame of the one above. At a
// width of 320 the icon starts at x = 15, the message at x = 45 with a width of 260, and the next
// button lines up with the icon at y = 150 (message end 65, gap 15, row 30, gap 40).
void WQPaySMSValidationViewController::setUpViews()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    std::weak_ptr<WQPaySMSValidationViewController> weak = self();

    auto icon = ui::ImageView::create(kvmpImageForName("icon_success"));
    icon->setFrame(gfx::Rect(w / 32 + 5, 25, 25, 25));
    content->addSubview(icon);

    messageToastLable_ = ui::Label::create(gfx::Rect(w / 32 + 35, 15, w * 13 / 16, 50));
    messageToastLable_->setTextColor(wqSmsGrey(63));
    messageToastLable_->setFont(gfx::Font::systemFontOfSize(16));
    messageToastLable_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    // Zero means no limit on lines, so the long sentence can wrap.
    messageToastLable_->setNumberOfLines(0);
    messageToastLable_->setBackgroundColor(gfx::Color::clearColor());
    messageToastLable_->setText(
        "已向" + phoneDescription() + "发送校验码，请在输入框中填写校验码，切勿泄露。");
    content->addSubview(messageToastLable_);

    verifyCodeItemView_ = ui::View::create(
        gfx::Rect(w / 32, messageToastLable_->frame().maxY() + 15, view()->frame().size.width, 30));
    auto field
        = WQCustomTextFieldFactory::createSMSVerificacionCodeInputWithFrame(gfx::Rect(0, 0, w * 15 / 32, 40));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->setBorderStyle(ui::TextBorderStyle::None);
    // codeField() finds the field only through this tag, as verifyButton() finds its button
    // through kVerifyButtonTag.
    field->setTag(kCodeFieldTag);
    field->setPlaceholder("请输入校验码");
    field->setAccessibilityIdentifier("WQPaySMSValidation.code");
    field->displayDoneItem("完成", [weak] {
        if (auto page = weak.lock())
            page->hideKeyboard();
    });
    field->addAction(
        [weak](ui::Control& control) {
            if (auto page = weak.lock())
                page->setNextButtonStaus(dynamic_cast<ui::TextField*>(&control));
        },
        ui::ControlEventEditingChanged);
    verifyCodeItemView_->addSubview(field);

    auto button = WQSmsResendCountdown::makeButton(
        gfx::Rect(field->frame().maxX() + 20, field->frame().origin.y, w * 3 / 8, 40), kVerifyButtonTag,
        wqSmsGrey(63));
    button->setAccessibilityIdentifier("WQPaySMSValidation.resend");
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->verifyButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    verifyCodeItemView_->addSubview(button);
    content->addSubview(verifyCodeItemView_);

    nextStepButton_ = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    // The size stays as the base class made it; only the origin is moved under the icon.
    auto frame = nextStepButton_->frame();
    frame.origin = gfx::Point(icon->frame().origin.x, verifyCodeItemView_->frame().maxY() + 40);
    nextStepButton_->setFrame(frame);
    nextStepButton_->setAccessibilityIdentifier("WQPaySMSValidation.next");
    content->addSubview(nextStepButton_);

    // Starts 160 points before the next button's right edge and is 150 wide, so it ends 10 points
    // inside that edge.
    notReceiveSMS_ = ui::Button::create(
        gfx::Rect(nextStepButton_->frame().maxX() - 160, nextStepButton_->frame().maxY() + 10, 150, 30));
    notReceiveSMS_->setBackgroundColor(gfx::Color::clearColor());
    notReceiveSMS_->setTitle(std::string("收不到短信验证码?"), ui::ControlStateNormal);
    notReceiveSMS_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    notReceiveSMS_->setTitleColor(gfx::Color(51 / 255.0, 153 / 255.0, 1, 1), ui::ControlStateNormal);
    notReceiveSMS_->setTitleColor(gfx::Color(0.8, 0.8, 0.8, 1), ui::ControlStateHighlighted);
    notReceiveSMS_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->notReceiveSMSAction();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(notReceiveSMS_);
    view()->addSubview(content);
}

void WQPaySMSValidationViewController::setupSendQuickSmsBtn(const std::shared_ptr<ui::Button>& button)
{
    countdown_.setupSendQuickSmsBtn(button);
}

// Describes the order and its pay modes for another code. Without a chosen pay mode the smsType
// goes out as "".
Value WQPaySMSValidationViewController::resendParameters() const
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    Value parameters = Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "smsType", paysModel_ ? wqSmsText(paysModel_->smsType()) : Value("") },
        { "payMode", Value(Value::Array(smsPaymodeList_)) } });
    // The card record is added only where resendsCardRecord() asks for it. A record that is not a
    // dictionary is replaced by an empty one, so the key keeps its form.
    if (resendsCardRecord())
        parameters.set(
            "bankCardInfo", bankSigningInfoDic_.isDictionary() ? bankSigningInfoDic_ : Value::dictionary());
    return parameters;
}

// Type 1 uses the payment's own resend request, any other type the phone validation request. The
// countdown restarts only in the success blocks, so a failed send does not make the user wait for
// the next try.
void WQPaySMSValidationViewController::verifyButtonPressed()
{
    view()->endEditing(true);
    showLoading();
    std::weak_ptr<WQPaySMSValidationViewController> weak = self();
    auto button = verifyButton();
    if (validationType_ == 1) {
        sendResend(
            resendParameters(),
            [weak, button](const Value&) {
                if (auto page = weak.lock()) {
                    page->dismissHuD();
                    page->presentSheet(Value("短信发送成功"));
                    page->setupSendQuickSmsBtn(button);
                }
            },
            [weak](const std::string&, const std::optional<std::string>& message) {
                if (auto page = weak.lock()) {
                    page->dismissHuD();
                    page->presentSheet(message ? Value(*message) : Value());
                }
            });
        return;
    }
    // The code goes to the number the page shows and checks, whatever an earlier binding left behind.
    const std::string phone = phoneNum_.value_or("");
    WQHTTPClient::sendPhoneValidateCode(
        Value::dictionary({ { "mobilenum", phone } }),
        [weak, button, phone](const std::optional<std::string>&) {
            if (auto page = weak.lock()) {
                page->dismissHuD();
                // With a missing or short number the sheet shows the fallback wording in place of
                // a masked number.
                page->presentSheet(Value("已向" + wqSmsMasked(phone, "银行预留手机号") + "发送短信校验码"));
                page->setupSendQuickSmsBtn(button);
            }
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            const auto& message = error.errorMsg();
            // A message that is missing, a null word or only blanks opens no sheet; the loading
            // indicator has been taken down by then in either case.
            if (message && !platform::isNullWord(*message) && !wq_isEmptyOrWhitespace(*message))
                page->presentSheet(Value(*message));
        });
}

// Submits the code by the page's purpose: type 1 with signing goes to doSignQuickPays, type 1
// without it to doValidateSmsAndPays, and any other type confirms the phone for a binding. If
// there is no field, an empty code is submitted.
void WQPaySMSValidationViewController::nextStepAction()
{
    view()->endEditing(true);
    auto field = codeField();
    std::string code = field ? field->text() : std::string();
    if (validationType_ == 1 && isSigning()) {
        doSignQuickPays(code);
    } else if (validationType_ == 1) {
        doValidateSmsAndPays(code);
    } else {
        showLoading();
        std::weak_ptr<WQPaySMSValidationViewController> weak = self();
        WQHTTPClient::submitValidateBindPhoneCode(
            Value::dictionary({ { "phoneNo", phoneNum_.value_or("") }, { "smsCode", code } }),
            [weak, code](const std::optional<std::string>&) {
                auto page = weak.lock();
                if (!page)
                    return;
                page->dismissHuD();
                // Stored first, so the code is in WQDataCenter by the time the activation page is
                // created.
                WQDataCenter::sharedInstance().setSmsCode(code);
                auto account = WQActiveAcountViewController::create();
                account->setWillBeBindPhone(page->phoneNum_);
                if (auto nav = page->navigationController())
                    nav->pushViewController(account, true);
            },
            [weak](const WQError& error) {
                if (auto page = weak.lock()) {
                    page->dismissHuD();
                    page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
                }
            });
    }
    // The binding block captured its own copy by value, so zeroing this local does not take the
    // code away from setSmsCode when the reply comes.
    wqSmsWipe(code);
}

// Shared by both paying requests. The SMS info is tested apart from the pay mode, because a pay
// mode can come without it; each part that is missing goes out as "".
Value WQPaySMSValidationViewController::smsInfoParameters(const std::string& smsCode) const
{
    const auto info = paysModel_ ? paysModel_->smsInfo() : nullptr;
    return Value::dictionary({ { "smsType", paysModel_ ? wqSmsText(paysModel_->smsType()) : Value("") },
        { "smsCode", smsCode }, { "smsSessionId", info ? wqSmsText(info->smsSessionId()) : Value("") },
        { "paySerialNum", info ? wqSmsText(info->paySerialNum()) : Value("") } });
}

Value WQPaySMSValidationViewController::validateParameters(const std::string& smsCode) const
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    // An installments_ of 0 is sent as "1", while 3 is sent as "3"; the count travels as text.
    return Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "installment", installments_ != 0 ? std::to_string(installments_) : std::string("1") },
        { "uuidStr", paysModel_ ? wqSmsText(paysModel_->uuidStr()) : Value("") },
        { "signature", paysModel_ ? wqSmsText(paysModel_->signature()) : Value("") },
        { "simplePass", wqSmsText(dataCenter.simPassMode()) },
        { "signTime", paysModel_ ? wqSmsText(paysModel_->signTime()) : Value("") },
        { "payMode", Value(Value::Array(smsPaymodeList_)) }, { "smsInfo", smsInfoParameters(smsCode) } });
}

// Carries the same order, pay mode and SMS entries as validateParameters, without the instalment,
// uuidStr, signature, simplePass and signTime ones.
Value WQPaySMSValidationViewController::signParameters(const std::string& smsCode) const
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    return Value::dictionary({ { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "payMode", Value(Value::Array(smsPaymodeList_)) }, { "smsInfo", smsInfoParameters(smsCode) } });
}

// paying_ is set before the request and cleared only on a refusal, so a second tap sends nothing
// while the reply is awaited or after the payment went through.
void WQPaySMSValidationViewController::doValidateSmsAndPays(const std::string& smsCode)
{
    if (paying_)
        return;
    paying_ = true;
    WQPayCommon::showProgressingViewOn(view());
    std::weak_ptr<WQPaySMSValidationViewController> weak = self();
    sendValidate(
        validateParameters(smsCode),
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            WQPayCommon::showPaySuccessViewOn(page->view());
            // The order's uuid is replaced only when the reply is a dictionary with a string
            // there; otherwise the stored value stays.
            if (reply.isDictionary() && reply["uuid"].isString())
                WQDataCenter::sharedInstance().setPayOrderUUID(reply["uuid"].string());
            page->endPaidOrderLater();
        },
        [weak](const std::string& code, const std::optional<std::string>& message) {
            if (auto page = weak.lock()) {
                // Cleared before the error is shown, so the user can submit another code from this
                // page.
                page->paying_ = false;
                page->handleDoPayErrorWith(code, message);
            }
        });
}

// Signs the card and pays with one request, under the same paying_ guard as doValidateSmsAndPays.
// Success has two ways on: finishing the order, or asking a new user to complete the account.
void WQPaySMSValidationViewController::doSignQuickPays(const std::string& smsCode)
{
    if (paying_)
        return;
    paying_ = true;
    WQPayCommon::showProgressingViewOn(view());
    std::weak_ptr<WQPaySMSValidationViewController> weak = self();
    sendSign(
        signParameters(smsCode),
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            auto& dataCenter = WQDataCenter::sharedInstance();
            WQPayCommon::showPaySuccessViewOn(page->view());
            // Needed here because the way to the completion page does not pass through
            // endPaidOrderLater, which posts this notification too.
            NotificationCenter::defaultCenter().post(WQPayCommon::kDestoryCashierDeskNotification);
            // The completion page is for an account that is neither activated nor a visitor's, and
            // only while the switch is on. An activated account, for example, finishes the order
            // whatever the switch says.
            if (dataCenter.userInfo_isActivate() || dataCenter.userInfo_isVisitorAccount()
                || !dataCenter.isNeedcompleteUserInfoSwitch()) {
                page->endPaidOrderLater();
            } else if (auto nav = page->navigationController()) {
                // Takes the success view down before the push, a job endPaidOrderLater does on the
                // other way.
                WQPayCommon::dismissHuDForView(page->view());
                nav->pushViewController(WQNoActivationPaySuccessViewController::create(), true);
            }
            dataCenter.setIsFirstQuikpay(true);
        },
        [weak](const std::string& code, const std::optional<std::string>& message) {
            if (auto page = weak.lock()) {
                page->paying_ = false;
                page->handleDoPayErrorWith(code, message);
            }
        });
}

// Leaves the success view up for kSuccessDelay, then closes the page and reports the payment. The
// countdown is stopped first, as no further code will be asked for.
void WQPaySMSValidationViewController::endPaidOrderLater()
{
    countdown_.stop();
    // The page is held until the report is made, so a payment that went through is always reported.
    auto page = self();
    DispatchQueue::main().after(kSuccessDelay, [page] {
        NotificationCenter::defaultCenter().post(WQPayCommon::kDestoryCashierDeskNotification);
        WQPayCommon::dismissHuDForView(page->view());
        // The report is the dismissal's completion block, so didPaymentOrderSuccess is called
        // after the page has been closed.
        page->dismissPresentation([page] { page->endWithSuccess(); });
    });
}

// Goes through the navigation controller when there is one, so the whole stack closes and not just
// this page. The block is moved into whichever branch runs.
void WQPaySMSValidationViewController::dismissPresentation(std::function<void()> then)
{
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true, std::move(then));
    else
        dismissViewControllerAnimated(true, std::move(then));
}

// Takes down both progress displays, then sorts the refusal by code, first match first: sheet
// codes give a message on the page, 404501 a plain alert, cancel codes an alert that ends the
// order, and any other code offers a different way to pay. A missing message is shown as an empty
// text.
void WQPaySMSValidationViewController::handleDoPayErrorWith(
    const std::string& code, const std::optional<std::string>& message)
{
    WQPayCommon::dismissHuDForView(view());
    dismissHuD();
    const std::string text = message.value_or("");
    if (isSheetCode(code)) {
        presentSheet(Value(text));
        return;
    }
    if (code == "404501") {
        // Given no delegate and no tag, so its button only closes the alert and the user stays on
        // the page.
        ui::AlertView::create("  ", text, {}, std::nullopt, { "确定" })->show();
        return;
    }
    // With the page as delegate, the buttons of the next two alerts arrive in
    // clickedButtonAtIndex, where the tag tells them apart.
    auto delegate = std::static_pointer_cast<ui::AlertViewDelegate>(self());
    if (isCancelCode(code)) {
        auto alert = ui::AlertView::create("  ", text, delegate, std::nullopt, { "确定" });
        alert->setTag(kCancelAlertTag);
        alert->show();
        return;
    }
    // "取消" comes back as index 0 and "其他付款方式" as index 1, the two values tested in
    // clickedButtonAtIndex.
    auto alert = ui::AlertView::create("  ", text, delegate, std::string("取消"), { "其他付款方式" });
    alert->setTag(kOtherPayMethodAlertTag);
    alert->show();
}

// Acts on the alert's tag first and the button second. In the ways handled here the page is
// dismissed before the order is cancelled or the pay modes are opened again.
void WQPaySMSValidationViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    const long tag = alertView.tag();
    // The local hides the member function of the same name, hence this->. Its strong pointer,
    // copied into the blocks, keeps the page alive until the dismissal has completed.
    auto self = this->self();
    // This alert has a single button, so the index is not looked at.
    if (tag == kCancelAlertTag) {
        dismissPresentation([self] { self->endWithCancel(); });
        return;
    }
    // These tags are left to the base class and must be tested before the index, or button 0 would
    // cancel the order here.
    if (tag == kAbandonPaymentAlertTag || tag == 1140) {
        WQBaseTableViewController::clickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    // Index 0 cancels for any tag that is left; index 1 leads to the pay modes only from the
    // other-payment alert.
    if (buttonIndex == 0)
        dismissPresentation([self] { self->endWithCancel(); });
    else if (buttonIndex == 1 && tag == kOtherPayMethodAlertTag)
        dismissPresentation([self] { self->reopenPayModes(); });
}

// The payment's resend, validate and sign requests each pass through one small method, so the
// logic above does not name WQNetWorkClient. Both callbacks are moved on and are empty here
// afterwards.
void WQPaySMSValidationViewController::sendResend(const Value& parameters, Reply success, Refusal failure)
{
    WQNetWorkClient::doSendSmsWithParameters(parameters, std::move(success), std::move(failure));
}

void WQPaySMSValidationViewController::sendValidate(const Value& parameters, Reply success, Refusal failure)
{
    WQNetWorkClient::doValidateSmsAndPaysWithParameters(parameters, std::move(success), std::move(failure));
}

void WQPaySMSValidationViewController::sendSign(const Value& parameters, Reply success, Refusal failure)
{
    WQNetWorkClient::doSignQuickPaysWithParameters(parameters, std::move(success), std::move(failure));
}

// The three ways an order can leave this page are kept as methods of their own, and each runs as
// the completion of dismissPresentation.
void WQPaySMSValidationViewController::endWithSuccess()
{
    WQPayCommon::didPaymentOrderSuccess();
}

void WQPaySMSValidationViewController::endWithCancel()
{
    WQPayCommon::didCanceSDKPayment();
}

void WQPaySMSValidationViewController::reopenPayModes()
{
    WQPayCommon::showPayModeSelectedView();
}

// Compares whole texts, so leading zeros count: "0218" matches and "218" does not.
bool WQPaySMSValidationViewController::isSheetCode(const std::string& code) const
{
    for (const char* sheet : { "404500", "0218", "0219", "PAY007", "PAY009", "PAY010", "70015" })
        if (code == sheet)
            return true;
    return false;
}

// Asked only after isSheetCode and the 404501 test have failed, so a code added to those would
// never reach this list.
bool WQPaySMSValidationViewController::isCancelCode(const std::string& code) const
{
    return code == "A9001" || code == "A9009" || code == "A9002";
}

// Opens the help page as a popup over this one, with the keyboard closed first. The popup's
// dismiss block closes it with the same animation type it was shown with.
void WQPaySMSValidationViewController::notReceiveSMSAction()
{
    view()->endEditing(true);
    auto help = WQMessageToastView::initWithURL(WQMessageToastView::kHelpPath);
    std::weak_ptr<WQPaySMSValidationViewController> weak = self();
    // The block is set before the popup is presented, and its weak pointer keeps the help view
    // from holding the page.
    help->setDismissBlock([weak] {
        if (auto page = weak.lock())
            dismissPopupViewControllerWithanimationType(*page, WQPopupViewAnimationSlideBottomBottom);
    });
    presentPopupViewController(*this, help, WQPopupViewAnimationSlideBottomBottom);
}
