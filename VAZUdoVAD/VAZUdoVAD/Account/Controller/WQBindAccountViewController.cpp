#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindAccountViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQActiveAccountRowViews.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQRowViewTable.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSmsCodeRow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

namespace {

constexpr const char* kBindCellIdentifier = "WQLoginInputCell";

std::shared_ptr<ui::TableViewCell> wqBindInputCell()
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kBindCellIdentifier);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

// A clear row as tall as the bottom edge of its content.
std::shared_ptr<ui::View> wqBindRow(const std::shared_ptr<ui::View>& content)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto row = ui::View::create(gfx::Rect(0, 0, w, content->frame().maxY()));
    row->setBackgroundColor(gfx::Color::clearColor());
    row->addSubview(content);
    return row;
}

} // namespace

std::shared_ptr<WQBindAccountViewController> WQBindAccountViewController::create()
{
    return std::shared_ptr<WQBindAccountViewController>(new WQBindAccountViewController());
}

WQBindAccountViewController::~WQBindAccountViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    countdown_.stop();
    clearTypedFields();
}

std::shared_ptr<WQBindAccountViewController> WQBindAccountViewController::self()
{
    return std::static_pointer_cast<WQBindAccountViewController>(sharedController());
}

Value WQBindAccountViewController::bindParameters(
    const std::string& loginPassword, const std::string& smsCode)
{
    return Value::dictionary({ { "loginPWD", wqMD5Hash(loginPassword) }, { "smsCode", smsCode } });
}

bool WQBindAccountViewController::isAlertRefusal(const std::string& code)
{
    return code == "0215" || code == "0217" || code == "PAY005" || code == "PAY003"
        || code == "QAVMBR_ERR0050";
}

void WQBindAccountViewController::clearTypedFields()
{
    if (loginPwdInputView_)
        loginPwdInputView_->inputField()->setText("");
    if (auto code = verifyCodeTextField())
        code->setText("");
}

void WQBindAccountViewController::viewDidLoad()
{
    WQRefactorBaseTableViewController::viewDidLoad();
    contentBgView()->setHidden(true);
    createBackButton();
    setTitle(kTitle);
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    view()->setBackgroundColor(gfx::Color::clearColor());
    auto table = tableView();
    table->setTableHeaderView(createHeaderView());
    table->setTableFooterView(createFooterView());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color(0.949, 0.949, 0.949, 1));
    table->registerCellFactory(kBindCellIdentifier, [] { return wqBindInputCell(); });

    std::weak_ptr<WQBindAccountViewController> weak = self();
    const auto refresh = [weak](ui::Control&) {
        if (auto page = weak.lock())
            page->setNextButtonStaus();
    };
    loginPwdInputView_ = WQTTInputTitleView::initWithTitle("请输入登录密码");
    auto frame = loginPwdInputView_->frame();
    frame.origin.y = 5;
    loginPwdInputView_->setFrame(frame);
    loginPwdInputView_->inputField()->setSecureTextEntry(true);
    loginPwdInputView_->inputField()->setAccessibilityIdentifier("WQBindAccount.password");
    loginPwdInputView_->inputField()->addAction(refresh, ui::ControlEventEditingChanged);
    tableViewDataSource_ = { wqBindRow(loginPwdInputView_) };
    if (WQDataCenter::sharedInstance().isBindSmsSwitch())
        tableViewDataSource_.push_back(wqBindRow(verifyCodeItemView()));
    table->reloadData();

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
}

std::shared_ptr<ui::View> WQBindAccountViewController::createHeaderView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto header = ui::View::create(gfx::Rect(0, 0, w, 0));
    header->setBackgroundColor(gfx::Color::clearColor());
    accountNameView_ = WQAccountNameView::create();
    accountNameView_->plumoraAccountLabel()->setText(
        WQPasswdUtil::hideAccount(WQDataCenter::sharedInstance().userInfo_userName()));
    header->addSubview(accountNameView_);
    plumoraLoginPwdInputHintLabel_
        = ui::Label::create(gfx::Rect(w * 0.03125, accountNameView_->frame().maxY() + 20, w * 0.9375, 20));
    plumoraLoginPwdInputHintLabel_->setText("请输入您的普路摩登录密码");
    plumoraLoginPwdInputHintLabel_->setFont(gfx::Font::systemFontOfSize(15));
    plumoraLoginPwdInputHintLabel_->setTextColor(gfx::Color::blackColor());
    plumoraLoginPwdInputHintLabel_->setBackgroundColor(gfx::Color::clearColor());
    header->addSubview(plumoraLoginPwdInputHintLabel_);
    header->setFrame(gfx::Rect(0, 0, w, plumoraLoginPwdInputHintLabel_->frame().maxY()));
    return header;
}

std::shared_ptr<ui::View> WQBindAccountViewController::createFooterView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto footer = ui::View::create(gfx::Rect(0, 0, w, 0));
    footer->setBackgroundColor(gfx::Color::clearColor());
    std::weak_ptr<WQBindAccountViewController> weak = self();
    compeleteBtn_ = createNextStepBtnWithTitle("确定", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    compeleteBtn_->setFrame(gfx::Rect(w * 0.03125, 25, w * 0.9375, 40));
    compeleteBtn_->setEnabled(false);
    compeleteBtn_->setAccessibilityIdentifier("WQBindAccount.confirm");
    footer->addSubview(compeleteBtn_);
    footer->setFrame(gfx::Rect(0, 0, w, compeleteBtn_->frame().maxY() + 10));
    return footer;
}

