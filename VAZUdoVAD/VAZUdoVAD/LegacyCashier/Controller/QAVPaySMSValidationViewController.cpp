#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySMSValidationViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSetPayPwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMPayResultModel.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSignQuickPay.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <cctype>

using namespace platform;

namespace {

gfx::Color qavSmsGrey(double value)
{
    return gfx::Color(value / 255.0, value / 255.0, value / 255.0, 1);
}

// A text the server really sent: not absent and none of the null markers.
bool qavSmsIsReal(const std::optional<std::string>& text)
{
    return text && !platform::isNullWord(*text);
}

// The four characters from index 3 hidden; fewer than 11 characters give the fallback.
std::string qavSmsMaskedPhone(const std::string& phone, const std::string& shortFallback)
{
    if (Text::length(phone) < 11)
        return shortFallback;
    return phone.substr(0, 3) + "****" + phone.substr(7);
}

void qavSmsWipe(std::string& text)
{
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

} // namespace

std::shared_ptr<QAVPaySMSValidationViewController> QAVPaySMSValidationViewController::create()
{
    return std::shared_ptr<QAVPaySMSValidationViewController>(new QAVPaySMSValidationViewController());
}

QAVPaySMSValidationViewController::QAVPaySMSValidationViewController()
    : bankSigningInfoDic_(Value())
    , smsTypeDic_ { { "QAV", "预留手机" }, { "SDK", "预留手机" }, { "quickPay", "银行预留手机" },
        { "signQuickPay", "银行预留手机" } }
{
}

QAVPaySMSValidationViewController::~QAVPaySMSValidationViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    countdown_.stop();
    wipeSecrets();
}

std::shared_ptr<QAVPaySMSValidationViewController> QAVPaySMSValidationViewController::self()
{
    return std::static_pointer_cast<QAVPaySMSValidationViewController>(sharedController());
}

void QAVPaySMSValidationViewController::wipeSecrets()
{
    // The typed card data goes with the page.
    bankSigningInfoDic_ = Value();
    if (auto field = codeField()) {
        std::string code = field->text();
        qavSmsWipe(code);
        field->setText("");
    }
}

std::shared_ptr<WQRexTextField> QAVPaySMSValidationViewController::codeField() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<WQRexTextField>(verifyCodeItemView_->viewWithTag(kCodeFieldTag))
        : nullptr;
}

std::shared_ptr<ui::Button> QAVPaySMSValidationViewController::verifyButton() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<ui::Button>(verifyCodeItemView_->viewWithTag(kVerifyButtonTag))
        : nullptr;
}

QAVBaseTableViewController::LeaveQuestion QAVPaySMSValidationViewController::leaveQuestion() const
{
    return validationType_ == 2 ? LeaveQuestion::AbandonSecuritySetting : LeaveQuestion::AbandonPayment;
}

bool QAVPaySMSValidationViewController::acceptsNextStepText(const std::string& text) const
{
    return !(Text::length(text) == 1 && !Regex::matches(text, "^[a-zA-Z0-9]{1}$"));
}

std::string QAVPaySMSValidationViewController::phoneDescription() const
{
    std::string result;
    if (phoneNum_) {
        result = qavSmsMaskedPhone(*phoneNum_, "银行预留手机");
    } else if (signQuickPayDto_) {
        result
            = qavSmsIsReal(signQuickPayDto_->maskPhone()) ? *signQuickPayDto_->maskPhone() : "银行预留手机";
    } else if (payResultModel_) {
        const auto& info = payResultModel_->smsInfoModel();
        if (info && qavSmsIsReal(info->maskPhone())) {
            result = *info->maskPhone();
        } else if (info && info->smsType()) {
            auto found = smsTypeDic_.find(*info->smsType());
            if (found != smsTypeDic_.end())
                result = found->second;
        }
    } else {
        result = "手机";
    }
    return result.empty() ? "预留手机" : result;
}

std::string QAVPaySMSValidationViewController::smsSessionIdToSend() const
{
    if (updatedSmsSessionId_)
        return *updatedSmsSessionId_;
    if (payModel_ == std::optional<std::string>(kSignQuickPay))
        return signQuickPayDto_ ? signQuickPayDto_->smsSessionId().value_or("") : std::string();
    const auto info = payResultModel_ ? payResultModel_->smsInfoModel() : nullptr;
    return info && qavSmsIsReal(info->smsSessionId()) ? *info->smsSessionId() : std::string();
}

std::string QAVPaySMSValidationViewController::helpPagePath() const
{
    constexpr const char* bank = "/html/remind/bankMobile.html";
    constexpr const char* wallet = "/html/remind/QAVMobile.html";
    if (signQuickPayDto_)
        return bank;
    const auto info = payResultModel_ ? payResultModel_->smsInfoModel() : nullptr;
    const std::string type = info ? info->smsType().value_or("") : std::string();
    if (type == "SDK")
        return payModel_ == std::optional<std::string>("QuickPay") ? bank : wallet;
    if (type == "QAV")
        return wallet;
    return bank;
}

