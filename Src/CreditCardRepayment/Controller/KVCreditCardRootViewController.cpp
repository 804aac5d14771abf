/*
 * Lists saved cards in a table and leads on to repayment, adding a card, the records and help.
 * Each appearance shows an overlay and requests the list; the answer removes the overlay and
 * rebuilds bankArr_, the footer and the bar button. The table has one section per card, so the
 * section number, the button tag and the index into bankArr_ are the same number, and repayment()
 * relies on that. Views and callbacks reach the page through weak pointers, as the page owns most
 * of them.
 */
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPages.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/UIWebView/KVWebViewController.h"

using platform::gfx::Color;

namespace {

// The card table's top below the navigation bar, and how far a notice bar pushes it down.
constexpr double kCardTableTop = 64;
// A shown notice moves the table's top from 64 to 94; hiding it moves it back.
constexpr double kNoticeHeight = 30;
constexpr double kNoticeSeconds = 0.8;

} // namespace

std::shared_ptr<KVCreditCardRootViewController> KVCreditCardRootViewController::create()
{
    // Registers the feature's pages before the first one exists, so that later lookups by class
    // name can find them.
    registerClass();
    return std::shared_ptr<KVCreditCardRootViewController>(new KVCreditCardRootViewController());
}

void KVCreditCardRootViewController::registerClass()
{
    KVCreditCardPages::registerAll();
}

KVCreditCardRootViewController::KVCreditCardRootViewController()
{
    setTitle(kTitle);
}

KVMyCreditCardService& KVCreditCardRootViewController::myCreditCardListService()
{
    // Created at first use, and not in the constructor, because the delegate needs the shared
    // pointer that exists only once create() has wrapped the object. Later appearances reuse the
    // same service.
    if (!myCreditCardListService_) {
        myCreditCardListService_ = std::make_unique<KVMyCreditCardService>();
        myCreditCardListService_->delegate
            = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
    }
    return *myCreditCardListService_;
}

void KVCreditCardRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Below the navigation bar, which lies over the page's view.
    auto visible = visibleBoundsShowNav(true, false);
    visible.origin.y = kCardTableTop;
    bankListTableView_ = platform::ui::TableView::create(visible, platform::ui::TableViewStyle::Plain);
    // Lets the table follow size changes of the page's view, since its frame is computed only
    // once.
    bankListTableView_->setAutoresizingMask(
        platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
    bankListTableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    bankListTableView_->setShowsVerticalScrollIndicator(false);
    bankListTableView_->setBackgroundColor(Color::clearColor());
    auto self = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
    // The page is both the source of the rows and the receiver of taps. bankArr_ is still empty
    // here, so the table starts with no sections.
    bankListTableView_->setDataSource(self);
    bankListTableView_->setDelegate(self);
    view()->addSubview(bankListTableView_);
}

void KVCreditCardRootViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Shown before the request is sent, so that an answer finds an overlay to remove. viewDidLoad
    // has run by now, so the table exists when the result handler uses it.
    displayImageGifOverFlowView(sharedController());
    myCreditCardListService().repaymentMyCreditCardRequest();
}

void KVCreditCardRootViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
    std::weak_ptr<KVCreditCardRootViewController> weak
        = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
    // The first callback reports whether a notice is shown, the second that it has gone. Both move
    // the table to a fixed top and not by an offset, so repeated appearances do not add up.
    KVFunctionNotice::showFunctionNotice(
        sharedController(), kNoticeCode,
        [weak](bool shown) {
            if (auto self = weak.lock(); self && shown)
                self->moveCardTableTo(kCardTableTop + kNoticeHeight);
        },
        [weak] {
            if (auto self = weak.lock())
                self->moveCardTableTo(kCardTableTop);
        });
}

void KVCreditCardRootViewController::moveCardTableTo(double top)
{
    // The animation block holds the table weakly and does not need the page at all.
    std::weak_ptr<platform::ui::TableView> table = bankListTableView_;
    platform::ui::View::animateWithDuration(kNoticeSeconds, [table, top] {
        if (auto t = table.lock()) {
            auto frame = t->frame();
            // Only the origin changes; the height stays, so the table's lower edge moves by the
            // same distance.
            frame.origin.y = top;
            t->setFrame(frame);
        }
    });
}

