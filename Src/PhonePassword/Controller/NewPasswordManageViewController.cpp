#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Controller/ModifyPasswordPages.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <mutex>

using namespace platform;

std::shared_ptr<NewPasswordManageViewController> NewPasswordManageViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<NewPasswordManageViewController>(
            kClassName, "", [] { return NewPasswordManageViewController::create(); });
    });
    return std::shared_ptr<NewPasswordManageViewController>(new NewPasswordManageViewController());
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
    view()->addSubview(table);
}

void NewPasswordManageViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    queryStatus();
}

void NewPasswordManageViewController::queryStatus()
{
    std::weak_ptr<NewPasswordManageViewController> weak
        = std::static_pointer_cast<NewPasswordManageViewController>(sharedController());
    SimplePasswordService::querySimplePasswordStatusSuccess(
        [weak](const Value& reply) {
            if (auto self = weak.lock())
                self->setPhonePasswordStatues(SimplePasswordService::isUsableStatus(reply) ? 1 : 0);
        },
        nullptr);
}

std::shared_ptr<ui::TableViewCell> NewPasswordManageViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->textLabel()->setFont(gfx::Font::systemFontOfSize(15));
    if (indexPath.section == 0) {
        cell->textLabel()->setText("六位数支付密码");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        if (auto detail = cell->detailTextLabel())
            detail->setText(phonePasswordStatues_ == 1 ? "已开启"
                    : phonePasswordStatues_ == 0       ? "未开启"
                                                       : "");
        return cell;
    }
    cell->textLabel()->setText(indexPath.section == 2 ? kLoginPasswordRowTitle
            : indexPath.row == 0                      ? kComplexRowTitle
                                                      : kSimpleRowTitle);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void NewPasswordManageViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 1)
        startRecovery(indexPath.row == 0 ? 2 : 1);
    if (indexPath.section == 2 && navigationController()) {
        auto change = ModifyPasswordHomeViewController::create();
        change->setHidesBottomBarWhenPushed(true);
        navigationController()->pushViewController(change, true);
    }
}

void NewPasswordManageViewController::startRecovery(long kind)
{
    auto self = std::static_pointer_cast<NewPasswordManageViewController>(sharedController());
    std::weak_ptr<NewPasswordManageViewController> weak = self;
    displayImageGifOverFlowView(self);
    FindPayPasswordService::beginGetFindMode(
        kind,
        [weak, kind](bool ok, std::shared_ptr<ui::ViewController> first,
            std::optional<FindPayPasswordDTO> record, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (!ok || !first || !record) {
                presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError));
                return;
            }
            auto flow = KVProtocolNavigationController::initWithRootViewController(first);
            if (kind == 2)
                flow->setFindComplexPayPasswordDelegate(page);
            else
                flow->setFindSimplePayPasswordDelegate(page);
            // The first page reads the record when it loads.
            (void)record->storeInFlow(flow.get());
            page->presentViewController(flow, true);
        },
        [weak](long, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kUnknownError));
            }
        });
}

void NewPasswordManageViewController::findSimplePaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    if (result)
        setPhonePasswordStatues(1);
}

void NewPasswordManageViewController::findComplexPaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    queryStatus();
}

void NewPasswordManageViewController::backNavItemTapped()
{
    auto navigation = navigationController();
    if (UserCenter::defaultCenter().wherefrom() == 15 && navigation
        && navigation->viewControllers().size() <= 1) {
        UserCenter::defaultCenter().setWherefrom(-1);
        navigation->dismissViewControllerAnimated(true);
        return;
    }
    CommonViewController::backNavItemTapped();
}
