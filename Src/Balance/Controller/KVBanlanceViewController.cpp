#include "Src/Balance/Controller/KVBanlanceViewController.h"

#include "KVCommonLibs/KVBase/Category/UIButton+TouchBlock.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "KVCommonLibs/KVFoundation/Formatter/KVNumberFormatter.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Balance/Controller/KVDetailsViewController.h"
#include "Src/Balance/Controller/KVFrozenRecordViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "Src/Balance/Model/KVBalanceService.h"
#include "Src/Balance/Model/KVBalanceSettings.h"
#include "Src/Balance/Model/UserAuthAndLevelDTO.h"
#include "Src/Balance/View/KVBalanceView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVRefreshUserInfoService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/WaterEletGas/Model/PayServiceDTO.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdlib>
#include <mutex>

using namespace platform;

namespace {

constexpr const char* kBalanceServerBusy = "抱歉，服务器忙，请稍后重试。";
constexpr double kBalanceLargeFigure = 1000000;

std::function<void(const std::string&)>& balanceEventRecorder()
{
    static std::function<void(const std::string&)> recorder;
    return recorder;
}

void balanceClick(const char* code)
{
    if (balanceEventRecorder())
        balanceEventRecorder()(code);
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

double balanceAmountValue(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

bool balanceKnownLevel(const std::string& level)
{
    return level == "0" || level == "1" || level == "2";
}

} // namespace

std::shared_ptr<KVBanlanceViewController> KVBanlanceViewController::create()
{
    registerClass();
    return std::shared_ptr<KVBanlanceViewController>(new KVBanlanceViewController());
}

void KVBanlanceViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVBanlanceViewController>(
            kClassName, "", [] { return KVBanlanceViewController::create(); });
    });
}

KVBanlanceViewController::KVBanlanceViewController()
{
    setTitle(kTitle);
}

KVBanlanceViewController::~KVBanlanceViewController()
{
    if (authAndLevelAlterView_)
        authAndLevelAlterView_->removeFromSuperview();
}

std::shared_ptr<KVBanlanceViewController> KVBanlanceViewController::self()
{
    return std::static_pointer_cast<KVBanlanceViewController>(sharedController());
}

void KVBanlanceViewController::setEventRecorder(std::function<void(const std::string& code)> recorder)
{
    balanceEventRecorder() = std::move(recorder);
}

bool KVBanlanceViewController::isZeroAmount(const std::optional<std::string>& yuan)
{
    if (!yuan)
        return true;
    const std::string& text = *yuan;
    return text.empty() || text == "0.00" || text == "0" || text == "00.00" || text == "null"
        || text == "(null)";
}

std::string KVBanlanceViewController::helpURL()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kHelpPath;
}

std::string KVBanlanceViewController::upgradeURL()
{
    return KVBalanceSettings::mobileWebBaseURL() + kUpgradePath;
}

bool KVBanlanceViewController::isVerifiedUser() const
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && user->Export_User_IdentifyFlag() != 1;
}

bool KVBanlanceViewController::increaseSwitchClosed() const
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto increase = switches ? switches->takeCashIncreaseDto() : nullptr;
    return increase && increase->moduleStatus() == "close";
}

void KVBanlanceViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto detail = ui::Button::create({ { 0, 0 }, { 60, 25 } }, ui::ButtonType::Custom);
    detail->setTitle(std::string("收支明细"));
    detail->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    detail->setTitleColor(gfx::Color::whiteColor());
    detail->setAccessibilityIdentifier("balance.details");
    std::weak_ptr<KVBanlanceViewController> weak = self();
    detail->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->gotoBalanceDetailCtr();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(detail));
    const auto screen = ui::Screen::mainScreen().bounds();
    view()->setFrame(screen);
    balanceView_ = std::make_unique<KVBalanceView>(weak);
    view()->addSubview(balanceView_->headView());
    const auto head = balanceView_->headView()->frame();
    const double headBottom = head.origin.y + head.size.height;
    auto& table = tableView();
    table->setFrame({ { 0, headBottom }, { screen.size.width, screen.size.height - headBottom - 64 } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setScrollEnabled(false);
    view()->addSubview(table);
    view()->addSubview(balanceView_->encryptionView());
}

void KVBanlanceViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (!balanceView_)
        return;
    if (!isVerifiedUser()) {
        balanceView_->helpBtn()->setHidden(false);
        balanceView_->authAndLevelView()->setHidden(true);
        balanceView_->SetUpdateHidden(true);
    } else {
        balanceView_->helpBtn()->setHidden(true);
        balanceView_->authAndLevelView()->setHidden(false);
        if (increaseSwitchClosed())
            balanceView_->SetUpdateHidden(true);
        requestAuthAndLevel();
        requestPLumoroInfo();
    }
    requestFreezefund();
    tableView()->reloadData();
}

void KVBanlanceViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户余额-账户余额-账户余额首页");
    CommonViewController::viewDidAppear(animated);
}

void KVBanlanceViewController::requestAuthAndLevel()
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVBanlanceViewController> weak = self();
    KVBalanceService::requestUserAuthAndLevelSuccess(
        [weak](
            bool ok, const std::optional<std::string>&, const std::shared_ptr<UserAuthAndLevelDTO>& record) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (!ok || !record)
                return;
            page->authAndLevelSource_ = record->copy();
            const std::string level = record->levelText();
            auto& view = *page->balanceView_;
            if (level == "0") {
                setDisable(*view.takeCashBtn(), true);
                if (page->isFirstAlertView_) {
                    page->showAlert(true);
                    page->isFirstAlertView_ = false;
                }
            }
            view.SetUpdateHidden(!balanceKnownLevel(level) || page->increaseSwitchClosed());
            view.authAndLevelLabel()->setText(record->tip43LimitMsg.value_or(""));
        },
        [weak](long, const std::string&) {
            if (auto page = weak.lock())
                removeImageGifOverFlowView(page);
        });
}

void KVBanlanceViewController::requestPLumoroInfo()
{
    if (!payDataSource_)
        payDataSource_ = std::make_shared<PayServiceDTO>();
    if (!refreshBalanceService_) {
        refreshBalanceService_ = PayServicePaymentService::create();
        refreshBalanceService_->setDelegate(std::weak_ptr<PayServicePaymentServiceDelegate>(self()));
    }
    refreshBalanceService_->beginGetPLumoroInfoWith(payDataSource_);
}

void KVBanlanceViewController::requestFreezefund()
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVBanlanceViewController> weak = self();
    KVBalanceService::requestFreezeFundSuccess(
        [weak](bool ok, const std::optional<std::string>&, const std::optional<std::string>& fen) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (!ok || !fen)
                return;
            page->yuan_ = convertedIntoYuan(*fen);
            if (!page->isVerifiedUser()) {
                page->balanceView_->setNotice("不可用余额（元）");
                page->showFigure(*page->yuan_);
            } else {
                page->balanceView_->setNotice("可用额度（元）");
                page->tableView()->reloadData();
            }
        },
        [weak](long, const std::string&) {
            if (auto page = weak.lock())
                removeImageGifOverFlowView(page);
        });
}

void KVBanlanceViewController::showFigure(const std::string& yuan)
{
    auto& label = balanceView_->accountLabel();
    if (balanceAmountValue(yuan) >= kBalanceLargeFigure)
        largeFigure_ = true;
    if (largeFigure_)
        label->setFont(gfx::Font::systemFontOfSize(40));
    label->setText(KVNumberFormatter::formatterStringWithNumberValue(yuan));
    label->setAdjustsFontSizeToFitWidth(true);
}

void KVBanlanceViewController::getPLumoroCompleteWithService(
    PayServicePaymentService& service, bool result, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    if (!balanceView_)
        return;
    auto& view = *balanceView_;
    if (!result) {
        setDisable(*view.takeCashBtn(), true);
        const bool missing = !errorMsg || errorMsg->empty() || *errorMsg == "null" || *errorMsg == "(null)";
        presentSheet(sharedController(), missing ? std::string(kBalanceServerBusy) : *errorMsg);
        return;
    }
    payDataSource_ = service.payDataSource();
    view.setNotice("可用额度（元）");
    const std::string balance = payDataSource_->plumoroBalance;
    if (balanceAmountValue(balance) <= 0) {
        view.accountLabel()->setText(balance);
        setDisable(*view.takeCashBtn(), true);
        return;
    }
    showFigure(balance);
    const bool levelZero = authAndLevelSource_ && authAndLevelSource_->levelText() == "0";
    setDisable(*view.takeCashBtn(), levelZero);
}

void KVBanlanceViewController::showAlert(bool twoButtons)
{
    hideAlert();
    auto window = ui::Application::shared().keyWindow();
    authAndLevelAlterView_ = AuthAndLevelView::initWithFrame(view()->frame(), view(), authAndLevelSource_,
        "提示", twoButtons ? "暂不提升" : "知道了",
        twoButtons ? std::optional<std::string>("申请提额") : std::nullopt);
    authAndLevelAlterView_->setDelegate(std::weak_ptr<AuthAndLevelViewConfirmDelegate>(self()));
    if (window)
        window->addSubview(authAndLevelAlterView_);
}

void KVBanlanceViewController::hideAlert()
{
    if (!authAndLevelAlterView_)
        return;
    authAndLevelAlterView_->removeFromSuperview();
    authAndLevelAlterView_.reset();
}

void KVBanlanceViewController::gotoAuthAndLevelBtn()
{
    if (!authAndLevelSource_) {
        pushWebPage(helpURL());
        return;
    }
    const bool twoButtons = balanceKnownLevel(authAndLevelSource_->levelText()) && !increaseSwitchClosed();
    showAlert(twoButtons);
}

