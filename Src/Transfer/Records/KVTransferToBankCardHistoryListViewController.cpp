#include "Src/Transfer/Records/KVTransferToBankCardHistoryListViewController.h"

#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVBillDetailPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferHistoryOrderListDTO.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/KVTransferSettings.h"
#include "Src/Transfer/Model/KVTransferToBankCardHistoryListService.h"
#include "Src/Transfer/Records/TransferRecordList.h"
#include "Src/Transfer/View/KVTransferToBankCardHistoryListCell.h"

#include <mutex>

using namespace platform;
namespace support = KVTransferRequestSupport;

std::shared_ptr<KVTransferToBankCardHistoryListViewController>
KVTransferToBankCardHistoryListViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferToBankCardHistoryListViewController>(
        new KVTransferToBankCardHistoryListViewController());
}

void KVTransferToBankCardHistoryListViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferToBankCardHistoryListViewController>(
            kClassName, "", [] { return KVTransferToBankCardHistoryListViewController::create(); });
    });
}

std::string KVTransferToBankCardHistoryListViewController::sectionTitle(const std::string& monthKey)
{
    // A key too short to hold a year and a month is shown as it came.
    if (Text::length(monthKey) < 7)
        return monthKey;
    return Text::substring(monthKey, { 0, 4 }) + "年" + Text::substring(monthKey, { 5, 2 }) + "月";
}

std::string KVTransferToBankCardHistoryListViewController::cardText(
    const std::string& bankName, const std::string& cardNumber)
{
    const std::string bank = support::isMissing(bankName) ? std::string() : bankName;
    const std::string card = support::isMissing(cardNumber) ? std::string() : cardNumber;
    const long units = Text::length(card);
    const std::string tail = units >= 5 ? Text::substringFrom(card, units - 4) : card;
    return (bank.empty() ? std::string() : ValueStringUnit::formatString(bank, 15)) + "  尾号" + tail;
}

void KVTransferToBankCardHistoryListViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("转账记录");
    view()->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    list_ = &KVTransferHistoryOrderListDTO::shareInstance();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;

    auto head = ui::View::create({ { 0, 64 }, { W, 65 } });
    head->setBackgroundColor(gfx::Color::whiteColor());
    auto icon = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    icon->setFrame({ 14, 12.5, 40, 40 });
    const auto& card = list_->historyDTO;
    if (card && !support::isMissing(card->bankIconUrl))
        icon->setImageURL(card->bankIconUrl);
    head->addSubview(icon);
    holderLabel_ = ui::Label::create({ { icon->frame().maxX() + 14, 9 }, { W - 78, 21 } });
    holderLabel_->setFont(gfx::Font::systemFontOfSize(16));
    holderLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    holderLabel_->setText(card ? card->cardHoldName : std::string());
    head->addSubview(holderLabel_);
    cardLabel_ = ui::Label::create(
        { { holderLabel_->frame().origin.x, holderLabel_->frame().maxY() + 5 }, { W - 78, 21 } });
    cardLabel_->setFont(gfx::Font::systemFontOfSize(13));
    cardLabel_->setTextColor(gfx::Color::colorWithWhite(0.6));
    cardLabel_->setText(
        cardText(card ? card->bankName : std::string(), card ? card->cardNumberStr : std::string()));
    head->addSubview(cardLabel_);
    view()->addSubview(head);

    auto page = std::static_pointer_cast<KVTransferToBankCardHistoryListViewController>(sharedController());
    myTableView_ = ui::TableView::create({ { 0, 129 }, { W, screen.height - 129 } });
    myTableView_->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    myTableView_->setDataSource(page);
    myTableView_->setDelegate(page);
    view()->addSubview(myTableView_);

    auto controls = TransferRecordList::attachRefreshControls(myTableView_, page);
    header_ = std::move(controls.header);
    footer_ = std::move(controls.footer);
    isNeedRefresh_ = true;
}

void KVTransferToBankCardHistoryListViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (!isNeedRefresh_)
        return;
    currentPage_ = 1;
    isNeedRefresh_ = false;
    getTransferQueryOrder();
}

void KVTransferToBankCardHistoryListViewController::refreshData()
{
    currentPage_ = 1;
    getTransferQueryOrder();
}

void KVTransferToBankCardHistoryListViewController::getTransferQueryOrder()
{
    request(false);
}

void KVTransferToBankCardHistoryListViewController::loadMoreData()
{
    footer_->stateLabel()->setHidden(false);
    request(true);
}

void KVTransferToBankCardHistoryListViewController::request(bool more)
{
    displayImageGifOverFlowView(sharedController());
    const unsigned long generation = ++generation_;
    const long page = currentPage_;
    std::weak_ptr<KVTransferToBankCardHistoryListViewController> weak
        = std::static_pointer_cast<KVTransferToBankCardHistoryListViewController>(sharedController());
    const auto& card = list_->historyDTO;
    KVTransferToBankCardHistoryListService::queryBankCardOrderList(
        card ? card->cardNumberStr : std::string(), "", page, "",
        [weak, generation, more](const Value& reply) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            if (more) {
                s->footer_->stateLabel()->setHidden(true);
                s->footer_->endRefreshing();
            } else {
                s->header_->endRefreshing();
            }
            // A later load replaced this one: its rows would be stale or counted twice.
            if (generation != s->generation_)
                return;
            s->queryOrderListRequestSueccessDeal(reply);
        },
        [weak, generation, more](const std::string&, const std::string& message) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            if (more) {
                s->footer_->endRefreshing();
                s->footer_->stateLabel()->setHidden(true);
            } else {
                s->header_->endRefreshing();
            }
            if (generation != s->generation_)
                return;
            presentSheet(s->sharedController(), message);
            s->myTableView_->reloadData();
        });
}

