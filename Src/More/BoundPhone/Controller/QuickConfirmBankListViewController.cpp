#include "Src/More/BoundPhone/Controller/QuickConfirmBankListViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferBankInfoCell.h"

#include <mutex>

using namespace platform;

void QuickConfirmBankListViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<QuickConfirmBankListViewController>(
            kClassName, "", [] { return QuickConfirmBankListViewController::create(); });
    });
}

std::shared_ptr<QuickConfirmBankListViewController> QuickConfirmBankListViewController::create()
{
    registerClass();
    return std::shared_ptr<QuickConfirmBankListViewController>(new QuickConfirmBankListViewController());
}

std::string QuickConfirmBankListViewController::cardTitle(const Value& card)
{
    const std::string cardNo = platform::textOrDescriptionUnlessNull(card, "cardNo");
    const long length = Text::length(cardNo);
    const std::string tail = length > 4 ? Text::substringFrom(cardNo, length - 4) : cardNo;
    return platform::textOrDescriptionUnlessNull(card, "bankName")
        + (platform::textOrDescriptionUnlessNull(card, "cardType") == "1" ? "储蓄卡" : "信用卡") + "(尾号"
        + tail + ")";
}

void QuickConfirmBankListViewController::viewDidLoad()
{
    setTitle("选择银行卡");
    CommonViewController::viewDidLoad();
    auto table = tableView();
    table->setFrame({ { 0, 64 },
        { ui::Screen::mainScreen().bounds().size.width,
            ui::Screen::mainScreen().bounds().size.height - 64 } });
    view()->addSubview(table);
    auto self = std::static_pointer_cast<QuickConfirmBankListViewController>(sharedController());
    std::weak_ptr<QuickConfirmBankListViewController> weak = self;
    displayImageGifOverFlowView(self);
    ModifyBoundPhoneService::queryQuickVerifyBankCard(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->cards_ = reply["authList"].isArray() ? reply["authList"] : Value::array();
            page->tableView()->reloadData();
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(page, message.empty() ? std::string("未知错误") : message);
        });
}

long QuickConfirmBankListViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(cards_.size());
}

std::shared_ptr<ui::TableViewCell> QuickConfirmBankListViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = KVTransferBankInfoCell::create();
    const Value& card = cards_[static_cast<std::size_t>(indexPath.row)];
    cell->titleLabel()->setText(cardTitle(card));
    cell->detailTitleLabel()->setText(
        platform::textOrDescriptionUnlessNull(card, "cardHolderName").empty() ? std::string() : "快捷支付");
    return cell;
}

void QuickConfirmBankListViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const Value card = cards_[static_cast<std::size_t>(indexPath.row)];
    sendObject(card);
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
