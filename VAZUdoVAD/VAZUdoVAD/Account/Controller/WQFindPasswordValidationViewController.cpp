#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordValidationViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordComplexKeyboardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordSimpleKeyboardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSmsCodeRow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

namespace {

std::string wqFindPwdWithoutBlanks(const std::string& text)
{
    return Text::joined(Text::components(text, CharacterSet::whitespaceAndNewlines()), "");
}

gfx::Color wqFindPwdGrey(double value)
{
    return gfx::Color(value / 255.0, value / 255.0, value / 255.0, 1);
}

} // namespace

std::shared_ptr<WQFindPasswordValidationViewController> WQFindPasswordValidationViewController::create()
{
    return std::shared_ptr<WQFindPasswordValidationViewController>(
        new WQFindPasswordValidationViewController());
}

WQFindPasswordValidationViewController::WQFindPasswordValidationViewController()
{
    setTitle(kTitle);
}

WQFindPasswordValidationViewController::~WQFindPasswordValidationViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    countdown_.stop();
    clearTypedFields();
}

std::shared_ptr<WQFindPasswordValidationViewController> WQFindPasswordValidationViewController::self()
{
    return std::static_pointer_cast<WQFindPasswordValidationViewController>(sharedController());
}

void WQFindPasswordValidationViewController::clearTypedFields()
{
    if (personalIDTextField_)
        personalIDTextField_->setText("");
    if (auto code = verifyCodeTextField())
        code->setText("");
}

const std::shared_ptr<WQRexTextField>& WQFindPasswordValidationViewController::personalIDTextField()
{
    if (personalIDTextField_)
        return personalIDTextField_;
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<WQFindPasswordValidationViewController> weak = self();
    auto field = WQCustomTextFieldFactory::createCertificateNumInputView4SDKV2();
    field->setPlaceholder("请输入您的身份证号码");
    field->setPattern(std::string(R"(^(\d{6}(?: )){1}(\d{8}(?: )){1}\d{3}([0-9]|[a-zA-Z])$)"));
    field->setLeftView(ui::View::create(gfx::Rect(0, 0, 10, 40)));
    field->setFrame(gfx::Rect(w / 32, 20, w * 29 / 32, 40));
    field->setAccessibilityIdentifier("WQFindPasswordValidation.certNo");
    field->displayDoneItem("完成", [weak] {
        if (auto page = weak.lock())
            page->doneButtonPressed();
    });
    field->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->setNextButtonStaus();
        },
        ui::ControlEventEditingChanged);
    personalIDTextField_ = field;
    return personalIDTextField_;
}

const std::shared_ptr<ui::View>& WQFindPasswordValidationViewController::verifyCodeItemView()
{
    if (verifyCodeItemView_)
        return verifyCodeItemView_;
    const auto idFrame = personalIDTextField()->frame();
    std::weak_ptr<WQFindPasswordValidationViewController> weak = self();
    const WQSmsCodeRowSpec spec { .frame
        = gfx::Rect(idFrame.origin.x, idFrame.maxY() + 15, idFrame.size.width, 30),
        .placeholder = "请输入校验码",
        .fieldId = "WQFindPasswordValidation.code",
        .buttonId = "WQFindPasswordValidation.fetch",
        .fieldTag = kCodeFieldTag,
        .buttonTag = kVerifyButtonTag,
        .buttonShare = 0.3,
        .titleColor = wqFindPwdGrey(63),
        .idleTitle = {} };
    verifyCodeItemView_ = wqMakeSmsCodeRowFor(spec, weak);
    return verifyCodeItemView_;
}

std::shared_ptr<WQRexTextField> WQFindPasswordValidationViewController::verifyCodeTextField() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<WQRexTextField>(verifyCodeItemView_->viewWithTag(kCodeFieldTag))
        : nullptr;
}

std::shared_ptr<ui::Button> WQFindPasswordValidationViewController::fetchVerifyCodeBtn() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<ui::Button>(verifyCodeItemView_->viewWithTag(kVerifyButtonTag))
        : nullptr;
}

