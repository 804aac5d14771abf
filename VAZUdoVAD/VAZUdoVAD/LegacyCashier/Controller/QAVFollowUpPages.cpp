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

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Regex.h"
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

void QAVPaySuccessfulViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);
    setTitle("普 路 摩");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    const double width = content->frame().size.width > 0 ? content->frame().size.width : w;
    auto line = WQPaySuccessfulViewController::amountLine(
        WQDataCenter::sharedInstance().orderInfo_totalFee(), width, 70, &amountLabel_);
    content->addSubview(line);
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

const std::shared_ptr<WQRexTextField>& QAVBindingPhoneViewController::phoneNumTextField()
{
    if (!phoneNumTextField_)
        phoneNumTextField_ = WQCustomTextFieldFactory::createPhoneNumberInputView2();
    return phoneNumTextField_;
}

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

void QAVBindingPhoneViewController::nextStepAction()
{
    tableView()->endEditing(true);
    auto& dataCenter = WQDataCenter::sharedInstance();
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
    WQHTTPClient::sendPhoneValidateCode(
        Value::dictionary({ { "mobilenum", typed } }),
        [weak, typed](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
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
            page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
        });
}

std::shared_ptr<QAVSetPayPwdViewController> QAVSetPayPwdViewController::create()
{
    return std::shared_ptr<QAVSetPayPwdViewController>(new QAVSetPayPwdViewController());
}

QAVSetPayPwdViewController::~QAVSetPayPwdViewController()
{
    // The typed password goes with the page.
    for (const auto& field : { pwdTextField_, confirmTextField_ })
        if (field)
            field->setText("");
}

const std::shared_ptr<WQRexTextField>& QAVSetPayPwdViewController::pwdTextField()
{
    if (!pwdTextField_)
        pwdTextField_ = WQCustomTextFieldFactory::paymentPwdInputView();
    return pwdTextField_;
}

const std::shared_ptr<WQRexTextField>& QAVSetPayPwdViewController::confirmTextField()
{
    if (!confirmTextField_)
        confirmTextField_ = WQCustomTextFieldFactory::paymentPwdInputView();
    return confirmTextField_;
}

void QAVSetPayPwdViewController::viewDidLoad()
{
    QAVBaseTableViewController::viewDidLoad();
    setTitle("设置支付密码");
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto content = contentBgView();
    view()->addSubview(content);
    std::weak_ptr<QAVSetPayPwdViewController> weak
        = std::static_pointer_cast<QAVSetPayPwdViewController>(sharedController());
    auto setUp = [&](const std::shared_ptr<WQRexTextField>& field, long tag, double top, const char* id) {
        auto frame = field->frame();
        frame.origin = gfx::Point((w - frame.size.width) / 2, top);
        field->setFrame(frame);
        field->setTag(tag);
        field->setAccessibilityIdentifier(id);
        field->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->verifyPwd();
            },
            ui::ControlEventEditingChanged | ui::ControlEventValueChanged);
        field->displayDoneItem("完成", [weak] {
            if (auto page = weak.lock())
                page->hideKeyboard();
        });
        content->addSubview(field);
    };
    setUp(pwdTextField(), kPasswordTag, 20, "QAVSetPayPwd.password");
    auto hint = ui::Label::create(
        gfx::Rect(pwdTextField()->frame().origin.x + 10, pwdTextField()->frame().maxY(), 280, 26));
    hint->setTextAlignment(gfx::TextAlignment::Left);
    hint->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    hint->setFont(gfx::Font::systemFontOfSize(15));
    hint->setBackgroundColor(gfx::Color::clearColor());
    hint->setText("密码为6-20位字母、数字或符号的组合");
    content->addSubview(hint);
    confirmTextField()->setPlaceholder("请再次输入普路摩支付密码");
    setUp(confirmTextField(), kConfirmTag, hint->frame().maxY() + 5, "QAVSetPayPwd.confirm");
    auto next = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    next->setFrame(gfx::Rect(w * 0.03125, confirmTextField()->frame().maxY() + 30, w * 0.90625, 40));
    next->setAccessibilityIdentifier("QAVSetPayPwd.next");
    content->addSubview(next);
}

void QAVSetPayPwdViewController::verifyPwd()
{
    auto button = std::dynamic_pointer_cast<ui::Button>(contentBgView()->viewWithTag(kNextStepButtonTag));
    if (button)
        button->setEnabled(
            Text::length(pwdTextField()->text()) >= 6 && Text::length(confirmTextField()->text()) >= 6);
}

void QAVSetPayPwdViewController::nextStepAction()
{
    tableView()->endEditing(true);
    const std::string password = pwdTextField()->text();
    const std::string confirm = confirmTextField()->text();
    if (Text::length(password) >= 6 && Text::length(confirm) >= 6 && password != confirm) {
        presentSheet(Value("两次输入密码输入不一致，请重新输入"));
        return;
    }
    if (Regex::matches(password, "^[a-zA-Z]+$") || Regex::matches(password, "^\\d+$")) {
        presentSheet(Value("密码不能为纯字母或数字"));
        return;
    }
    auto& dataCenter = WQDataCenter::sharedInstance();
    const Value parameters = Value::dictionary({ { "authPK", dataCenter.authPk().value_or("") },
        { "payPwd", password }, { "phoneNo", dataCenter.bingdingPhoneNum().value_or("") },
        { "payOrderId", dataCenter.orderInfo_payOrderId() },
        { "smsCode", dataCenter.smsCode().value_or("") } });
    showLoading();
    std::weak_ptr<QAVSetPayPwdViewController> weak
        = std::static_pointer_cast<QAVSetPayPwdViewController>(sharedController());
    WQHTTPClient::submitSetPayPwd(
        parameters,
        [weak](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(Value("账户激活成功"));
            // Held until the report, so an activation that went through always ends the order.
            DispatchQueue::main().after(kCloseDelay, [page] { qavFollowUpFinish(*page); });
        },
        [weak](const WQError& error) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(error.errorMsg() ? Value(*error.errorMsg()) : Value());
        });
}