void KVTransferToBankCardHistoryListViewController::queryOrderListRequestSueccessDeal(const Value& reply)
{
    if (currentPage_ == 1)
        list_->resetInfoArr();
    list_->encodeFromDictionary(reply);
    if (!list_->historyOrderInfoArr.empty()) {
        if (noOrderView_)
            noOrderView_->removeFromSuperview();
        const bool morePages
            = KVTransferToBankCardHistoryListService::kPageSize * currentPage_ < list_->totalCount;
        TransferRecordList::endPage(*footer_, *myTableView_, morePages, [this] { return tableFooterView(); });
        if (morePages)
            ++currentPage_;
    } else {
        noOrderView()->setFrame(myTableView_->frame());
        view()->addSubview(noOrderView());
    }
    myTableView_->reloadData();
}

std::shared_ptr<ui::View> KVTransferToBankCardHistoryListViewController::shownTableFooterView() const
{
    return myTableView_ ? myTableView_->tableFooterView() : nullptr;
}

bool KVTransferToBankCardHistoryListViewController::isNoOrderViewShown() const
{
    return noOrderView_ && noOrderView_->superview();
}

const std::shared_ptr<ui::View>& KVTransferToBankCardHistoryListViewController::noOrderView()
{
    if (!noOrderView_) {
        noOrderView_ = ui::View::create(myTableView_->frame());
        noOrderView_->setBackgroundColor(gfx::Color::whiteColor());
        auto image = gfx::Image::imageNamed("empty_order");
        auto picture = ui::ImageView::create(image);
        const auto size = image ? image->size() : gfx::Size { 0, 0 };
        picture->setFrame({ { (noOrderView_->frame().size.width - size.width) / 2, 100 }, size });
        noOrderView_->addSubview(picture);
    }
    return noOrderView_;
}

const std::shared_ptr<ui::View>& KVTransferToBankCardHistoryListViewController::tableFooterView()
{
    if (!tableFooterView_) {
        const double W = ui::Screen::mainScreen().bounds().size.width;
        tableFooterView_ = ui::View::create({ { 0, 0 }, { W, 50 } });
        tableFooterView_->setBackgroundColor(gfx::Color::clearColor());
        auto label = ui::Label::create({ { 5, 5 }, { W - 10, 20 } });
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextColor(gfx::Color::fromHex(0xCCCCCC));
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setText("更多记录请使用电脑访问" + KVTransferSettings::webSiteAddress() + "查询");
        tableFooterView_->addSubview(label);
    }
    return tableFooterView_;
}

long KVTransferToBankCardHistoryListViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return list_ ? static_cast<long>(list_->historyOrderInfoArr.size()) : 0;
}

long KVTransferToBankCardHistoryListViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    const auto* group = list_ ? list_->getDataWithIndex(section) : nullptr;
    return group ? static_cast<long>(group->second.size()) : 0;
}

std::shared_ptr<ui::View> KVTransferToBankCardHistoryListViewController::viewForHeaderInSection(
    ui::TableView&, long section)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { W, 25 } });
    header->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    auto label = ui::Label::create({ { 15, 2.5 }, { 90, 20 } });
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color::fromHex(0x666666));
    label->setBackgroundColor(gfx::Color::clearColor());
    const auto* group = list_->getDataWithIndex(section);
    label->setText(group ? sectionTitle(group->first) : std::string());
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> KVTransferToBankCardHistoryListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<KVTransferToBankCardHistoryListCell>(
        tableView.dequeueReusableCellWithIdentifier(KVTransferToBankCardHistoryListCell::kIdentifier));
    if (!cell)
        cell = KVTransferToBankCardHistoryListCell::create();
    const auto& order
        = *list_->getDataWithIndex(indexPath.section)->second[static_cast<std::size_t>(indexPath.row)];
    cell->timeLabel()->setText(order.createTime);
    // Set every time, so a reused row never keeps another order's amount.
    cell->acountLabel()->setText(support::isMissing(order.payAmount)
            ? std::string()
            : "- " + ValueStringUnit::amountAddDouhao(order.payAmount));
    cell->nameAndConmentLabel()->setText(std::string("转账到银行卡"));
    cell->statusLabel()->setText(order.payStatusName);
    cell->statusLabel()->setTextColor(order.payStatusCode == "00"
            ? gfx::Color::colorWithRed(1.0, 90 / 255.0, 0)
            : gfx::Color::colorWithWhite(0.6));
    return cell;
}

void KVTransferToBankCardHistoryListViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* group = list_->getDataWithIndex(indexPath.section);
    if (!group || indexPath.row >= static_cast<long>(group->second.size()) || !navigationController())
        return;
    const auto& order = *group->second[static_cast<std::size_t>(indexPath.row)];
    KVBillDetailPage::Order bill;
    bill.billMode = 3;
    bill.orderNo = order.orderNo;
    bill.orderId = order.orderId;
    bill.outOrderNo = order.outOrderNo;
    bill.iconTypeCode = "4";
    if (auto detail = KVBillDetailPage::make(bill))
        navigationController()->pushViewController(detail, true);
}
