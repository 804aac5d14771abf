#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordHomeViewController.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/PhonePasswordFirstOpeningViewController.h"
#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <cstdlib>
#include <mutex>

using namespace platform;

namespace {

// The login-password change is the login feature's page, registered by the shell at launch.
constexpr const char* kModifyLoginPasswordPage = "ModifyPasswordHomeViewController";

} // namespace

std::shared_ptr<NewPasswordManageViewController> NewPasswordManageViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<NewPasswordManageViewController>(
            kClassName, "", [] { return NewPasswordManageViewController::create(); });
    });
    return std::shared_ptr<NewPasswordManageViewController>(new NewPasswordManageViewController());
}

std::shared_ptr<NewPasswordManageViewController> NewPasswordManageViewController::self()
{
    return std::static_pointer_cast<NewPasswordManageViewController>(sharedController());
}

void NewPasswordManageViewController::setPhonePasswordStatues(long status)
{
    phonePasswordStatues_ = status;
    if (isViewLoaded())
        groupTableView()->reloadData();
}

void NewPasswordManageViewController::viewDidLoad()
{
    setTitle("密码管理");
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    view()->addSubview(table);
}

void NewPasswordManageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    queryPhonePasswordStatus();
}

void NewPasswordManageViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-密码管理");
    CommonViewController::viewDidAppear(animated);
}

void NewPasswordManageViewController::queryPhonePasswordStatus()
{
    const std::string data = PayPasswordRequest::pbeData("accountNo=" + PayPasswordRequest::accountNo());
    auto page = self();
    std::weak_ptr<NewPasswordManageViewController> weak = page;
    displayImageGifOverFlowView(page);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentSimplepwd/querySimplepwdStatus.do"), "GET",
        Value::dictionary({ { "data", data }, { "service", "query_simplepwd_status" } }),
        [weak](const Value& reply) {
            if (auto hub = weak.lock())
                hub->applyStatusReply(reply);
        },
        [weak](long, const std::string& message) {
            auto hub = weak.lock();
            if (!hub)
                return;
            removeImageGifOverFlowView(hub);
            presentSheet(hub, message);
            hub->setPhonePasswordStatues(-1);
        });
}

void NewPasswordManageViewController::applyStatusReply(const Value& reply)
{
    auto page = self();
    removeImageGifOverFlowView(page);
    groupTableView()->setHidden(false);
    if (!reply.isDictionary()) {
        presentSheet(page, PayPasswordRequest::kServerBusy);
        setPhonePasswordStatues(-1);
        return;
    }
    if (PayPasswordRequest::replyText(reply, "success") != "true") {
        presentSheet(page,
            PayPasswordRequest::messageOr(PayPasswordRequest::replyOptionalText(reply, "errorMessage"),
                PayPasswordRequest::kServerBusy));
        groupTableView()->reloadData();
        return;
    }
    const Value& details = reply["respMsg"];
    isLock_ = PayPasswordRequest::replyText(details, "isLock") == "true";
    setPhonePasswordStatues(
        std::strtol(PayPasswordRequest::replyText(details, "status").c_str(), nullptr, 10));
}

long NewPasswordManageViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (section == 0)
        return 2;
    return showsResetRow(phonePasswordStatues_) ? 2 : 1;
}

std::shared_ptr<ui::View> NewPasswordManageViewController::viewForHeaderInSection(ui::TableView&, long)
{
    auto header = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 10 } });
    header->setBackgroundColor(gfx::Color::clearColor());
    return header;
}

