#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferOwnCards.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/Model/TransferAccountsService.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferBankInfoCell.h"

#include <algorithm>
#include <mutex>

using namespace platform;

namespace {

std::string rbcShown(const std::string& text)
{
    return KVTransferRequestSupport::isMissing(text) ? std::string() : text;
}

} // namespace

// Forwards one load's answer with the load's generation; a relay replaced by a newer load still
// answers, and the page then only ends the overlay of that load.
class KVTransferReceiveBankCardViewController::HistoryRelay
    : public KVTransferCardHistoryDelegate,
      public std::enable_shared_from_this<KVTransferReceiveBankCardViewController::HistoryRelay> {
public:
    HistoryRelay(std::weak_ptr<KVTransferReceiveBankCardViewController> page, long generation)
        : page_(std::move(page))
        , generation_(generation)
    {
    }
    void fetchTransferHistoryWithResult(bool result, int totalCount,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode) override
    {
        auto page = page_.lock();
        if (!page)
            return;
        // This relay may go with the call below: keep it until the answer was handled.
        auto keep = shared_from_this();
        page->dropRelay(generation_);
        page->historyAnswered(generation_, result, totalCount, dataArr, errorCode);
    }
    long generation() const { return generation_; }

private:
    std::weak_ptr<KVTransferReceiveBankCardViewController> page_;
    long generation_;
};

std::shared_ptr<KVTransferReceiveBankCardViewController> KVTransferReceiveBankCardViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferReceiveBankCardViewController>(
        new KVTransferReceiveBankCardViewController());
}

void KVTransferReceiveBankCardViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferReceiveBankCardViewController>(
            kClassName, "", [] { return KVTransferReceiveBankCardViewController::create(); });
    });
}

std::string KVTransferReceiveBankCardViewController::bankIconURLOfAbbreviation(
    const std::string& abbreviation)
{
    const auto& address = KVTransferOwnCards::bankIconAddress();
    return address ? address(abbreviation, kIconPixel) : std::string();
}

std::string KVTransferReceiveBankCardViewController::rowTitle(const std::string& bankName)
{
    return ValueStringUnit::formatString(rbcShown(bankName), 14);
}

std::string KVTransferReceiveBankCardViewController::rowDetail(
    const std::string& cardNumber, const std::string& holderName)
{
    const std::string number = rbcShown(cardNumber);
    const long length = Text::length(number);
    const std::string tail = length < 5 ? number : Text::substringFrom(number, length - 4);
    return "尾号" + tail + "  " + rbcShown(holderName);
}

KVTransferReceiveBankCardViewController::KVTransferReceiveBankCardViewController()
{
    setTitle("收款银行卡");
}

std::shared_ptr<KVTransferReceiveBankCardViewController> KVTransferReceiveBankCardViewController::self()
{
    return std::static_pointer_cast<KVTransferReceiveBankCardViewController>(sharedController());
}

const std::vector<std::shared_ptr<KVTransferHistoryDTO>>&
KVTransferReceiveBankCardViewController::dataSource() const
{
    return segmentIndex_ == 0 ? historyCardArr_ : myCardArr_;
}

void KVTransferReceiveBankCardViewController::viewDidLoad()
{
    KVCustomRefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    isMyBankCardOk_ = false;
    isHistoryReceiveCardOk_ = false;
    segmentIndex_ = 0;
    setupView();
    getHistoryBankCardInfo();
}

