#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQInputPayPassWordViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <algorithm>
#include <array>

using namespace platform;

namespace {

// A prompt whose characters from `boldFrom` on are bold, all black, 15 points.
gfx::AttributedString wqPayLoginPrompt(const std::string& text, long boldFrom)
{
    gfx::AttributedString prompt(text,
        gfx::TextAttributes {
            .font = gfx::Font::systemFontOfSize(15), .foregroundColor = gfx::Color::blackColor() });
    prompt.addAttributes(gfx::TextAttributes { .font = gfx::Font::boldSystemFontOfSize(15) },
        gfx::TextRange { boldFrom, prompt.length() - boldFrom });
    return prompt;
}

std::shared_ptr<ui::Label> wqPayLoginLabel(const gfx::Rect& frame, double size, gfx::Color colour)
{
    auto label = ui::Label::create(frame);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

} // namespace

std::shared_ptr<WQInputPayPassWordViewController> WQInputPayPassWordViewController::create()
{
    auto page = std::shared_ptr<WQInputPayPassWordViewController>(new WQInputPayPassWordViewController());
    page->setTitle("登录普路摩");
    return page;
}

Value WQInputPayPassWordViewController::loginParameters(
    const std::string& memberID, const std::string& password, bool sixDigits)
{
    const auto& dataCenter = WQDataCenter::sharedInstance();
    return Value::dictionary({
        { "deviceInfo",
            Value::dictionary({ { "deviceName", WQDeviceInfo::platformString() },
                { "deviceSysVersion", WQDeviceInfo::iosVersion() },
                { "deviceId", WQDeviceInfo::deviceID() } }) },
        { "clientKey", dataCenter.clientKey() },
        { "platformType", "00" },
        { "authInfo",
            Value::dictionary({ { "orderInfo", "" }, { "memberID", memberID },
                { "payPWD", sixDigits ? wqMD5Hash(password) : password } }) },
        { "platformInfo",
            Value::dictionary(
                { { "appId", "120001" }, { "sdkVersoin", "2.4.1" }, { "builderVersion", "1007" } }) },
    });
}

long WQInputPayPassWordViewController::alertTagForCode(const std::string& code)
{
    static const std::array<const char*, 5> ending = { "0215", "0217", "PAY005", "PAY003", "QAVMBR_ERR0050" };
    static const std::array<const char*, 4> retrying = { "0214", "0216", "PAY006", "PAY004" };
    auto in = [&code](const auto& codes) {
        return std::any_of(codes.begin(), codes.end(), [&code](const char* c) { return code == c; });
    };
    if (in(ending))
        return kTagCancel;
    if (in(retrying))
        return kTagRetry;
    return 0;
}

void WQInputPayPassWordViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    view()->setBackgroundColor(gfx::Color(0.949, 0.949, 0.949, 1));
    std::weak_ptr<WQInputPayPassWordViewController> weak
        = std::static_pointer_cast<WQInputPayPassWordViewController>(sharedController());
    wqAddBackButton(*this, [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    orignX_ = (WQMainScreenManager::sharedInstance().deviceWidth() - 270) / 2;
    if (isSample_)
        loadSamplePassWordView();
    else
        loadComplexPassWordView();
}

void WQInputPayPassWordViewController::loadSamplePassWordView()
{
    const double x = orignX_;
    auto hint = wqPayLoginLabel(gfx::Rect(x, 20, 80, 20), 15, gfx::Color(0.6, 0.6, 0.6, 1));
    hint->setText("普路摩账号:");
    view()->addSubview(hint);
    plumoraAccountLabel_ = wqPayLoginLabel(gfx::Rect(x + 80, 20, 190, 20), 15, gfx::Color::blackColor());
    plumoraAccountLabel_->setText(WQPasswdUtil::hideAccount(memberID_));
    view()->addSubview(plumoraAccountLabel_);
    plumoraPwdInputHintLabel_ = wqPayLoginLabel(gfx::Rect(x, 60, 270, 20), 15, gfx::Color::blackColor());
    plumoraPwdInputHintLabel_->setAttributedText(wqPayLoginPrompt("请输入六位数支付密码", 3));
    view()->addSubview(plumoraPwdInputHintLabel_);
    samplepasscodeTextField_ = WQPasscodeField::samplePasscodeField();
    samplepasscodeTextField_->setFrame(gfx::Rect(x, plumoraPwdInputHintLabel_->frame().maxY() + 5, 270, 44));
    samplepasscodeTextField_->setDelegate(std::static_pointer_cast<WQPasscodeFieldDelegate>(
        std::static_pointer_cast<WQInputPayPassWordViewController>(sharedController())));
    samplepasscodeTextField_->setAccessibilityIdentifier("WQInputPayPassWord.digits");
    view()->addSubview(samplepasscodeTextField_);
    auto note = wqPayLoginLabel(gfx::Rect(x, samplepasscodeTextField_->frame().maxY() + 20, 270, 20), 13,
        gfx::Color(0.69, 0.69, 0.69, 1));
    note->setText("密码验证通过后进入普路摩收银台");
    view()->addSubview(note);
}

void WQInputPayPassWordViewController::loadComplexPassWordView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto hint = wqPayLoginLabel(gfx::Rect(w * 0.03125, 0, 80, 40), 15, gfx::Color(0.6, 0.6, 0.6, 1));
    hint->setText("普路摩账号:");
    view()->addSubview(hint);
    plumoraAccountLabel_
        = wqPayLoginLabel(gfx::Rect(w * 0.03125 + 85, 0, w * 0.9375 - 85, 40), 15, gfx::Color::blackColor());
    plumoraAccountLabel_->setText(WQPasswdUtil::hideAccount(memberID_));
    view()->addSubview(plumoraAccountLabel_);
    plumoraPwdInputHintLabel_
        = wqPayLoginLabel(gfx::Rect(w * 0.03125, 60, w * 0.9375, 20), 15, gfx::Color::blackColor());
    plumoraPwdInputHintLabel_->setAttributedText(wqPayLoginPrompt("请输入您的普路摩支付密码", 8));
    view()->addSubview(plumoraPwdInputHintLabel_);
    complexPwdTextField_ = WQTTInputTitleView::initWithTitle("请输入支付密码");
    complexPwdTextField_->setFrame(
        gfx::Rect(w * 0.03125, plumoraPwdInputHintLabel_->frame().maxY() + 5, w * 0.9375, 44));
    complexPwdTextField_->layer().setBorderColor(gfx::Color(0.702, 0.702, 0.702, 1));
    auto field = complexPwdTextField_->inputField();
    field->setSecureTextEntry(true);
    field->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    field->setClearsOnBeginEditing(false);
    field->setAccessibilityIdentifier("WQInputPayPassWord.complex");
    std::weak_ptr<WQInputPayPassWordViewController> weak
        = std::static_pointer_cast<WQInputPayPassWordViewController>(sharedController());
    field->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->setNextButtonStaus();
        },
        ui::ControlEventEditingChanged);
    view()->addSubview(complexPwdTextField_);
    completeBtn_ = createWQBaseNextStepBtnWithTitle("进入收银台", [weak] {
        if (auto page = weak.lock())
            page->confirmAction();
    });
    completeBtn_->setFrame(gfx::Rect(w * 0.03125, complexPwdTextField_->frame().maxY() + 20, w * 0.9375, 40));
    completeBtn_->setEnabled(false);
    completeBtn_->setAccessibilityIdentifier("WQInputPayPassWord.enter");
    view()->addSubview(completeBtn_);
}