void WQFindPasswordValidationViewController::viewDidLoad()
{
    WQRefactorBaseTableViewController::viewDidLoad();
    std::weak_ptr<WQFindPasswordValidationViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
    // A hidden page has parked its count already; the app's comings and goings matter only when shown.
    center.addObserver(std::weak_ptr<void>(self()), ui::ApplicationDidEnterBackgroundNotification, nullptr,
        [weak](const Notification&) {
            if (auto page = weak.lock(); page && page->visible_)
                page->countdown_.enterBackground();
        });
    center.addObserver(std::weak_ptr<void>(self()), ui::ApplicationWillEnterForegroundNotification, nullptr,
        [weak](const Notification&) {
            if (auto page = weak.lock(); page && page->visible_)
                page->countdown_.enterForeground();
        });
    createBackButton();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    content->addSubview(personalIDTextField());
    content->addSubview(verifyCodeItemView());
    compeleteBtn_ = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    compeleteBtn_->setFrame(gfx::Rect(w / 32, verifyCodeItemView_->frame().maxY() + 60, w * 29 / 32, 40));
    compeleteBtn_->setEnabled(false);
    compeleteBtn_->setAccessibilityIdentifier("WQFindPasswordValidation.next");
    content->addSubview(compeleteBtn_);
    view()->addSubview(content);
    if (isSendsmsSuccess_)
        setupSendQuickSmsBtn(fetchVerifyCodeBtn());
}

void WQFindPasswordValidationViewController::viewWillAppear(bool animated)
{
    WQRefactorBaseTableViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
    visible_ = true;
    // Back from the new-password page: the count goes on from its deadline, or is over.
    countdown_.enterForeground();
}

void WQFindPasswordValidationViewController::viewWillDisappear(bool animated)
{
    WQRefactorBaseTableViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(kPageName);
    visible_ = false;
    // No timer runs for a page out of sight; the moment it left keeps the deadline.
    countdown_.enterBackground();
}

std::string WQFindPasswordValidationViewController::certFieldTrimSpaceText() const
{
    return personalIDTextField_ ? wqFindPwdWithoutBlanks(personalIDTextField_->text()) : std::string();
}

void WQFindPasswordValidationViewController::setNextButtonStaus()
{
    auto code = verifyCodeTextField();
    if (compeleteBtn_)
        compeleteBtn_->setEnabled(!certFieldTrimSpaceText().empty() && code && !code->text().empty());
}

void WQFindPasswordValidationViewController::doneButtonPressed()
{
    if (personalIDTextField_)
        personalIDTextField_->resignFirstResponder();
}

void WQFindPasswordValidationViewController::setupSendQuickSmsBtn(const std::shared_ptr<ui::Button>& button)
{
    countdown_.setupSendQuickSmsBtn(button);
}

void WQFindPasswordValidationViewController::verifyButtonPressed()
{
    view()->endEditing(true);
    showLoading();
    std::weak_ptr<WQFindPasswordValidationViewController> weak = self();
    WQNetWorkClient::resetPayPwdSendSMSWithParameters(
        Value::dictionary(),
        [weak](const Value&) {
            if (auto page = weak.lock()) {
                page->dismissHuD();
                page->setupSendQuickSmsBtn(page->fetchVerifyCodeBtn());
            }
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(message ? Value(*message) : Value());
            WQDebugLog("绑定手机发送短信失败");
        });
}

void WQFindPasswordValidationViewController::nextStepAction()
{
    view()->endEditing(true);
    WQFindPwdGetValidationRuleRequest request;
    request.setCardNo(quickCardNo_);
    request.takeOrderOfDataCenter();
    request.setCertNo(certFieldTrimSpaceText());
    auto code = verifyCodeTextField();
    request.setSmsCode(code ? code->text() : std::string());
    showLoading();
    std::weak_ptr<WQFindPasswordValidationViewController> weak = self();
    auto parameters = request.toDictonary();
    request.wipe();
    WQNetWorkClient::resetPayPwdValidCertAndSMSWithParameters(
        parameters,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            const auto mode = WQDataCenter::sharedInstance().simPassMode();
            std::shared_ptr<ui::ViewController> next;
            if (mode == std::optional<std::string>("1"))
                next = WQFindPasswordSimpleKeyboardViewController::create();
            else if (mode == std::optional<std::string>("2"))
                next = WQFindPasswordComplexKeyboardViewController::create();
            if (auto nav = page->navigationController(); nav && next)
                nav->pushViewController(next, true);
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            if (auto page = weak.lock()) {
                page->dismissHuD();
                page->presentSheet(message ? Value(*message) : Value());
            }
        });
}
