#include "Src/SecuritySettings/Controller/SecuritySettingsViewController.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"

#include <mutex>

using namespace platform;

namespace {

constexpr long kTopLineTag = 2000;
constexpr long kTitleTag = 1000;
constexpr long kArrowTag = 1002;
// The payment settings are the account feature's pages: opened by their class names, which the account
// page registers when it is first made (this page is reached from it).
constexpr const char* kPaymentManagePageClass = "KVPaymentManageViewController";
constexpr const char* kSmallPaySetPageClass = "SmallPaySetViewController";
// The password hub is the pay-password feature's page, registered at launch.
constexpr const char* kPasswordManagePageClass = "NewPasswordManageViewController";

std::shared_ptr<ui::TableViewCell> makeSecurityCell()
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "SecuritySettingsUITableViewCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto line = ui::View::create({ { 0, 0 }, { width, 0.5 } });
    line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    line->setTag(kTopLineTag);
    cell->contentView()->addSubview(line);
    auto title = ui::Label::create({ { 14, 12 }, { width - 60, 20 } });
    title->setFont(gfx::Font::systemFontOfSize(16));
    title->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    title->setTag(kTitleTag);
    cell->contentView()->addSubview(title);
    auto arrow = ui::ImageView::create({ { width - 20.5, 17 }, { 6.5, 10 } });
    arrow->setTag(kArrowTag);
    cell->contentView()->addSubview(arrow);
    return cell;
}

} // namespace

std::shared_ptr<SecuritySettingsViewController> SecuritySettingsViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<SecuritySettingsViewController>(
            kClassName, "", [] { return SecuritySettingsViewController::create(); });
    });
    return std::shared_ptr<SecuritySettingsViewController>(new SecuritySettingsViewController());
}

SecuritySettingsViewController::SecuritySettingsViewController()
{
    setTitle("安全设置");
}

SecuritySettingsViewController::~SecuritySettingsViewController()
{
    PLATFORM_LOG_TEXT(platform::LogFlag::Debug, "SecuritySettingsViewController dead");
}

std::shared_ptr<SecuritySettingsViewController> SecuritySettingsViewController::self()
{
    return std::static_pointer_cast<SecuritySettingsViewController>(sharedController());
}

void SecuritySettingsViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    securityInfoUITableView_ = groupTableView();
    securityInfoUITableView_->setFrame(screen);
    securityInfoUITableView_->setContentInset({ 64, 0, 0, 0 });
    securityInfoUITableView_->setContentOffset({ 0, -64 });
    securityInfoUITableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    securityInfoUITableView_->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(securityInfoUITableView_);
}

void SecuritySettingsViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    securityInfoUITableView_->reloadData();
}

std::shared_ptr<ui::View> SecuritySettingsViewController::viewForHeaderInSection(ui::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    auto header = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 15 } });
    header->setBackgroundColor(gfx::Color::clearColor());
    return header;
}

std::shared_ptr<ui::View> SecuritySettingsViewController::viewForFooterInSection(ui::TableView&, long)
{
    auto footer = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 10 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    return footer;
}

std::shared_ptr<ui::TableViewCell> SecuritySettingsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier("SecuritySettingsUITableViewCell");
    if (!cell)
        cell = makeSecurityCell();
    const std::size_t index = indexPath.section == 0 ? static_cast<std::size_t>(indexPath.row) : 2;
    if (auto title = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kTitleTag)))
        title->setText(titles_[index]);
    if (auto arrow = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(kArrowTag)))
        arrow->setImage(gfx::Image::imageNamed("seting_rightarrow.png"));
    if (auto line = cell->contentView()->viewWithTag(kTopLineTag))
        line->setHidden(indexPath.section == 0 && indexPath.row == 1);
    return cell;
}

void SecuritySettingsViewController::push(const std::shared_ptr<ui::ViewController>& page)
{
    auto navigation = navigationController();
    if (!navigation || !page)
        return;
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void SecuritySettingsViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != 0)
        return;
    if (indexPath.row == 0) {
        push(KVPageClassRegistry::makePage(kPasswordManagePageClass));
        return;
    }
    Config::currentConfig().setIsFirstTouchSmallPay(false);
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (UserCenter::defaultCenter().isLogined() && record && record->isActive())
        push(KVPageClassRegistry::makePage(kPaymentManagePageClass));
    else
        KVRealNameEntries::doWhenAccountNotActive(self(), std::string(kPaySettingKey), self());
}

void SecuritySettingsViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController& navigationController, bool, const Value&)
{
    const Value& key
        = navigationController.userInfo()[KVProtocolNavigationController::kProtocolNavigationKey];
    if (key.isString() && key.string() == kPaySettingKey)
        push(KVPageClassRegistry::makePage(kSmallPaySetPageClass));
}