void KVCreditCardRootViewController::repaymentMyCreditCardWithResult(
    bool result, const std::optional<platform::Value>& data, const std::optional<std::string>& errorCode)
{
    // Comes first because all three outcomes below must end the loading state.
    removeImageGifOverFlowView(sharedController());
    if (result) {
        std::vector<std::shared_ptr<KVMyCreditCardQueryDTO>> cards;
        // A success whose data is absent or not an array counts as an empty list.
        if (data && data->isArray()) {
            for (std::size_t i = 0; i < data->size(); ++i) {
                // Each entry gets its own object, in the order received; that order becomes the
                // section order.
                auto card = std::make_shared<KVMyCreditCardQueryDTO>();
                card->encodeFromDictionary((*data)[i]);
                cards.push_back(card);
            }
        }
        // With cards the footer offers another one and the menu button appears. An empty success
        // leaves the footer and bar button as they were and only empties the list.
        if (!cards.empty()) {
            addCardView_ = makeAddCardView();
            bankListTableView_->setTableFooterView(addCardView_);
            addHelpBtn();
        }
        // Has to precede reloadData(), because the table's questions are answered from bankArr_.
        bankArr_ = std::move(cards);
        bankListTableView_->reloadData();
        return;
    }
    // A user without cards arrives as a failure with this exact text. It is treated as an empty
    // list and not as an error: the add area shows, while the menu button is taken away.
    if (errorCode && *errorCode == kNoCardsText) {
        addCardView_ = makeAddCardView();
        bankListTableView_->setTableFooterView(addCardView_);
        navigationItem()->setRightBarButtonItem(nullptr);
        bankArr_.clear();
        bankListTableView_->reloadData();
        return;
    }
    // Other failures keep the cards already on screen and only show the message, or an empty text
    // when none came.
    presentSheet(sharedController(), errorCode.value_or(""));
}

std::shared_ptr<platform::ui::View> KVCreditCardRootViewController::makeAddCardView()
{
    using namespace platform;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The height is the 14-point gap above the card plus the card's 63. The gap equals the header
    // height between cards, so the add area continues their rhythm.
    auto area = ui::View::create({ 0, 0, width, 77 });
    auto card = ui::ImageView::create({ 14, 14, width - 28, 63 });
    card->setImage(gfx::Image::imageNamed("ccr_addcard_bg"));
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(10);
    // Image views ignore touches by default in UIKit; without this the tap recognizer below would
    // not fire.
    card->setUserInteractionEnabled(true);
    area->addSubview(card);
    // Positions are relative to the card, and icon and label are placed around its middle. On a
    // width of 375 the card is 347 wide with its middle at 173.5, so the icon starts at 113.5 and
    // the label at 139.5.
    auto icon = ui::ImageView::create({ (width - 28) / 2 - 60, 21, 20, 20 });
    icon->setImage(gfx::Image::imageNamed("ccr_add_havecard"));
    card->addSubview(icon);
    auto label = ui::Label::create({ (width - 28) / 2 - 34, 16, 110, 30 });
    label->setText("添加信用卡");
    label->setTextColor(Color::fromHex(0x999999));
    label->setFont(gfx::Font::systemFontOfSize(17));
    card->addSubview(label);
    std::weak_ptr<KVCreditCardRootViewController> weak
        = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
    auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->clickAddBtn();
    });
    card->addGestureRecognizer(tap);
    return area;
}

void KVCreditCardRootViewController::addHelpBtn()
{
    auto button = platform::ui::Button::create({ 0, 0, 40, 30 });
    button->setTitle("更多");
    button->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(15));
    // A fixed identifier that does not depend on the visible title.
    button->setAccessibilityIdentifier("KVCreditCardRoot_more");
    std::weak_ptr<KVCreditCardRootViewController> weak
        = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
    button->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->moreBtnClick();
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(button));
}

void KVCreditCardRootViewController::moreBtnClick()
{
    std::weak_ptr<KVCreditCardRootViewController> weak
        = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
    // The menu is kept in a member for moreView(). The order of the two entries is a contract with
    // rightButtonTable, which knows them only by index.
    moreView_ = KVTopNavigationView::showMenu(
        { { "还款记录", "home_order_navi_icon" }, { "帮助中心", "question_mark_icon" } }, [weak](long index) {
            if (auto self = weak.lock())
                self->rightButtonTable(index);
        });
}