void KVBanlanceViewController::AuthAndLevelButtonClicked(ui::Button& button)
{
    const long tag = button.tag();
    hideAlert();
    if (tag != 0)
        btnTargeOpenZeroCharge();
}

bool KVBanlanceViewController::textViewShouldInteractWithURL(const std::string&)
{
    pushWebPage(helpURL());
    hideAlert();
    return true;
}

void KVBanlanceViewController::realNameFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    // The page asks again when it reappears.
}

void KVBanlanceViewController::pushWebPage(const std::string& url)
{
    if (navigationController())
        navigationController()->pushViewController(KVWebViewController::initWithUrl(url), true);
}

void KVBanlanceViewController::gotoBalanceDetailCtr()
{
    balanceClick("160001");
    if (navigationController())
        navigationController()->pushViewController(KVDetailsViewController::create(), true);
}

void KVBanlanceViewController::submitEvent(ui::Button&)
{
    gotoBalanceDetailCtr();
}

void KVBanlanceViewController::onHelpBtnClicked()
{
    balanceClick("160002");
    pushWebPage(helpURL());
}

void KVBanlanceViewController::gotoTakeCashCtr()
{
    getAccountInfoRequest();
}

void KVBanlanceViewController::getAccountInfoRequest()
{
    displayImageGifOverFlowView(sharedController());
    refreshUserInfoService_ = KVRefreshUserInfoService::create();
    std::weak_ptr<KVBanlanceViewController> weak = self();
    refreshUserInfoService_->beginRefreshUserInfoSuccess(
        [weak](const std::shared_ptr<UserInfoDTO>& record) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (record && record->accountFreezeStatus() == "0")
                page->goToTakeCashView();
            else
                page->logoutAction();
        },
        [weak](const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(page, message);
        });
}

void KVBanlanceViewController::goToTakeCashView()
{
    balanceClick("160003");
    if (navigationController())
        navigationController()->pushViewController(KVTakeCashViewController::create(), true);
}

void KVBanlanceViewController::logoutAction()
{
    presentLoginWhenAccountFreeze(sharedController());
}

void KVBanlanceViewController::gotoBalaceRechargeCtr()
{
    balanceClick("160004");
    if (navigationController())
        navigationController()->pushViewController(RechargeViewController::create(), true);
}

void KVBanlanceViewController::btnTargetOpenRealName()
{
    auto root = KVRealNameEntries::rootViewControllerWithType(2);
    if (!root)
        return;
    auto flow = KVProtocolNavigationController::initWithRootViewController(root);
    flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
        Value(KVProtocolNavigationController::kPrimaryRealnameFromBankCardClicked));
    flow->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(self()));
    presentViewController(flow, true);
}

void KVBanlanceViewController::btnTargeOpenZeroCharge()
{
    pushWebPage(upgradeURL());
}

void KVBanlanceViewController::backNavItemTapped()
{
    balanceClick("160005");
    CommonViewController::backNavItemTapped();
}

long KVBanlanceViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 1;
}

long KVBanlanceViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return isVerifiedUser() ? 2 : 1;
}

std::shared_ptr<ui::TableViewCell> KVBanlanceViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, kRowIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (!balanceView_)
        return cell;
    if (!isVerifiedUser()) {
        auto& panel = balanceView_->unrealNameView();
        panel->removeFromSuperview();
        cell->contentView()->addSubview(panel);
        return cell;
    }
    if (indexPath.row == 0) {
        if (isZeroAmount(yuan_))
            return cell;
        cell->textLabel()->setText("不可用余额");
        cell->textLabel()->setFont(gfx::Font::systemFontOfSize(16));
        cell->textLabel()->setTextColor(*gfx::Color::fromHexString("666666"));
        cell->detailTextLabel()->setText(KVNumberFormatter::formatterStringWithNumberValue(*yuan_));
        cell->detailTextLabel()->setFont(gfx::Font::systemFontOfSize(15));
        cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setAccessibilityIdentifier("balance.unavailable");
        return cell;
    }
    cell->setBackgroundColor(gfx::Color::clearColor());
    auto& foot = balanceView_->footView();
    foot->removeFromSuperview();
    cell->contentView()->addSubview(foot);
    return cell;
}

std::optional<double> KVBanlanceViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (!isVerifiedUser())
        return 2000;
    if (indexPath.row == 0)
        return isZeroAmount(yuan_) ? 0 : 44;
    return 2000;
}

void KVBanlanceViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    if (!isVerifiedUser() || indexPath.row != 0 || isZeroAmount(yuan_) || !navigationController())
        return;
    navigationController()->pushViewController(KVFrozenRecordViewController::create(), true);
}