void WQInputPayPassWordViewController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    armField();
}

void WQInputPayPassWordViewController::viewDidDisappear(bool animated)
{
    WQBaseViewController::viewDidDisappear(animated);
    hideWQKeyboard();
}

void WQInputPayPassWordViewController::armField()
{
    if (samplepasscodeTextField_) {
        samplepasscodeTextField_->clearTextfieldText();
        if (auto field = samplepasscodeTextField_->passcodeTextField();
            field && field->canBecomeFirstResponder())
            field->becomeFirstResponder();
    }
    if (complexPwdTextField_) {
        completeBtn_->setEnabled(false);
        auto field = complexPwdTextField_->inputField();
        field->setText("");
        if (field->canBecomeFirstResponder())
            field->becomeFirstResponder();
    }
}

void WQInputPayPassWordViewController::setNextButtonStaus()
{
    if (completeBtn_ && complexPwdTextField_)
        completeBtn_->setEnabled(Text::length(complexPwdTextField_->inputField()->text()) > 5);
}

void WQInputPayPassWordViewController::confirmAction()
{
    if (complexPwdTextField_)
        enterIntoCashierWithPwd(complexPwdTextField_->inputField()->text());
}

void WQInputPayPassWordViewController::samplePasscodeDidCompleteInput(const std::string& passcode)
{
    hideWQKeyboard();
    enterIntoCashierWithPwd(passcode);
}

void WQInputPayPassWordViewController::backAction()
{
    hideWQKeyboard();
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void WQInputPayPassWordViewController::enterIntoCashierWithPwd(const std::string& password)
{
    const Value parameters = loginParameters(memberID_, password, isSample_);
    showWQLoading();
    std::weak_ptr<WQInputPayPassWordViewController> weak
        = std::static_pointer_cast<WQInputPayPassWordViewController>(sharedController());
    WQNetWorkClient::loginAndShowWithParameters(
        parameters,
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissWQHuD();
            auto& dataCenter = WQDataCenter::sharedInstance();
            dataCenter.setCashierInitModel(nullptr);
            dataCenter.setCashierInitModel(std::make_shared<WQMCashierInitModel>(reply));
            auto closing = page->navigationController();
            if (!closing) {
                WQPayCommon::showCashier();
                return;
            }
            closing->dismissViewControllerAnimated(true, [] { WQPayCommon::showCashier(); });
        },
        [weak](const std::string& code, const std::optional<std::string>& message) {
            if (auto page = weak.lock())
                page->onLoginFailed(code, message);
        });
}

void WQInputPayPassWordViewController::onLoginFailed(
    const std::string& code, const std::optional<std::string>& message)
{
    dismissWQHuD();
    const long tag = alertTagForCode(code);
    if (tag == 0) {
        presentBaseSheet(message ? Value(*message) : Value());
        // The page stays until the field is armed again.
        auto self = std::static_pointer_cast<WQInputPayPassWordViewController>(sharedController());
        RunLoop::main().addTimer(kRearmDelay, false, [self] { self->armField(); });
        return;
    }
    auto delegate = std::static_pointer_cast<ui::AlertViewDelegate>(
        std::static_pointer_cast<WQInputPayPassWordViewController>(sharedController()));
    auto alert = tag == kTagCancel
        ? ui::AlertView::create(" ", message.value_or(""), delegate, std::string("确定"))
        : ui::AlertView::create(" ", message.value_or(""), delegate, std::string("重试"), { "忘记密码" });
    alert->setTag(tag);
    alert->show();
}

void WQInputPayPassWordViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() == kTagCancel) {
        WQPayCommon::dismissFlowNavigationThen(*this, [] { WQPayCommon::didCanceSDKPayment(); });
        return;
    }
    if (alertView.tag() != kTagRetry)
        return;
    if (buttonIndex == 0) {
        armField();
        return;
    }
    WQPayCommon::forgetPasscodeHandel(*this);
}
