#include "Src/PhonePassword/Controller/ModifyPayPasswordHomeViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <mutex>

using namespace platform;

std::shared_ptr<ModifyPayPasswordHomeViewController> ModifyPayPasswordHomeViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<ModifyPayPasswordHomeViewController>(
            kClassName, "", [] { return ModifyPayPasswordHomeViewController::create(); });
    });
    return std::shared_ptr<ModifyPayPasswordHomeViewController>(new ModifyPayPasswordHomeViewController());
}

ModifyPayPasswordHomeViewController::ModifyPayPasswordHomeViewController()
{
    setTitle("修改支付密码");
}

void ModifyPayPasswordHomeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = groupTableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    view()->addSubview(table);
    table->reloadData();
}

void ModifyPayPasswordHomeViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-修改支付密码");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> ModifyPayPasswordHomeViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = ModifyBoundPhoneCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel()->setText(indexPath.row == 0 ? kRemember : kForgot);
    cell->phoneLabel()->setHidden(true);
    cell->arrowImageView()->setHidden(false);
    return cell;
}

void ModifyPayPasswordHomeViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == 0) {
        PayPasswordPages::reportClick("108601");
        auto sms = ResetPayPasswordSendMessageViewController::create();
        sms->setIsModfyPayPassword(true);
        if (auto navigation = navigationController())
            navigation->pushViewController(sms, true);
        return;
    }
    PayPasswordPages::reportClick("108602");
    resetPayPassword(2);
}

void ModifyPayPasswordHomeViewController::resetPayPassword(long mode)
{
    auto self = std::static_pointer_cast<ModifyPayPasswordHomeViewController>(sharedController());
    std::weak_ptr<ModifyPayPasswordHomeViewController> weak = self;
    PayPasswordPages::startRecovery(self, mode, [weak](KVProtocolNavigationController& flow) {
        if (auto page = weak.lock())
            flow.setFindComplexPayPasswordDelegate(page);
    });
}

void ModifyPayPasswordHomeViewController::findComplexPaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    (void)PayPasswordPages::popToPasswordHub(*this, false);
}

void ModifyPayPasswordHomeViewController::backNavItemTapped()
{
    PayPasswordPages::reportClick("170000");
    CommonViewController::backNavItemTapped();
}
