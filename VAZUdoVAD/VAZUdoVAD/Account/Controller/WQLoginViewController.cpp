#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQLoginViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQInputPayPassWordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQLoginInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableViewCell.h"

using namespace platform;

namespace {

constexpr const char* kWQLoginCellIdentifier = "WQLoginInputCell";
const gfx::Color kWQLoginBackground(0.949, 0.949, 0.949, 1);

// The one row of the page: the login form on the page's grey, never highlighted.
std::shared_ptr<ui::TableViewCell> wqLoginInputCell()
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kWQLoginCellIdentifier);
    cell->contentView()->setBackgroundColor(kWQLoginBackground);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

} // namespace

std::shared_ptr<WQLoginViewController> WQLoginViewController::create()
{
    auto page = std::shared_ptr<WQLoginViewController>(new WQLoginViewController());
    page->setTitle(kTitle);
    return page;
}

std::optional<std::string> WQLoginViewController::memberIDForAccount(const std::string& typed)
{
    const std::string account = wq_trim(typed);
    if (WQPasswdUtil::isAllNum(account) && Text::length(account) != 11)
        return std::nullopt;
    if (platform::isNullWord(account))
        return std::string();
    return account;
}

void WQLoginViewController::viewDidLoad()
{
    WQRefactorBaseTableViewController::viewDidLoad();
    contentBgView()->setHidden(true);
    createBackButton();
    auto table = tableView();
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(kWQLoginBackground);
    table->registerCellFactory(kWQLoginCellIdentifier, [] { return wqLoginInputCell(); });
    loginInputView_ = WQLoginInputView::create();
    auto field = loginInputView_->accountInputView()->inputField();
    field->setAccessibilityIdentifier("WQLogin.account");
    std::weak_ptr<WQLoginViewController> weak
        = std::static_pointer_cast<WQLoginViewController>(sharedController());
    field->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->setNextButtonStaus();
        },
        ui::ControlEventEditingChanged);
    table->setTableHeaderView(makeHeader());
    table->setTableFooterView(makeFooter());
    table->reloadData();
}

std::shared_ptr<ui::View> WQLoginViewController::makeHeader() const
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto header = ui::View::create();
    auto logo = ui::ImageView::create(kvmpImageForName("wq_login_logo"));
    const auto size = logo->image() ? logo->image()->size() : gfx::Size(0, 0);
    logo->setFrame(gfx::Rect((w - size.width) / 2, 30, size.width, size.height));
    header->addSubview(logo);
    auto label = ui::Label::create(gfx::Rect(0, logo->frame().maxY() + 10, w, 40));
    label->setNumberOfLines(2);
    label->setTextColor(gfx::Color::blackColor());
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setText("普路摩\n特萨罗旗下第三方支付服务");
    header->addSubview(label);
    header->setFrame(gfx::Rect(0, 0, w, label->frame().maxY()));
    return header;
}

std::shared_ptr<ui::View> WQLoginViewController::makeFooter()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto footer = ui::View::create();
    std::weak_ptr<WQLoginViewController> weak
        = std::static_pointer_cast<WQLoginViewController>(sharedController());
    nextBtn_ = createNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextAction();
    });
    nextBtn_->setFrame(gfx::Rect(w * 0.03125, 20, w * 0.9375, 40));
    nextBtn_->setEnabled(false);
    nextBtn_->setAccessibilityIdentifier("WQLogin.next");
    footer->addSubview(nextBtn_);

    bottomHintLabel_
        = ui::LinkLabel::create(gfx::Rect(w * 0.03125, nextBtn_->frame().maxY() + 15, w * 0.9375, 40));
    bottomHintLabel_->setNumberOfLines(2);
    bottomHintLabel_->setBackgroundColor(gfx::Color::clearColor());
    bottomHintLabel_->setFont(gfx::Font::systemFontOfSize(12));
    // Everything but the link words in small grey; "普路摩门户" (characters 8-12) links to registration.
    gfx::AttributedString hint(kHintText);
    const gfx::TextAttributes grey { .font = gfx::Font::systemFontOfSize(12),
        .foregroundColor = gfx::Color(0.651, 0.651, 0.651, 1) };
    for (const gfx::TextRange range : { gfx::TextRange { 0, 8 }, gfx::TextRange { 13, 3 },
             gfx::TextRange { 16, 5 }, gfx::TextRange { 21, hint.length() - 21 } })
        hint.addAttributes(grey, range);
    hint.addAttributes(gfx::TextAttributes { .font = gfx::Font::systemFontOfSize(12),
                           .foregroundColor = gfx::Color(0.2, 0.6, 1.0, 1),
                           .link = VAZUdoVADSettings::shared().registrationURL() },
        gfx::TextRange { 8, 5 });
    bottomHintLabel_->setAttributedText(hint);
    bottomHintLabel_->setLinkTapHandler([weak](const std::string& link) {
        if (auto page = weak.lock())
            page->linkTapped(link);
    });
    footer->addSubview(bottomHintLabel_);
    footer->setFrame(gfx::Rect(0, 0, w, bottomHintLabel_->frame().maxY() + 10));
    return footer;
}

void WQLoginViewController::setNextButtonStaus()
{
    if (nextBtn_ && loginInputView_)
        nextBtn_->setEnabled(!loginInputView_->accountInputView()->inputField()->text().empty());
}

void WQLoginViewController::nextAction()
{
    tableView()->endEditing(true);
    const std::string typed = loginInputView_->accountInputView()->inputField()->text();
    const auto memberID = memberIDForAccount(typed);
    if (!memberID) {
        presentSheet(Value(kElevenDigitsToast));
        return;
    }
    const std::string account = wq_trim(typed);
    showLoading();
    std::weak_ptr<WQLoginViewController> weak
        = std::static_pointer_cast<WQLoginViewController>(sharedController());
    WQNetWorkClient::validateMemberWithParameters(
        Value::dictionary({ { "memberID", *memberID } }),
        [weak, account](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            if (!reply.isDictionary())
                return;
            const Value& type = reply["pwdType"];
            page->pwdType_ = type.isString() ? std::optional<std::string>(type.string()) : std::nullopt;
            if (!page->pwdType_ || page->pwdType_->empty())
                return;
            auto password = WQInputPayPassWordViewController::create();
            password->setMemberID(account);
            password->setIsSample(*page->pwdType_ == "1");
            if (auto nav = page->navigationController())
                nav->pushViewController(password, true);
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(message ? Value(*message) : Value());
        });
}

void WQLoginViewController::backAction()
{
    WQPayCommon::dismissFlowNavigationThen(*this, [] { WQPayCommon::didCanceSDKPayment(); });
}

void WQLoginViewController::linkTapped(const std::string& url)
{
    // Only the configured address, compared whole, ever reaches the browser.
    const std::string registration = VAZUdoVADSettings::shared().registrationURL();
    if (url == registration) {
        auto& application = ui::Application::shared();
        if (application.canOpenURL(registration))
            application.openURL(registration);
        else
            WQDebugLog("the registration link cannot be opened");
    }
    backAction();
}

long WQLoginViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long WQLoginViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return 1;
}

std::shared_ptr<ui::TableViewCell> WQLoginViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kWQLoginCellIdentifier);
    if (!cell)
        cell = wqLoginInputCell();
    const auto subviews = cell->contentView()->subviews();
    for (const auto& subview : subviews)
        subview->removeFromSuperview();
    if (loginInputView_)
        cell->contentView()->addSubview(loginInputView_);
    return cell;
}

std::optional<double> WQLoginViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return loginInputView_ ? loginInputView_->frame().maxY() : 114.0;
}