void KVTransferReceiveBankCardViewController::setupView()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    segmentView_ = KVSegmentView::initWithTitles({ "历史收款银行卡", "我的银行卡" });
    segmentView_->setFrame({ { 5, 79 }, { screen.width - 10, 35 } });
    segmentView_->setDelegate(self());
    view()->addSubview(segmentView_);
    auto table = ui::TableView::create({ { 0, 129 }, { screen.width, screen.height - 144 } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setDelegate(self());
    table->setDataSource(self());
    setMyTableView(table);
    view()->addSubview(table);
}

void KVTransferReceiveBankCardViewController::getHistoryBankCardInfo()
{
    displayImageGifOverFlowView(sharedController());
    ++historyGeneration_;
    ++pendingLoads_;
    auto relay = std::make_shared<HistoryRelay>(self(), historyGeneration_);
    historyRelays_.push_back(relay);
    transferHistoryService_.delegate = relay;
    transferHistoryService_.fetchTransferHistoryRequest(currentPage());
}

void KVTransferReceiveBankCardViewController::getMyBankCardInfo()
{
    if (myCardsLoading_)
        return;
    const auto& ownCardsQuery = KVTransferOwnCards::query();
    if (!ownCardsQuery) {
        presentSheet(sharedController(), kListFailure);
        return;
    }
    myCardsLoading_ = true;
    displayImageGifOverFlowView(sharedController());
    ownCardsQuery(self());
}

void KVTransferReceiveBankCardViewController::segmentView(KVSegmentView&, long index)
{
    if (index == 0) {
        segmentIndex_ = 0;
        if (!isHistoryReceiveCardOk_) {
            setCurrentPage(1);
            getHistoryBankCardInfo();
        }
    } else {
        if (!isMyBankCardOk_)
            getMyBankCardInfo();
        segmentIndex_ = 1;
    }
    myTableView()->reloadData();
}

void KVTransferReceiveBankCardViewController::fetchTransferHistoryWithResult(bool result, int totalCount,
    const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
    const std::optional<std::string>& errorCode)
{
    // Called without a relay: the answer of the latest load.
    ++pendingLoads_;
    historyAnswered(historyGeneration_, result, totalCount, dataArr, errorCode);
}

void KVTransferReceiveBankCardViewController::dropRelay(long generation)
{
    std::erase_if(
        historyRelays_, [generation](const auto& relay) { return relay->generation() == generation; });
}

void KVTransferReceiveBankCardViewController::loadFinished()
{
    if (pendingLoads_ > 0)
        --pendingLoads_;
    if (pendingLoads_ > 0 || myCardsLoading_)
        return;
    removeImageGifOverFlowView(sharedController());
    if (isLoading()) {
        refreshDataComplete();
        loadMoreDataComplete();
    }
}

void KVTransferReceiveBankCardViewController::historyAnswered(long generation, bool result, int totalCount,
    const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
    const std::optional<std::string>& errorCode)
{
    loadFinished();
    if (generation != historyGeneration_)
        return;
    if (!result) {
        if (currentPage() == 1)
            isHistoryReceiveCardOk_ = false;
        presentSheet(sharedController(), errorCode.value_or(kListFailure));
        return;
    }
    isHistoryReceiveCardOk_ = true;
    if (totalCount == 0)
        return;
    if (currentPage() == 1)
        historyCardArr_.clear();
    for (const auto& card : dataArr.value_or(std::vector<std::shared_ptr<KVTransferHistoryDTO>>()))
        if (card)
            historyCardArr_.push_back(card);
    setTotalCount(totalCount);
    if (currentPage() * 10 < totalCount)
        setCurrentPage(currentPage() + 1);
    else
        setIsLastPage(true);
    myTableView()->reloadData();
}

void KVTransferReceiveBankCardViewController::quickPayBankCardQueryWithResult(bool result,
    const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
    const std::optional<std::string>& errorCode)
{
    myCardsLoading_ = false;
    ++pendingLoads_;
    loadFinished();
    if (!result) {
        presentSheet(sharedController(), errorCode.value_or(kListFailure));
        return;
    }
    isMyBankCardOk_ = true;
    myCardArr_.clear();
    for (const auto& card : dataArr.value_or(std::vector<std::shared_ptr<KVTransferHistoryDTO>>()))
        if (card)
            myCardArr_.push_back(card);
    myTableView()->reloadData();
}

void KVTransferReceiveBankCardViewController::refreshData()
{
    // Pulling down reloads nothing here.
    refreshDataComplete();
}

void KVTransferReceiveBankCardViewController::loadMoreData()
{
    if (segmentIndex_ != 0 || isLoading())
        return;
    KVCustomRefreshTableViewController::loadMoreData();
    getHistoryBankCardInfo();
}

long KVTransferReceiveBankCardViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(dataSource().size());
}