bool QAVPaySMSValidationViewController::codeAlreadySent() const
{
    if (payResultModel_)
        return payResultModel_->sendSmsCodeSucces();
    return signQuickPayDto_ && qavSmsIsReal(signQuickPayDto_->maskPhone())
        && !signQuickPayDto_->maskPhone()->empty();
}

std::string QAVPaySMSValidationViewController::codeText() const
{
    auto field = codeField();
    return field ? field->text() : std::string();
}

void QAVPaySMSValidationViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();
    auto& center = NotificationCenter::defaultCenter();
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
    setUpViews();
    if (codeAlreadySent())
        setupSendQuickSmsBtn(verifyButton());
}

void QAVPaySMSValidationViewController::setUpViews()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();

    auto icon = ui::ImageView::create(kvmpImageForName("icon_success"));
    icon->setFrame(gfx::Rect(w * 0.03125 + 5, 25, 25, 25));
    content->addSubview(icon);

    messageToastLable_ = ui::Label::create(gfx::Rect(w * 0.03125 + 35, 15, w * 0.8125, 50));
    messageToastLable_->setTextColor(qavSmsGrey(63));
    messageToastLable_->setFont(gfx::Font::systemFontOfSize(16));
    messageToastLable_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    messageToastLable_->setNumberOfLines(0);
    messageToastLable_->setBackgroundColor(gfx::Color::clearColor());
    // Two lines of the message fill the 50 points; the platform's CJK line height leaves no room for
    // extra line spacing there.
    messageToastLable_->setText(
        "已向" + phoneDescription() + "发送校验码，请在输入框中填写校验码，切勿泄露。");
    content->addSubview(messageToastLable_);

    verifyCodeItemView_ = ui::View::create(
        gfx::Rect(w * 0.03125, messageToastLable_->frame().maxY() + 15, view()->frame().size.width, 30));
    auto field
        = WQCustomTextFieldFactory::createSMSVerificacionCodeInputWithFrame(gfx::Rect(0, 0, w * 0.46875, 40));
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setTag(kCodeFieldTag);
    field->setPlaceholder("请输入校验码");
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setAccessibilityIdentifier("QAVPaySMSValidation.code");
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
        gfx::Rect(field->frame().maxX() + 20, field->frame().origin.y, w * 0.375, 40), kVerifyButtonTag,
        qavSmsGrey(63));
    button->setAccessibilityIdentifier("QAVPaySMSValidation.resend");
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
    auto frame = nextStepButton_->frame();
    frame.origin = gfx::Point(icon->frame().origin.x, verifyCodeItemView_->frame().maxY() + 40);
    nextStepButton_->setFrame(frame);
    nextStepButton_->setAccessibilityIdentifier("QAVPaySMSValidation.next");
    content->addSubview(nextStepButton_);

    if (!phoneNum_) {
        notReceiveSMS_ = ui::Button::create(gfx::Rect(
            nextStepButton_->frame().maxX() - 10 - 150, nextStepButton_->frame().maxY() + 10, 150, 30));
        notReceiveSMS_->setBackgroundColor(gfx::Color::clearColor());
        notReceiveSMS_->setTitle(std::string("收不到短信验证码?"), ui::ControlStateNormal);
        notReceiveSMS_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        notReceiveSMS_->setTitleColor(gfx::Color(35 / 255.0, 130 / 255.0, 1, 1), ui::ControlStateNormal);
        notReceiveSMS_->setTitleColor(qavSmsGrey(204), ui::ControlStateHighlighted);
        notReceiveSMS_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->notReceiveSMSAction();
            },
            ui::ControlEventTouchUpInside);
        content->addSubview(notReceiveSMS_);
    }
    view()->addSubview(content);
}

void QAVPaySMSValidationViewController::setupSendQuickSmsBtn(const std::shared_ptr<ui::Button>& button)
{
    countdown_.setupSendQuickSmsBtn(button);
}

