/*
 * Shows the user's bank cards as a table, hands the tapped card to the page that opened this one,
 * and leads on to adding a card or opening quick pay for one. Each appearance of the page asks the
 * service for the list; the answer comes back through the delegate method, which either fills
 * bindCardList_ and reloads the table or puts up an error view with a retry button. Rows, taps and
 * the quick pay buttons all address a card by its index in bindCardList_, so that list and the
 * table must change together. A cell draws one card and reports its button to the page through a
 * weak delegate.
 */
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/CardManagement/Module/CardManagementEntries.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

#include <mutex>

using namespace platform;

// Builds a cell in two steps, because build() calls shared_from_this(), which works only once a
// shared_ptr owns the object. Code that moves build() into the constructor would throw there.
std::shared_ptr<MyWithdrawCashCardCell> MyWithdrawCashCardCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    auto cell = std::shared_ptr<MyWithdrawCashCardCell>(
        new MyWithdrawCashCardCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->build();
    return cell;
}

MyWithdrawCashCardCell::MyWithdrawCashCardCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

// Creates the subviews once per cell; the card's own texts and colours come later from
// setWithdrawDto(). The quick pay button goes onto the content view after backView_, so it lies
// above the white background. On a 375 point wide screen it spans x 275 to 364.
void MyWithdrawCashCardCell::build()
{
    const double w = ui::Screen::mainScreen().bounds().size.width;
    setBackgroundColor(gfx::Color::clearColor());
    backView_ = ui::ImageView::create({ { 0, 0 }, { w, 63 } });
    backView_->setBackgroundColor(gfx::Color::whiteColor());
    bankImageView_ = EGOImageViewEx::create({ { 14, 20 }, { 24, 24 } });
    bankImageView_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    backView_->addSubview(bankImageView_);
    bankName_ = ui::Label::create({ { 48, 12 }, { 150, 25 } });
    bankName_->setFont(gfx::Font::systemFontOfSize(16));
    backView_->addSubview(bankName_);
    cardTail_ = ui::Label::create({ { 48, 35 }, { 150, 20 } });
    cardTail_->setFont(gfx::Font::systemFontOfSize(13));
    backView_->addSubview(cardTail_);
    contentView()->addSubview(backView_);
    fastPayBtn_ = ui::Button::create({ { w - 100, 20 }, { 89, 25 } });
    fastPayBtn_->setTitle(std::string("开通快捷支付"));
    fastPayBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    fastPayBtn_->setTitleColor(gfx::Color::fromHex(0x1F86ED));
    fastPayBtn_->setBackgroundColor(gfx::Color::whiteColor());
    // The cell owns the button and the button keeps the action, so a strong capture would form a
    // cycle and the cell would never be freed.
    std::weak_ptr<MyWithdrawCashCardCell> weak
        = std::static_pointer_cast<MyWithdrawCashCardCell>(shared_from_this());
    fastPayBtn_->addAction(
        [weak](ui::Control& control) {
            auto cell = weak.lock();
            auto target = cell ? cell->drawCashDelegate.lock() : nullptr;
            // Both the cell and the page may be gone by the time of a tap, in which case nothing
            // happens. The cast holds because this action is attached to a ui::Button only.
            if (target)
                target->ClickBtnToOpenFastPayInDrawModule(static_cast<ui::Button&>(control));
        },
        ui::ControlEventTouchUpInside);
    contentView()->addSubview(fastPayBtn_);
}

void MyWithdrawCashCardCell::setWithdrawDto(const std::shared_ptr<WithdrawCashDTO>& card)
{
    // The comparison is by pointer, so a card object changed in place and set again is not
    // redrawn; a new object is needed to refresh the row.
    if (!card || card == withdrawDto_)
        return;
    withdrawDto_ = card;
    const std::string icon = WithdrawCashDTO::text(card->iconUrl);
    bankImageView_->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    bankName_->setText(WithdrawCashDTO::text(card->bankName));
    // Only type "2" reads as a credit card; any other value, an empty one included, reads as a
    // debit card. Type "1" with tail 1234 gives "储蓄卡  尾号 1234".
    cardTail_->setText(std::string(WithdrawCashDTO::text(card->cardType) == "2" ? "信用卡" : "储蓄卡")
        + "  尾号 " + card->cardTail());
    // The button shows only for a card that has no quickAuthId yet and whose supportQuickCard is
    // "1". A card with an id hides it even when quick pay is supported.
    fastPayBtn_->setHidden(!(WithdrawCashDTO::text(card->quickAuthId).empty()
        && WithdrawCashDTO::text(card->supportQuickCard) == "1"));
    // Both outcomes set every colour, since a reused cell still carries the look of the card it
    // showed before.
    const bool grey = WithdrawCashDTO::text(card->available) == "0";
    backView_->setBackgroundColor(grey ? gfx::Color::fromHex(0xFBFBFB) : gfx::Color::whiteColor());
    const auto greyText = gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0);
    bankName_->setTextColor(grey ? greyText : gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    cardTail_->setTextColor(
        grey ? greyText : gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
}

std::shared_ptr<MyWithdrawCashCardViewController> MyWithdrawCashCardViewController::create()
{
    registerClass();
    return std::shared_ptr<MyWithdrawCashCardViewController>(new MyWithdrawCashCardViewController());
}

std::shared_ptr<MyWithdrawCashCardViewController> MyWithdrawCashCardViewController::initWithdrawCashCardType(
    int kind)
{
    auto page = create();
    page->bankType_ = kind;
    return page;
}

void MyWithdrawCashCardViewController::registerClass()
{
    static std::once_flag once;
    // The registered factory calls create(), which calls registerClass() again. That is harmless
    // once this call has finished, but creating a page inside this lambda would re-enter the same
    // flag and could deadlock.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<MyWithdrawCashCardViewController>(
            kClassName, "", [] { return MyWithdrawCashCardViewController::create(); });
    });
}

