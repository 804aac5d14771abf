#include "Src/Transfer/Records/TransferToPluMoraBillViewController.h"

#include "KVCommonLibs/KVBase/View/KVCommonfreshHeader.h"
#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVBillDetailPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/KVTransferSettings.h"
#include "Src/Transfer/Records/TransferRecordList.h"
#include "Src/Transfer/View/TransferToPluMoraTableViewCell.h"

#include <mutex>

using namespace platform;

// One load's delegate for both queries. The page holds only the latest; the services hold it weakly,
// so the answers of a replaced load find no delegate and change nothing.
class TransferToPluMoraBillViewController::LoadRelay : public KVTransferHistoryOrderCountDelegate,
                                                       public KVTransferOrderListServiceDelegate {
public:
    LoadRelay(std::weak_ptr<TransferToPluMoraBillViewController> page, long generation)
        : page_(std::move(page))
        , generation_(generation)
    {
    }
    void transferQueryOrderCountCompletionWithRequest(
        bool result, const std::optional<std::string>& message) override
    {
        if (auto page = page_.lock())
            page->countAnswered(generation_, result, message);
    }
    void transferQueryOrderCompletionWithRequest(
        bool result, const std::optional<std::string>& message) override
    {
        if (auto page = page_.lock())
            page->pageAnswered(generation_, result, message);
    }

private:
    std::weak_ptr<TransferToPluMoraBillViewController> page_;
    long generation_;
};

std::shared_ptr<TransferToPluMoraBillViewController> TransferToPluMoraBillViewController::create()
{
    registerClass();
    return std::shared_ptr<TransferToPluMoraBillViewController>(new TransferToPluMoraBillViewController());
}

void TransferToPluMoraBillViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TransferToPluMoraBillViewController>(
            kClassName, "", [] { return TransferToPluMoraBillViewController::create(); });
    });
}

std::shared_ptr<TransferToPluMoraBillViewController> TransferToPluMoraBillViewController::self()
{
    return std::static_pointer_cast<TransferToPluMoraBillViewController>(sharedController());
}

std::string TransferToPluMoraBillViewController::sectionTitle(const std::string& monthAndYear)
{
    // Never past the key's end: a key shorter than "yyyyMM" is shown as sent.
    if (Text::length(monthAndYear) < 6)
        return monthAndYear;
    return Text::substring(monthAndYear, { 0, 4 }) + "年" + Text::substring(monthAndYear, { 4, 2 }) + "月";
}

void TransferToPluMoraBillViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(KVTransferRequestSupport::isMissing(userName_) ? std::string("--") : userName_);
    view()->setBackgroundColor(gfx::Color::fromHex(0xEEEEEE));
    isNeedRefresh_ = true;
    list_ = &KVTransferAccountListManagerDTO::shareInstance();
    list_->resetInfoArr();
    list_->resetOrderInfoInfoArr();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto page = self();
    table_ = ui::TableView::create({ { 0, 64 }, { screen.width, screen.height - 64 } });
    table_->setBackgroundColor(gfx::Color::clearColor());
    table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table_->setDataSource(page);
    table_->setDelegate(page);
    view()->addSubview(table_);

    auto controls = TransferRecordList::attachRefreshControls(table_, page);
    header_ = std::move(controls.header);
    footer_ = std::move(controls.footer);
}

void TransferToPluMoraBillViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (!isNeedRefresh_)
        return;
    currentPage_ = 1;
    isNeedRefresh_ = false;
    getTransferCountQueryOrder();
}

void TransferToPluMoraBillViewController::refreshData()
{
    currentPage_ = 1;
    getTransferCountQueryOrder();
}

void TransferToPluMoraBillViewController::loadMoreData()
{
    footer_->stateLabel()->setHidden(false);
    getTransferCountQueryOrder();
}

void TransferToPluMoraBillViewController::getTransferCountQueryOrder()
{
    displayImageGifOverFlowView(sharedController());
    relay_ = std::make_shared<LoadRelay>(self(), ++generation_);
    countService_.delegate = relay_;
    listService_.delegate = relay_;
    countService_.transferHistoryOrderCountQueryRequest(contactAccountNo_);
}

void TransferToPluMoraBillViewController::getTransferQueryOrder()
{
    listService_.transferQueryAccountOrderRequest(contactAccountNo_, currentPage_);
}

void TransferToPluMoraBillViewController::endIndicators()
{
    removeImageGifOverFlowView(sharedController());
    footer_->stateLabel()->setHidden(true);
    footer_->endRefreshing();
    header_->endRefreshing();
}

