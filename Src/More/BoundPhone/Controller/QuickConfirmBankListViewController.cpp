#include "Src/More/BoundPhone/Controller/QuickConfirmBankListViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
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

std::string QuickConfirmBankListViewController::tailNumber(const Value& card)
{
    const std::string cardNo = platform::withoutNullWord(platform::textOrDescription(card, "cardNo"));
    const long length = Text::length(cardNo);
    return length > 4 ? Text::substringFrom(cardNo, length - 4) : cardNo;
}

void QuickConfirmBankListViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color(0.9294117647058824, 0.9294117647058824, 0.9294117647058824, 1));
    auto table = tpGroupTableView();
    const auto screen = ui::Screen::mainScreen().bounds();
    table->setFrame({ { 0, 0 }, screen.size });
    // The list starts below the navigation bar and can scroll under it.
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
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
            page->tpGroupTableView()->reloadData();
        },
        [weak](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            const bool usable = !message.empty() && message != "null" && message != "(null)";
            presentSheet(page, usable ? message : std::string("未知错误"), 200);
        });
}

void QuickConfirmBankListViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::View> QuickConfirmBankListViewController::viewForHeaderInSection(ui::TableView&, long)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, 30 } });
    auto label = ui::Label::create({ { 14, 8 }, { width, 14 } });
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color(0.4, 0.4, 0.4, 1));
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setText(kHeader);
    header->addSubview(label);
    return header;
}

long QuickConfirmBankListViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(cards_.size());
}

std::shared_ptr<ui::TableViewCell> QuickConfirmBankListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = KVTransferBankInfoCell::create(kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    const Value& card = cards_[static_cast<std::size_t>(indexPath.row)];
    if (auto icon = std::dynamic_pointer_cast<EGOImageView>(cell->bankLogoImageView())) {
        const std::string url = platform::withoutNullWord(platform::textOrDescription(card, "iconUrl"));
        icon->setImageURL(url.empty() ? std::nullopt : std::optional<std::string>(url));
    }
    cell->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    cell->titleLabel()->setTextColor(
        gfx::Color(0.20784313725490197, 0.23921568627450981, 0.26666666666666666, 1));
    cell->titleLabel()->setText(platform::withoutNullWord(platform::textOrDescription(card, "bankName")));
    cell->detailTitleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    cell->detailTitleLabel()->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    cell->detailTitleLabel()->setText("尾号" + tailNumber(card));
    // The last row's line runs the full width and closes the list.
    cell->setLineInset(indexPath.row + 1 == static_cast<long>(cards_.size()) ? 0 : 14);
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
