#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

#include <mutex>

using namespace platform;

namespace {

KVTransferReceiveBankCardViewController::OwnCardsQuery& ownCardsQuery()
{
    static KVTransferReceiveBankCardViewController::OwnCardsQuery query;
    return query;
}

// "**** 0123" style tail of a card number.
std::string cardTail(const std::string& number)
{
    const long length = Text::length(number);
    return "尾号" + (length <= 4 ? number : Text::substringFrom(number, length - 4));
}

} // namespace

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

void KVTransferReceiveBankCardViewController::setOwnCardsQuery(OwnCardsQuery query)
{
    ownCardsQuery() = std::move(query);
}

std::string KVTransferReceiveBankCardViewController::bankIconURLOfAbbreviation(
    const std::string& abbreviation)
{
    const bool nullLike = abbreviation == "null" || abbreviation == "(null)";
    return RealNameSettings::staticResourceBaseURL() + "/image/SDKClientBankIcon/80px/"
        + (nullLike ? std::string() : abbreviation) + ".png";
}

KVTransferReceiveBankCardViewController::KVTransferReceiveBankCardViewController()
{
    setTitle("收款银行卡");
}

void KVTransferReceiveBankCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xEDEDED));
    auto table = tableView();
    const auto bounds = view()->bounds();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(table);
    auto note = ui::Label::create({ { 0, 64 + 40 }, { bounds.size.width, 20 } });
    note->setText(kEmptyNote);
    note->setTextColor(gfx::Color::fromHex(0x909090));
    note->setTextAlignment(gfx::TextAlignment::Center);
    note->setHidden(true);
    emptyNote_ = note;
    view()->addSubview(note);

    auto self = std::static_pointer_cast<KVTransferReceiveBankCardViewController>(sharedController());
    displayImageGifOverFlowView(sharedController());
    pendingAnswers_ = ownCardsQuery() ? 2 : 1;
    historyService_.delegate = self;
    historyService_.fetchTransferHistoryRequest();
    if (ownCardsQuery())
        ownCardsQuery()(self);
}

void KVTransferReceiveBankCardViewController::fetchTransferHistoryWithResult(
    bool result, const std::optional<KVTransferRecentList>& list, const std::optional<std::string>& message)
{
    recentCards_.clear();
    if (result && list)
        for (const auto& entry : *list)
            if (entry && entry->isToCard && entry->cardHistoryDTO)
                recentCards_.push_back(entry->cardHistoryDTO);
    answerArrived(result ? std::nullopt : message);
}

void KVTransferReceiveBankCardViewController::quickPayBankCardQueryWithResult(bool result,
    const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
    const std::optional<std::string>& errorCode)
{
    ownCards_.clear();
    if (result && dataArr)
        for (const auto& card : *dataArr) {
            if (!card)
                continue;
            // The contract carries the bank's abbreviation where an icon address would be.
            auto own = std::make_shared<KVTransferHistoryDTO>(*card);
            own->bankIconUrl = bankIconURLOfAbbreviation(card->bankIconUrl);
            ownCards_.push_back(own);
        }
    answerArrived(result ? std::nullopt : errorCode);
}

void KVTransferReceiveBankCardViewController::answerArrived(const std::optional<std::string>& failure)
{
    if (pendingAnswers_ > 0 && --pendingAnswers_ == 0)
        removeImageGifOverFlowView(sharedController());
    if (failure && !failure->empty())
        presentSheet(sharedController(), *failure);
    refresh();
}

void KVTransferReceiveBankCardViewController::refresh()
{
    if (emptyNote_)
        emptyNote_->setHidden(pendingAnswers_ > 0 || !recentCards_.empty() || !ownCards_.empty());
    if (auto table = tableView())
        table->reloadData();
}

const std::vector<std::shared_ptr<KVTransferHistoryDTO>>& KVTransferReceiveBankCardViewController::cardsOf(
    long section) const
{
    return section == 0 ? recentCards_ : ownCards_;
}

long KVTransferReceiveBankCardViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return static_cast<long>(cardsOf(section).size());
}

std::optional<std::string> KVTransferReceiveBankCardViewController::titleForHeaderInSection(
    ui::TableView&, long section)
{
    if (cardsOf(section).empty())
        return std::nullopt;
    return section == 0 ? std::string("最近转账") : std::string("我的银行卡");
}

std::optional<double> KVTransferReceiveBankCardViewController::heightForHeaderInSection(
    ui::TableView&, long section)
{
    return cardsOf(section).empty() ? 0.0 : 30.0;
}

std::shared_ptr<ui::TableViewCell> KVTransferReceiveBankCardViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    static const char* const kIdentifier = "KVTransferReceiveBankCardCell";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kIdentifier);
    std::shared_ptr<EGOImageView> icon;
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, kIdentifier);
        icon = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        icon->setFrame({ 15, 15, 30, 30 });
        icon->setTag(1);
        cell->contentView()->addSubview(icon);
        cell->textLabel()->setFont(gfx::Font::systemFontOfSize(15));
        cell->detailTextLabel()->setFont(gfx::Font::systemFontOfSize(12));
        cell->detailTextLabel()->setTextColor(gfx::Color::fromHex(0x909090));
        cell->setIndentationLevel(5);
    } else {
        icon = std::dynamic_pointer_cast<EGOImageView>(cell->contentView()->viewWithTag(1));
    }
    const auto& card = cardsOf(indexPath.section)[static_cast<std::size_t>(indexPath.row)];
    if (icon)
        icon->setImageURL(
            card->bankIconUrl.empty() ? std::nullopt : std::optional<std::string>(card->bankIconUrl));
    cell->textLabel()->setText(card->bankName + "  " + cardTail(card->cardNumberStr));
    cell->detailTextLabel()->setText(card->cardHoldName);
    return cell;
}

void KVTransferReceiveBankCardViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    pickCard(indexPath.section, indexPath.row);
}

void KVTransferReceiveBankCardViewController::pickCard(long section, long row)
{
    const auto& cards = cardsOf(section);
    if (row < 0 || row >= static_cast<long>(cards.size()))
        return;
    const auto& card = cards[static_cast<std::size_t>(row)];
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.cardNumberStr = card->cardNumberStr;
    form.bankName = card->bankName;
    form.userName = card->cardHoldName;
    form.bankCode = card->bankCode;
    form.prdId = card->prdId;
    form.bankIconUrl = card->bankIconUrl;
    form.canSelectBank = true;
    auto keep = sharedController();
    if (block_)
        block_();
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