void TransferToPluMoraBillViewController::countAnswered(
    long generation, bool result, const std::optional<std::string>& message)
{
    if (generation != generation_)
        return;
    if (result) {
        getTransferQueryOrder();
        return;
    }
    endIndicators();
    if (list_->historyAccountOrderInfoArr.empty())
        table_->setTableFooterView(tableFooterView());
    table_->reloadData();
    const std::string text = message.value_or("");
    presentSheet(sharedController(),
        KVTransferRequestSupport::isMissing(text) ? std::string("抱歉，服务器忙，请稍后重试。") : text);
}

void TransferToPluMoraBillViewController::pageAnswered(
    long generation, bool result, const std::optional<std::string>& message)
{
    if (generation != generation_)
        return;
    if (!result) {
        endIndicators();
        table_->reloadData();
        const std::string text = message.value_or("");
        presentSheet(sharedController(),
            KVTransferRequestSupport::isMissing(text) ? std::string("抱歉，服务器忙，请稍后重试。") : text);
        return;
    }
    endIndicators();
    if (!list_->historyAccountOrderInfoArr.empty()) {
        const bool morePages = currentPage_ * kPageSize < list_->totalCount;
        TransferRecordList::endPage(*footer_, *table_, morePages, [this] { return tableFooterView(); });
        if (morePages)
            ++currentPage_;
    } else {
        // Nothing with this payee: the page still says where older records are found.
        table_->setTableFooterView(tableFooterView());
    }
    table_->reloadData();
}

std::shared_ptr<ui::View> TransferToPluMoraBillViewController::shownTableFooterView() const
{
    return table_ ? table_->tableFooterView() : nullptr;
}

const std::shared_ptr<ui::View>& TransferToPluMoraBillViewController::tableFooterView()
{
    if (!tableFooterView_) {
        const double W = ui::Screen::mainScreen().bounds().size.width;
        tableFooterView_ = ui::View::create({ { 0, 0 }, { W, 50 } });
        tableFooterView_->setBackgroundColor(gfx::Color::clearColor());
        auto label = ui::Label::create({ { 5, 5 }, { W - 10, 20 } });
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextColor(gfx::Color::fromHex(0xCCCCCC));
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setText("更多记录请使用电脑访问" + KVTransferSettings::webSiteAddress() + "查询");
        tableFooterView_->addSubview(label);
    }
    return tableFooterView_;
}

long TransferToPluMoraBillViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return list_ ? static_cast<long>(list_->historyAccountOrderInfoArr.size()) : 0;
}

long TransferToPluMoraBillViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    auto month = list_ ? list_->getDataWithIndex(static_cast<int>(section)) : nullptr;
    return month ? static_cast<long>(month->amountListDTOArr.size()) : 0;
}

std::shared_ptr<ui::View> TransferToPluMoraBillViewController::viewForHeaderInSection(
    ui::TableView&, long section)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { W, 25 } });
    header->setBackgroundColor(gfx::Color::fromHex(0xEEEEEE));
    auto label = ui::Label::create({ { 13, 0 }, { W - 30, 25 } });
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color::fromHex(0x666666));
    label->setTextAlignment(gfx::TextAlignment::Left);
    auto month = list_->getDataWithIndex(static_cast<int>(section));
    label->setText(month ? sectionTitle(month->monthAndYearString) : std::string());
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::TableViewCell> TransferToPluMoraBillViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TransferToPluMoraTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(TransferToPluMoraTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = TransferToPluMoraTableViewCell::create();
    auto month = list_->getDataWithIndex(static_cast<int>(indexPath.section));
    const auto& orders = month->amountListDTOArr;
    cell->setCell(
        indexPath, *orders[static_cast<std::size_t>(indexPath.row)], static_cast<long>(orders.size()));
    return cell;
}

void TransferToPluMoraBillViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto month = list_->getDataWithIndex(static_cast<int>(indexPath.section));
    if (!month || indexPath.row >= static_cast<long>(month->amountListDTOArr.size())
        || !navigationController())
        return;
    const auto& order = *month->amountListDTOArr[static_cast<std::size_t>(indexPath.row)];
    KVBillDetailPage::Order bill;
    bill.billMode = 5;
    bill.orderNo = order.orderNo;
    bill.payerUserNo = order.payerUserNo;
    bill.iconTypeCode = "6";
    if (auto detail = KVBillDetailPage::make(bill))
        navigationController()->pushViewController(detail, true);
}