const std::shared_ptr<ui::View>& WQBindAccountViewController::verifyCodeItemView()
{
    if (verifyCodeItemView_)
        return verifyCodeItemView_;
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const double rowWidth = w * 0.9375;
    std::weak_ptr<WQBindAccountViewController> weak = self();
    const WQSmsCodeRowSpec spec { .frame = gfx::Rect((w - rowWidth) / 2, 20, rowWidth, 30),
        .placeholder = "请输入短信验证码",
        .fieldId = "WQBindAccount.code",
        .buttonId = "WQBindAccount.fetch",
        .fieldTag = kCodeFieldTag,
        .buttonTag = kFetchButtonTag,
        .buttonShare = 0.4,
        .titleColor = gfx::Color(0.251, 0.616, 0.988, 1),
        .idleTitle = kFetchTitle };
    verifyCodeItemView_ = wqMakeSmsCodeRowFor(spec, weak);
    return verifyCodeItemView_;
}

std::shared_ptr<WQRexTextField> WQBindAccountViewController::verifyCodeTextField() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<WQRexTextField>(verifyCodeItemView_->viewWithTag(kCodeFieldTag))
        : nullptr;
}

std::shared_ptr<ui::Button> WQBindAccountViewController::fetchVerifyCodeBtn() const
{
    return verifyCodeItemView_
        ? std::dynamic_pointer_cast<ui::Button>(verifyCodeItemView_->viewWithTag(kFetchButtonTag))
        : nullptr;
}

void WQBindAccountViewController::setNextButtonStaus()
{
    if (!compeleteBtn_ || !loginPwdInputView_)
        return;
    bool ready = Text::length(loginPwdInputView_->inputField()->text()) >= kMinPasswordLength;
    if (WQDataCenter::sharedInstance().isBindSmsSwitch()) {
        auto code = verifyCodeTextField();
        ready = ready && code && !code->text().empty();
    }
    compeleteBtn_->setEnabled(ready);
}

void WQBindAccountViewController::verifyButtonPressed()
{
    view()->endEditing(true);
    showLoading();
    std::weak_ptr<WQBindAccountViewController> weak = self();
    WQNetWorkClient::sendBindValidateSMSWithParameters(
        Value::dictionary(),
        [weak](const Value&) {
            if (auto page = weak.lock()) {
                page->dismissHuD();
                page->countdown_.setupSendQuickSmsBtn(page->fetchVerifyCodeBtn());
            }
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            if (auto page = weak.lock()) {
                page->dismissHuD();
                page->presentSheet(message ? Value(*message) : Value());
            }
        });
}

void WQBindAccountViewController::nextStepAction()
{
    // Once the order has ended, nothing more is sent for it.
    if (closing_)
        return;
    view()->endEditing(true);
    auto code = verifyCodeTextField();
    const Value parameters
        = bindParameters(loginPwdInputView_->inputField()->text(), code ? code->text() : std::string());
    showLoading();
    std::weak_ptr<WQBindAccountViewController> weak = self();
    WQNetWorkClient::bindQavUserParameters(
        parameters,
        [weak](const Value&) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(Value("绑定成功"));
            page->closeOnce(kCloseDelay);
        },
        [weak](const std::string& code, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            if (code == "0314") {
                page->presentSheet(message ? Value(*message) : Value());
                page->closeOnce(kCloseDelay);
                return;
            }
            if (!isAlertRefusal(code)) {
                page->presentSheet(message ? Value(*message) : Value());
                return;
            }
            page->closing_ = true;
            auto alert = ui::AlertView::create("", message.value_or(""),
                std::static_pointer_cast<ui::AlertViewDelegate>(page), std::string("确认"));
            alert->setTag(kRefusalAlertTag);
            alert->show();
        });
}

void WQBindAccountViewController::closeOnce(double delay)
{
    closing_ = true;
    // The pages go together with their navigation controller, also when the payer went back to the
    // offer meanwhile; the order state, cleared by the first report, keeps it to one report.
    std::shared_ptr<ui::ViewController> shown = navigationController();
    if (!shown)
        shown = sharedController();
    if (delay <= 0) {
        WQPayCommon::closeAfterPaymentPage(*shown);
        return;
    }
    DispatchQueue::main().after(delay, [shown] { WQPayCommon::closeAfterPaymentPage(*shown); });
}

void WQBindAccountViewController::clickedButtonAtIndex(ui::AlertView& alertView, long)
{
    if (alertView.tag() == kRefusalAlertTag)
        closeOnce(0);
}

long WQBindAccountViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long WQBindAccountViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(tableViewDataSource_.size());
}

std::shared_ptr<ui::TableViewCell> WQBindAccountViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    return wqRowViewCell(tableView, kBindCellIdentifier, tableViewDataSource_, indexPath, wqBindInputCell);
}

std::optional<double> WQBindAccountViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return wqRowViewHeight(tableViewDataSource_, indexPath);
}