void QAVPaySMSValidationViewController::verifyButtonPressed()
{
    tableView()->endEditing(true);
    showLoading();
    auto& dataCenter = WQDataCenter::sharedInstance();
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();
    auto button = verifyButton();
    if (validationType_ == 1) {
        Value parameters = Value::dictionary();
        const bool signing = payModel_ == std::optional<std::string>(kSignQuickPay);
        if (signing) {
            parameters.set("smsType", "signQuickPay");
        } else {
            const auto info = payResultModel_ ? payResultModel_->smsInfoModel() : nullptr;
            parameters.set("smsType", info ? info->smsType().value_or("") : std::string());
        }
        parameters.set("payOrderId", dataCenter.orderInfo_payOrderId());
        parameters.set("orderType", dataCenter.orderInfo_orderType());
        parameters.set("tradeOrderId", dataCenter.orderInfo_tradeOrderId());
        if (signing) {
            parameters.set("payMode", kSignQuickPay);
            parameters.set("quickPayInfo",
                Value::dictionary({ { "authPK", "" },
                    { "bankRescId", signQuickPayDto_ ? signQuickPayDto_->bankRescId().value_or("") : "" } }));
            parameters.set(
                "bankSigningInfo", bankSigningInfoDic_.isNull() ? Value::dictionary() : bankSigningInfoDic_);
        } else {
            parameters.set("payMode", payModel_.value_or(""));
            parameters.set("quickPayInfo",
                Value::dictionary(
                    { { "authPK", authPk_.value_or("") }, { "bankRescId", bankRescId_.value_or("") } }));
        }
        WQHTTPClient::sendQuickSmsWith(
            parameters,
            [weak, button](const std::optional<std::string>& reply) {
                auto page = weak.lock();
                if (!page)
                    return;
                page->dismissHuD();
                const Value parsed = wqDictionaryFromJson(reply);
                if (parsed.isDictionary()) {
                    const auto& session = parsed["smsSessionId"];
                    if (session.isString() && !wq_isNullMarker(session))
                        page->updatedSmsSessionId_ = session.string();
                    else
                        page->updatedSmsSessionId_.reset();
                }
                page->presentSheet(Value("短信发送成功"));
                page->setupSendQuickSmsBtn(button);
            },
            [weak](const WQError& error) {
                if (auto page = weak.lock()) {
                    page->dismissHuD();
                    page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
                }
            });
        return;
    }
    // The code goes to the number the page shows and checks, whatever an earlier binding left behind.
    const std::string phone = phoneNum_.value_or("");
    WQHTTPClient::sendPhoneValidateCode(
        Value::dictionary({ { "mobilenum", phone } }),
        [weak, button, phone](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(Value("已向" + qavSmsMaskedPhone(phone, "银行预留手机号") + "发送短信校验码"));
            page->setupSendQuickSmsBtn(button);
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            const auto& message = error.errorMsg();
            if (qavSmsIsReal(message) && !wq_isEmptyOrWhitespace(*message))
                page->presentSheet(Value(*message));
        });
}

void QAVPaySMSValidationViewController::nextStepAction()
{
    view()->endEditing(true);
    if (paying_)
        return;
    if (validationType_ == 1 && payModel_ == std::optional<std::string>(kSignQuickPay))
        doSignQuickPay();
    else if (validationType_ == 1)
        doValidateSmsAndPay();
    else
        doValidateBindPhoneCode();
}

void QAVPaySMSValidationViewController::doSignQuickPay()
{
    std::string code = codeText();
    if (validateRule_ && !Regex::matches(code, *validateRule_)) {
        presentSheet(Value("请输入正确的验证码"));
        return;
    }
    auto& dataCenter = WQDataCenter::sharedInstance();
    // A record without an id of its own leaves the order's.
    const auto recordId = signQuickPayDto_ ? signQuickPayDto_->payOrderId() : std::nullopt;
    Value parameters = Value::dictionary({
        { "payOrderId", recordId ? *recordId : dataCenter.orderInfo_payOrderId() },
        { "tradeOrderId", dataCenter.orderInfo_tradeOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "bankRescId", signQuickPayDto_ ? signQuickPayDto_->bankRescId().value_or("") : std::string() },
        { "smsSessionId", smsSessionIdToSend() },
        { "smsValideCode", wq_trim(code) },
        { "payMode", kSignQuickPay },
    });
    qavSmsWipe(code);
    QAVPayCommon::showProgressingViewOn(view());
    paying_ = true;
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();
    WQHTTPClient::signQuickPay(
        parameters,
        [weak](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            QAVPayCommon::showPaySuccessViewOn(page->view());
            page->finishPaidOrderLater(WQDataCenter::sharedInstance().userInfo_isActivate());
        },
        [weak](const WQError& error) {
            if (auto page = weak.lock()) {
                page->paying_ = false;
                page->handleDoPayErrorWith(error);
            }
        });
}

