#include "Src/More/BoundPhone/Controller/QuickConfirmModifyBoundPhoneViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/CurrentBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/IdentityVerificationViewController.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

using namespace platform;

std::shared_ptr<QuickConfirmModifyBoundPhoneViewController>
QuickConfirmModifyBoundPhoneViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<QuickConfirmModifyBoundPhoneViewController>(
        new QuickConfirmModifyBoundPhoneViewController());
}

QuickConfirmModifyBoundPhoneViewController::QuickConfirmModifyBoundPhoneViewController()
{
    setTitle("修改绑定手机");
}

std::shared_ptr<QuickConfirmModifyBoundPhoneViewController> QuickConfirmModifyBoundPhoneViewController::self()
{
    return std::static_pointer_cast<QuickConfirmModifyBoundPhoneViewController>(sharedController());
}

void QuickConfirmModifyBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = BoundPhonePages::choiceTable(*this);
    auto footer = ui::View::create({ { 0, 0 }, { table->bounds().size.width, 10 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    table->setTableFooterView(footer);
    view()->addSubview(table);
}

void QuickConfirmModifyBoundPhoneViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-修改绑定手机-修改绑定手机");
    CommonViewController::viewDidAppear(animated);
}

long QuickConfirmModifyBoundPhoneViewController::numberOfRowsInSection(ui::TableView&, long)
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const bool closed
        = switches && switches->modyfyTelDto() && switches->modyfyTelDto()->moduleStatus() == "close";
    return closed ? 1 : 2;
}

std::shared_ptr<ui::TableViewCell> QuickConfirmModifyBoundPhoneViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    return BoundPhonePages::choiceCell(
        tableView, indexPath.row == 0 ? "我的原手机号可用" : "我的原手机号不可用", std::nullopt);
}

void QuickConfirmModifyBoundPhoneViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == 0) {
        BoundPhonePages::reportClick("170001");
        auto check = CurrentBoundPhoneViewController::create();
        check->setTitle(BoundPhonePages::kCurrentPhoneTitle);
        if (auto navigation = navigationController())
            navigation->pushViewController(check, true);
        return;
    }
    BoundPhonePages::reportClick("170002");
    queryQuickBankCardListRequest();
}

void QuickConfirmModifyBoundPhoneViewController::queryQuickBankCardListRequest()
{
    auto page = self();
    std::weak_ptr<QuickConfirmModifyBoundPhoneViewController> weak = page;
    displayImageGifOverFlowView(page);
    ModifyBoundPhoneService::queryQuickVerifyBankCard(
        [weak](const Value& reply) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            auto navigation = owner->navigationController();
            const Value& cards = reply["authList"];
            if (cards.isArray() && cards.size() > 0) {
                auto identity = IdentityVerificationViewController::create();
                identity->setBankCardDic(cards[std::size_t { 0 }]);
                identity->setMyCardArr(cards);
                if (navigation)
                    navigation->pushViewController(identity, true);
                return;
            }
            auto alert = BBAlertView::initWithStyle(2, std::nullopt,
                std::string("请先绑定快捷银行卡，用于验证您的身份"), nullptr, {}, std::string("算了"),
                std::string("去绑卡"));
            alert->setConfirmBlock([weak] {
                auto inner = weak.lock();
                if (!inner)
                    return;
                auto add = BoundPhonePages::addQuickPayCardPage();
                if (auto stack = inner->navigationController(); stack && add)
                    stack->pushViewController(add, true);
            });
            alert->show();
        },
        [weak](long, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            const bool blank = message.empty() || message == "null" || message == "(null)";
            presentSheet(owner, blank ? std::string("未知错误") : message, 200);
        });
}

void QuickConfirmModifyBoundPhoneViewController::backNavItemTapped()
{
    BoundPhonePages::reportClick("170000");
    CommonViewController::backNavItemTapped();
}