std::shared_ptr<ui::TableViewCell> KVTransferReceiveBankCardViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = KVTransferBankInfoCell::create(kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    const auto& cards = dataSource();
    const auto& card = *cards[static_cast<std::size_t>(indexPath.row)];
    cell->titleLabel()->setText(rowTitle(card.bankName));
    cell->detailTitleLabel()->setText(rowDetail(card.cardNumberStr, card.cardHoldName));
    const std::string icon
        = segmentIndex_ == 1 ? bankIconURLOfAbbreviation(card.bankIconUrl) : rbcShown(card.bankIconUrl);
    if (auto logo = cell->remoteLogoImageView())
        logo->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    cell->setLineInset(indexPath.row + 1 == static_cast<long>(cards.size()) ? 0 : 14);
    cell->setAccessibilityIdentifier("transfer.receiveCard." + std::to_string(indexPath.row));
    return cell;
}

void KVTransferReceiveBankCardViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    pickCard(indexPath.row);
}

void KVTransferReceiveBankCardViewController::pickCard(long row)
{
    const auto& cards = dataSource();
    if (row < 0 || row >= static_cast<long>(cards.size()))
        return;
    const auto card = cards[static_cast<std::size_t>(row)];
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.cardNumberStr = card->cardNumberStr;
    form.bankName = card->bankName;
    form.userName = card->cardHoldName;
    form.bankCode = card->bankCode;
    form.prdId = card->prdId;
    // An own card carries the bank's abbreviation where a history card carries the icon's address.
    form.bankIconUrl = segmentIndex_ == 1 ? bankIconURLOfAbbreviation(card->bankIconUrl) : card->bankIconUrl;
    form.canSelectBank = true;
    auto keep = sharedController();
    sendObject();
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void KVTransferReceiveBankCardViewController::sendObject()
{
    if (block_) {
        auto block = block_;
        block();
    }
}

void KVTransferReceiveBankCardViewController::commitEditingStyle(
    ui::TableView& tableView, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath)
{
    if (style != ui::TableViewCellEditingStyle::Delete || segmentIndex_ != 0)
        return;
    tableView.setEditing(false, true);
    askRemoval(indexPath.row);
}

void KVTransferReceiveBankCardViewController::askRemoval(long row)
{
    if (segmentIndex_ != 0 || row < 0 || row >= static_cast<long>(historyCardArr_.size()))
        return;
    // The record itself, not its row: the list may change before the answer.
    std::weak_ptr<KVTransferHistoryDTO> record = historyCardArr_[static_cast<std::size_t>(row)];
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, std::string(kRemoveQuestion), nullptr, {}, std::string("否"), std::string("是"));
    std::weak_ptr<KVTransferReceiveBankCardViewController> weak = self();
    alert->setConfirmBlock([weak, record] {
        auto page = weak.lock();
        auto card = record.lock();
        if (page && card)
            page->removeCard(card);
    });
    alert->show();
}

void KVTransferReceiveBankCardViewController::removeCard(const std::shared_ptr<KVTransferHistoryDTO>& record)
{
    auto found = std::find(historyCardArr_.begin(), historyCardArr_.end(), record);
    if (found == historyCardArr_.end())
        return;
    historyCardArr_.erase(found);
    myTableView()->reloadData();
    std::weak_ptr<KVTransferReceiveBankCardViewController> weak = self();
    TransferAccountsService::requestTransferBankCardDeleteCardNo(
        record->cardNumberStr, [] {},
        [weak](const std::string&, const std::string& message) {
            // The card is still on the server's list: say so and show the list as it is.
            auto page = weak.lock();
            if (!page)
                return;
            presentSheet(page->sharedController(), message.empty() ? std::string(kListFailure) : message);
            page->setCurrentPage(1);
            page->setIsLastPage(false);
            page->getHistoryBankCardInfo();
        });
}