MyWithdrawCashCardViewController::MyWithdrawCashCardViewController()
{
    setTitle("我的银行卡");
}

MyWithdrawCashCardViewController::~MyWithdrawCashCardViewController() = default;

void MyWithdrawCashCardViewController::sendObject(const std::shared_ptr<WithdrawCashDTO>& card)
{
    // The callback runs from a local copy, so it may replace or clear block_ without destroying
    // the function that is still executing. With no callback set, the choice is dropped silently.
    if (block_) {
        auto block = block_;
        block(card);
    }
}

void MyWithdrawCashCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto table = groupTableView();
    // The table starts 64 points down and leaves the bottom 45 for the add button. On a 667 point
    // high screen it covers 64 to 622, and the button takes 622 to 667.
    table->setFrame({ { 0, 64 }, { screen.width, screen.height - 45 - 64 } });
    table->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
}

void MyWithdrawCashCardViewController::viewDidAppear(bool animated)
{
    // Loading here rather than in viewDidLoad() also refreshes the list when the user comes back
    // from the pages pushed for adding a card or opening quick pay.
    CommonViewController::viewDidAppear(animated);
    beginGetQueryBindCardList();
}

void MyWithdrawCashCardViewController::beginGetQueryBindCardList()
{
    displayImageGifOverFlowView(sharedController());
    // The delegate is set before the request starts, so the answer has a receiver. It can't be set
    // in the constructor, where no shared pointer to the page exists yet.
    withdrawService_.delegate
        = std::static_pointer_cast<MyWithdrawCashCardViewController>(sharedController());
    withdrawService_.beginGetQueryBindCardListInfoRequest();
}

void MyWithdrawCashCardViewController::reloadButtonClick()
{
    beginGetQueryBindCardList();
}

void MyWithdrawCashCardViewController::getQueryBindCardListInfoWithRequest(
    bool ok, const std::optional<std::string>& message, const std::optional<WithdrawCardList>& list)
{
    // Takes down the overlay put up by beginGetQueryBindCardList() before the outcome is looked
    // at, so that success and failure both uncover the page.
    removeImageGifOverFlowView(sharedController());
    const auto screen = ui::Screen::mainScreen().bounds().size;
    std::weak_ptr<MyWithdrawCashCardViewController> weak
        = std::static_pointer_cast<MyWithdrawCashCardViewController>(sharedController());
    if (ok) {
        if (tempErrorView_) {
            tempErrorView_->removeFromSuperview();
            tempErrorView_.reset();
        }
        // Created on the first successful load and kept; without this check every reappearance of
        // the page would stack another button.
        if (!addButton_) {
            addButton_ = ui::Button::create({ { 0, screen.height - 45 }, { screen.width, 45 } });
            addButton_->setTitle(std::string("添加银行卡"));
            addButton_->setTitleColor(gfx::Color::colorWithRed(34 / 255.0, 143 / 255.0, 1.0));
            addButton_->setBackgroundColor(gfx::Color::whiteColor());
            addButton_->addAction(
                [weak](ui::Control&) {
                    if (auto s = weak.lock())
                        s->addBankCardAction();
                },
                ui::ControlEventTouchUpInside);
            view()->addSubview(addButton_);
        }
        // A success without a list counts as no cards. The reload must follow at once, because
        // visible rows and button tags still refer to positions in the previous list.
        bindCardList_ = list.value_or(WithdrawCardList());
        groupTableView()->reloadData();
        return;
    }
    // Repeated failures reuse the same full-screen view until a success removes it. The previous
    // bindCardList_ is left untouched underneath.
    if (!tempErrorView_) {
        tempErrorView_ = ui::View::create({ { 0, 0 }, screen });
        tempErrorView_->setBackgroundColor(gfx::Color::whiteColor());
        auto image = ui::ImageView::create({ { (screen.width - 123) / 2, 196 }, { 123, 138 } });
        image->setImage(gfx::Image::imageNamed("cm_getCardListError"));
        tempErrorView_->addSubview(image);
        auto label = ui::Label::create({ { 0, 354 }, { screen.width, 30 } });
        label->setText("请检查您的手机是否联网");
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTextColor(gfx::Color::colorWithWhite(0.4));
        tempErrorView_->addSubview(label);
        auto reload = ui::Button::create({ { (screen.width - 80) / 2, 400 }, { 80, 40 } });
        reload->setTitle(std::string("重新加载"));
        reload->setTitleColor(gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0));
        reload->addAction(
            [weak](ui::Control&) {
                if (auto s = weak.lock())
                    s->reloadButtonClick();
            },
            ui::ControlEventTouchUpInside);
        tempErrorView_->addSubview(reload);
        view()->addSubview(tempErrorView_);
    }
    // The back end's text is shown when there is a usable one; an absent or missing-valued message
    // falls back to the general busy text.
    presentSheet(sharedController(),
        message && !KVTransferRequestSupport::isMissing(*message) ? *message
                                                                  : WithdrawCashService::serverBusyText());
}

long MyWithdrawCashCardViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return static_cast<long>(bindCardList_.size());
}

std::shared_ptr<ui::TableViewCell> MyWithdrawCashCardViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The cast yields null both when there is no cell to reuse and when the cell is of another
    // type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<MyWithdrawCashCardCell>(
        tableView.dequeueReusableCellWithIdentifier("card"));
    if (!cell)
        cell = MyWithdrawCashCardCell::initWithStyle(ui::TableViewCellStyle::Default, "card");
    cell->drawCashDelegate = std::static_pointer_cast<MyWithdrawCashCardViewController>(sharedController());
    cell->setWithdrawDto(bindCardList_[static_cast<std::size_t>(indexPath.row)]);
    // The tag is how the button's tap finds its card: row 2 gets tag 2, which later reads
    // bindCardList_[2]. It must be set on every use, as a reused cell keeps the tag of its former
    // row.
    cell->fastPayBtn()->setTag(indexPath.row);
    return cell;
}

std::shared_ptr<ui::View> MyWithdrawCashCardViewController::viewForHeaderInSection(ui::TableView&, long)
{
    const double w = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { w, 38 } });
    header->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    auto label = ui::Label::create({ { 14, 14 }, { 150, 16 } });
    label->setText("到账银行卡");
    label->setFont(gfx::Font::systemFontOfSize(16));
    label->setTextColor(gfx::Color::fromHex(0x666666));
    header->addSubview(label);
    return header;
}

std::shared_ptr<ui::View> MyWithdrawCashCardViewController::viewForFooterInSection(ui::TableView&, long)
{
    const double w = ui::Screen::mainScreen().bounds().size.width;
    auto footer = ui::View::create({ { 0, 0 }, { w, 38 } });
    footer->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    auto label = ui::Label::create({ { 14, 10 }, { w - 50, 16 } });
    label->setText("友情提醒：即日起需开通快捷才能进行提现");
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::fromHex(0x909090));
    footer->addSubview(label);
    return footer;
}

void MyWithdrawCashCardViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Deselecting comes first so that the highlight also clears on taps that are refused below.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(bindCardList_.size()))
        return;
    auto card = bindCardList_[static_cast<std::size_t>(indexPath.row)];
    // Only "1" can be chosen; any other value, an empty one included, leaves the page open and
    // reports nothing.
    if (WithdrawCashDTO::text(card->available) != "1")
        return;
    // The card is delivered before the pop, so the receiver already has it when its page comes
    // back into view.
    sendObject(card);
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void MyWithdrawCashCardViewController::addBankCardAction()
{
    auto page = CardManagementEntries::addCardPage(
        std::string("withdraw"), CardManagementEntries::kAddWithdrawCardPageTitle);
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}

void MyWithdrawCashCardViewController::ClickBtnToOpenFastPayInDrawModule(ui::Button& button)
{
    // The tag is checked against the current list, which may have become shorter since the button
    // was tagged.
    if (button.tag() < 0 || button.tag() >= static_cast<long>(bindCardList_.size()))
        return;
    // Quick pay on a card the user already has.
    auto page
        = CardManagementEntries::quickPayOnWithdrawCardPage(bindCardList_[button.tag()], "银行卡-添加快捷卡");
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}