void QAVPaySMSValidationViewController::doValidateSmsAndPay()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    std::string code = codeText();
    Value parameters = Value::dictionary({
        { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "tradeOrderId", dataCenter.orderInfo_tradeOrderId() },
        { "orderType", dataCenter.orderInfo_orderType() },
        { "payMode", payModel_.value_or("") },
        { "smsValideCode", code },
        { "instalments", static_cast<long long>(installments_ != 0 ? installments_ : 1) },
        { "quickPayInfo",
            Value::dictionary(
                { { "bankRescId", bankRescId_.value_or("") }, { "authPK", authPk_.value_or("") } }) },
        { "smsSessionId", smsSessionIdToSend() },
        { "securityStr", payResultModel_ ? payResultModel_->securityStr().value_or("") : std::string() },
    });
    qavSmsWipe(code);
    QAVPayCommon::showProgressingViewOn(view());
    paying_ = true;
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();
    WQHTTPClient::validateSmsAndPay(
        parameters,
        [weak](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            QAVPayCommon::showPaySuccessViewOn(page->view());
            page->finishPaidOrderLater(true);
        },
        [weak](const WQError& error) {
            if (auto page = weak.lock()) {
                page->paying_ = false;
                page->handleDoPayErrorWith(error);
            }
        });
}

void QAVPaySMSValidationViewController::finishPaidOrderLater(bool activated)
{
    countdown_.stop();
    // The page is held until the report is made, so a payment that went through is always reported.
    auto page = self();
    DispatchQueue::main().after(kSuccessDelay, [page, activated] {
        NotificationCenter::defaultCenter().post(WQPayCommon::kDestoryCashierDeskNotification);
        QAVPayCommon::dismissHuDForView(page->view());
        if (activated) {
            page->dismissCashierNavigation([] { QAVPayCommon::didPaymentOrderSuccess(); });
            return;
        }
        auto success = QAVPaySuccessfulViewController::create();
        success->setIsNeedActivate(true);
        success->setIsBackBarButtonItemShow(false);
        if (auto nav = page->navigationController())
            nav->pushViewController(success, true);
    });
}

void QAVPaySMSValidationViewController::doValidateBindPhoneCode()
{
    const std::string code = codeText();
    showLoading();
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();
    WQHTTPClient::submitValidateBindPhoneCode(
        Value::dictionary({ { "phoneNo", phoneNum_.value_or("") }, { "smsCode", code } }),
        [weak, code](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            WQDataCenter::sharedInstance().setSmsCode(code);
            if (auto nav = page->navigationController())
                nav->pushViewController(QAVSetPayPwdViewController::create(), true);
        },
        [weak](const WQError& error) {
            if (auto page = weak.lock()) {
                page->dismissHuD();
                page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
            }
        });
}

void QAVPaySMSValidationViewController::handleDoPayErrorWith(const WQError& error)
{
    QAVPayCommon::dismissHuDForView(view());
    dismissHuD();
    const std::string& code = error.errorCode();
    if (code == "PAY007" || code == "PAY009" || code == "PAY010" || code == "70015") {
        presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
        return;
    }
    if (code == WQHTTPClient::kSessionTimeOutErrorCode) {
        // Nothing more can be done in this session: the message, one button, no answer.
        ui::AlertView::create("  ", error.errorMsg().value_or(""), {}, std::nullopt, { "确定" })->show();
        return;
    }
    auto alert = ui::AlertView::create("  ", error.errorMsg().value_or(""),
        std::static_pointer_cast<ui::AlertViewDelegate>(self()), std::string("取消"), { "其他付款方式" });
    alert->setTag(kOtherPayMethodAlertTag);
    alert->show();
}

void QAVPaySMSValidationViewController::dismissCashierNavigation(std::function<void()> then)
{
    auto nav = navigationController();
    if (nav)
        nav->dismissViewControllerAnimated(true, std::move(then));
    else
        dismissViewControllerAnimated(true, std::move(then));
}

void QAVPaySMSValidationViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (alertView.tag() == kAbandonPaymentAlertTag || alertView.tag() == kAbandonSecuritySettingAlertTag) {
        QAVBaseTableViewController::clickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    if (alertView.tag() != kOtherPayMethodAlertTag)
        return;
    if (buttonIndex == 0) {
        dismissCashierNavigation([] { QAVPayCommon::didCanceSDKPayment(); });
        return;
    }
    if (auto model = WQDataCenter::sharedInstance().cashierInitModel()) {
        for (const auto& mode : model->payModeStamp())
            if (mode)
                mode->setIsChecked(false);
    }
    dismissCashierNavigation([] { QAVPayCommon::showPayModeSelectedView(); });
}

void QAVPaySMSValidationViewController::notReceiveSMSAction()
{
    view()->endEditing(true);
    auto help = QAVMessageToastView::create(helpPagePath());
    std::weak_ptr<QAVPaySMSValidationViewController> weak = self();
    help->setDismissBlock([weak] {
        if (auto page = weak.lock())
            dismissPopupViewControllerWithanimationType(*page, WQPopupViewAnimationSlideBottomBottom);
    });
    presentPopupViewController(*this, help, WQPopupViewAnimationSlideBottomBottom);
}