std::shared_ptr<ui::View> NewPasswordManageViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto footer = ui::View::create({ { 0, 0 }, { width, section == 1 ? 20.0 : 1.0 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    if (section == 1) {
        auto label = ui::Label::create({ { 14, 4 }, { width - 28, 16 } });
        label->setText("仅限手机上使用的六位数字密码");
        label->setFont(gfx::Font::systemFontOfSize(13));
        label->setTextColor(gfx::Color::fromHex(0x909090));
        footer->addSubview(label);
    }
    return footer;
}

std::shared_ptr<ui::TableViewCell> NewPasswordManageViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "cellIdentifier");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    static const char* const titles[2][2]
        = { { kLoginPasswordRowTitle, kPayPasswordRowTitle }, { kSixDigitRowTitle, kResetRowTitle } };
    // The row's title is the cell's own text, so the row is what a finger on the title reaches.
    auto title = cell->textLabel();
    title->setText(titles[indexPath.section == 0 ? 0 : 1][indexPath.row == 0 ? 0 : 1]);
    title->setFont(gfx::Font::systemFontOfSize(15));
    title->setTextColor(gfx::Color::colorWithRed(0.2, 0.2, 0.2));
    if (indexPath.section == 1 && indexPath.row == 0) {
        auto control = ui::Switch::create({ width - 65, 7, 51, 31 });
        control->setTag(1 + indexPath.section + indexPath.row);
        control->setOn(phonePasswordStatues_ == 1);
        control->setAccessibilityIdentifier("passwordHub.sixDigitSwitch");
        std::weak_ptr<NewPasswordManageViewController> weak = self();
        control->addAction(
            [weak](ui::Control& sender) {
                if (auto page = weak.lock())
                    page->switchChangeAction(static_cast<ui::Switch&>(sender));
            },
            ui::ControlEventTouchUpInside);
        cell->contentView()->addSubview(control);
        switch_ = control;
        return cell;
    }
    auto arrow = ui::ImageView::create(gfx::Image::imageNamed("seting_rightarrow.png"));
    arrow->setFrame({ { width - 20.5, 17 }, { 6.5, 10 } });
    cell->contentView()->addSubview(arrow);
    return cell;
}

void NewPasswordManageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if ((!record || !record->isActive()) && indexPath.row == 1) {
        KVRealNameEntries::doWhenAccountNotActive(self(), std::nullopt, self());
        return;
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (indexPath.section == 0) {
        PayPasswordPages::reportClick(indexPath.row == 0 ? "100801" : "100802");
        std::shared_ptr<ui::ViewController> next;
        if (indexPath.row == 0)
            next = KVPageClassRegistry::makePage(kModifyLoginPasswordPage);
        else
            next = ModifyPayPasswordHomeViewController::create();
        if (!next)
            return;
        next->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(next, true);
        return;
    }
    if (indexPath.row == 1) {
        PayPasswordPages::reportClick("100804");
        resetPayPassword(1);
    }
}

void NewPasswordManageViewController::switchChangeAction(ui::Switch& sender)
{
    PayPasswordPages::reportClick("100803");
    if (isLock_) {
        std::weak_ptr<NewPasswordManageViewController> weak = self();
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kLockedText), nullptr,
            std::weak_ptr<BBAlertViewDelegate>(), std::string("取消"), std::string("找回密码"));
        alert->setTag(100);
        alert->setConfirmBlock([weak] {
            if (auto page = weak.lock())
                page->resetPayPassword(1);
        });
        alert->show();
        sender.setOn(phonePasswordStatues_ == 1);
        return;
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (phonePasswordStatues_ == -1) {
        navigation->pushViewController(PhonePasswordFirstOpeningViewController::create(), true);
        return;
    }
    if (phonePasswordStatues_ == 0 || phonePasswordStatues_ == 1) {
        auto set = SetPhonePaymentPasswordViewController::create();
        set->setType(phonePasswordStatues_ == 0 ? 2 : 3);
        navigation->pushViewController(set, true);
    }
}

void NewPasswordManageViewController::resetPayPassword(long mode)
{
    std::weak_ptr<NewPasswordManageViewController> weak = self();
    PayPasswordPages::startRecovery(self(), mode, [weak, mode](KVProtocolNavigationController& flow) {
        auto page = weak.lock();
        if (!page)
            return;
        if (mode == 1)
            flow.setFindSimplePayPasswordDelegate(page);
    });
}

void NewPasswordManageViewController::findSimplePaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    // The status is asked again when the page reappears.
}

void NewPasswordManageViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
}

void NewPasswordManageViewController::backNavItemTapped()
{
    auto navigation = navigationController();
    if (navigation
        && (UserCenter::defaultCenter().wherefrom() == 15 || navigation->viewControllers().size() <= 1)) {
        UserCenter::defaultCenter().setWherefrom(-1);
        navigation->dismissViewControllerAnimated(true);
        return;
    }
    CommonViewController::backNavItemTapped();
}