void KVCreditCardRootViewController::rightButtonTable(long index)
{
    // 0 is the records entry, 1 the help entry; any other index does nothing.
    if (index == 0)
        repaymentRecordAction();
    else if (index == 1)
        helpClickBtn();
}

void KVCreditCardRootViewController::pushPage(const std::shared_ptr<platform::ui::ViewController>& page)
{
    // Does nothing without a page or a navigation controller, so callers can pass on the result of
    // a lookup by name unchecked.
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}

void KVCreditCardRootViewController::repaymentRecordAction()
{
    // The records page lives above the bills, which depend on this feature; the app registers it.
    pushPage(KVPageClassRegistry::makePage(kRecordPageClass));
}

void KVCreditCardRootViewController::helpClickBtn()
{
    // The help page comes from the static host over the configured (HTTPS) base.
    pushPage(KVWebViewController::initWithUrl(KVNetworkSettings::staticBaseURL() + kHelpPath));
}

void KVCreditCardRootViewController::clickAddBtn()
{
    // Makes sure the add page is registered before it is looked up by name.
    KVCreditCardPages::registerAll();
    pushPage(KVPageClassRegistry::makePage("KVCCRAddViewController"));
}

void KVCreditCardRootViewController::repayment(long tag)
{
    // The tag comes from a button or a tapped section and may be older than the current list. With
    // three cards, 0 to 2 pass; -1 and 3 are ignored.
    if (bankArr_.empty() || tag < 0 || tag >= static_cast<long>(bankArr_.size()))
        return;
    auto form = KVCCRViewController::create();
    form->setRepaymentDTO(bankArr_[static_cast<std::size_t>(tag)]);
    pushPage(form);
}

long KVCreditCardRootViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    // One section per card, so that the section headers can act as the gaps between them.
    return static_cast<long>(bankArr_.size());
}

long KVCreditCardRootViewController::numberOfRowsInSection(platform::ui::TableView&, long)
{
    return 1;
}

std::shared_ptr<platform::ui::TableViewCell> KVCreditCardRootViewController::cellForRowAtIndexPath(
    platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath)
{
    // The cast also yields null when nothing could be reused, so both cases end in a new cell.
    auto cell = std::dynamic_pointer_cast<KVCCRListTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(KVCCRListTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = KVCCRListTableViewCell::create();
    const long section = indexPath.section;
    if (section >= 0 && section < static_cast<long>(bankArr_.size())) {
        cell->updateCellWith(*bankArr_[static_cast<std::size_t>(section)]);
        // The tag carries the card's index to the tap handler. It is rewritten on each reuse, so
        // it follows the card the cell now shows.
        cell->huanKuan()->setTag(section);
        // A reused cell still has the action from its earlier use; without this, one tap would
        // open the form several times.
        cell->huanKuan()->removeTarget(nullptr);
        std::weak_ptr<KVCreditCardRootViewController> weak
            = std::static_pointer_cast<KVCreditCardRootViewController>(sharedController());
        cell->huanKuan()->addAction(
            [weak](platform::ui::Control& sender) {
                // Reads the tag at the time of the tap and captures no index of its own.
                if (auto self = weak.lock())
                    self->repayment(sender.tag());
            },
            platform::ui::ControlEventTouchUpInside);
    }
    return cell;
}

std::optional<double> KVCreditCardRootViewController::heightForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    return KVCCRListTableViewCell::kHeight;
}

std::optional<double> KVCreditCardRootViewController::heightForHeaderInSection(platform::ui::TableView&, long)
{
    // 14 matches the height of the transparent header view below; an empty list takes no space.
    return bankArr_.empty() ? 0.0 : 14.0;
}

std::shared_ptr<platform::ui::View> KVCreditCardRootViewController::viewForHeaderInSection(
    platform::ui::TableView&, long)
{
    auto header
        = platform::ui::View::create({ 0, 0, platform::ui::Screen::mainScreen().bounds().size.width, 14 });
    header->setBackgroundColor(Color::clearColor());
    return header;
}

void KVCreditCardRootViewController::didSelectRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    // A tap on the card itself does the same as its repay button.
    repayment(indexPath.section);
}
