/*
 * Builds a page where the user types a full card number, has the server check it and moves on to
 * the next recovery page. viewDidLoad lays the views out from top to bottom, each after the first
 * placed from the bottom edge of the one above, and ends with configTableView. The table reads
 * bankCardList_ through the data source methods, while isTableViewExtended_ picks the short or the
 * full list. Typed text reaches both the button state and nextStepAction through
 * cardFieldTrimSpaceText, so the two work on the same characters. Callbacks hold the page weakly,
 * so a late reply that finds it gone does nothing.
 */
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordConvenientCardViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankCardCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

using namespace platform;

namespace {

// The channels are fractions of 1; the .0 keeps the division in floating point, since 53 / 255 in
// integers would give 0.
const gfx::Color kWQCardPageText(53 / 255.0, 61 / 255.0, 68 / 255.0, 1);

} // namespace

std::shared_ptr<WQFindPasswordConvenientCardViewController>
WQFindPasswordConvenientCardViewController::create()
{
    // Plain new, because the constructor is protected and out of reach for std::make_shared. The
    // page must be owned by a shared_ptr before self() is used.
    return std::shared_ptr<WQFindPasswordConvenientCardViewController>(
        new WQFindPasswordConvenientCardViewController());
}

WQFindPasswordConvenientCardViewController::WQFindPasswordConvenientCardViewController()
{
    setTitle(kTitle);
}

WQFindPasswordConvenientCardViewController::~WQFindPasswordConvenientCardViewController()
{
    // The field is made in viewDidLoad, so a page destroyed before its view loaded has nothing to
    // clear.
    if (cardTextField_)
        cardTextField_->setText("");
}

std::shared_ptr<WQFindPasswordConvenientCardViewController> WQFindPasswordConvenientCardViewController::self()
{
    return std::static_pointer_cast<WQFindPasswordConvenientCardViewController>(sharedController());
}

void WQFindPasswordConvenientCardViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    auto& screen = WQMainScreenManager::sharedInstance();
    // The margins scale with the screen: 0.04375 on each side and 0.9125 between them add up to 1.
    // A width of 320 gives x = 14 and width = 292.
    const double w = screen.deviceWidth();
    const double x = w * 0.04375;
    const double width = w * 0.9125;
    // The page owns the views that keep these closures, so a strong pointer inside them would form
    // a cycle and the page would never be destroyed.
    std::weak_ptr<WQFindPasswordConvenientCardViewController> weak = self();
    wqAddBackButton(*this, [weak] {
        if (auto page = weak.lock())
            page->backAction();
    });
    // The page begins under the navigation bar, not behind it.
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(gfx::Color(242 / 255.0, 242 / 255.0, 242 / 255.0, 1));

    infoLabel_ = ui::Label::create(gfx::Rect(x, 14, width, 20));
    infoLabel_->setText("请输入已绑定的银行卡号找回密码");
    infoLabel_->setFont(gfx::Font::systemFontOfSize(15));
    infoLabel_->setTextColor(kWQCardPageText);
    infoLabel_->setTextAlignment(gfx::TextAlignment::Left);
    view()->addSubview(infoLabel_);

    cardTextField_ = WQCustomTextFieldFactory::createBankCardNumberInputView();
    cardTextField_->setFrame(gfx::Rect(x, infoLabel_->frame().maxY() + 10, width, 40));
    cardTextField_->setTextColor(kWQCardPageText);
    cardTextField_->setBackground(wqresizeImage("textfield_bg"));
    cardTextField_->setBorderStyle(ui::TextBorderStyle::None);
    cardTextField_->setClearButtonMode(ui::TextFieldViewMode::Always);
    cardTextField_->setLeftView(ui::View::create(gfx::Rect(0, 0, 10, 40)));
    cardTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    cardTextField_->setAccessibilityIdentifier("WQFindPasswordConvenientCard.cardNo");
    cardTextField_->displayDoneItem("完成", [weak] {
        if (auto page = weak.lock())
            page->doneButtonPressed();
    });
    cardTextField_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->setNextButtonStaus();
        },
        ui::ControlEventEditingChanged);
    view()->addSubview(cardTextField_);

    completeBtn_ = createWQBaseNextStepBtnWithTitle("下一步", [weak] {
        if (auto page = weak.lock())
            page->nextStepAction();
    });
    completeBtn_->setFrame(gfx::Rect(x, cardTextField_->frame().maxY() + 30, width, 40));
    completeBtn_->setEnabled(false);
    completeBtn_->setAccessibilityIdentifier("WQFindPasswordConvenientCard.next");
    view()->addSubview(completeBtn_);

    usedBankInfoLabel_ = ui::Label::create(gfx::Rect(x, completeBtn_->frame().maxY() + 30, width, 40));
    usedBankInfoLabel_->setNumberOfLines(2);
    usedBankInfoLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    usedBankInfoLabel_->setText("以下为您已绑定的银行卡,请输入任意一张银行卡的完整卡号以找回密码");
    usedBankInfoLabel_->setFont(gfx::Font::systemFontOfSize(15));
    usedBankInfoLabel_->setTextColor(kWQCardPageText);
    // Both lines show whatever the font's line height.
    auto infoFrame = usedBankInfoLabel_->frame();
    infoFrame.size.height = std::max(40.0, usedBankInfoLabel_->sizeThatFits(gfx::Size(width, 1000)).height);
    usedBankInfoLabel_->setFrame(infoFrame);
    view()->addSubview(usedBankInfoLabel_);

    // With the label above at its minimum height of 40, the four views end at 34, 84, 154 and 224,
    // so top is 234. On a screen 568 high the table then gets 568 - 64 - 234 - 14 = 256.
    const double top = usedBankInfoLabel_->frame().maxY() + 10;
    tableView_ = ui::TableView::create(gfx::Rect(x, top, width, screen.deviceHeight() - 64 - top - 14));
    tableView_->setBackgroundColor(gfx::Color::clearColor());
    tableView_->setRowHeight(kCellHeight);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setScrollEnabled(false);
    tableView_->setShowsVerticalScrollIndicator(true);
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self()));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));
    view()->addSubview(tableView_);
    // Comes last because it compares the card count with the table's final frame height.
    configTableView();
}

void WQFindPasswordConvenientCardViewController::viewWillAppear(bool animated)
{
    WQBaseViewController::viewWillAppear(animated);
    WQStaticalTool::beginLogPage(kPageName);
}

void WQFindPasswordConvenientCardViewController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    view()->endEditing(true);
    WQStaticalTool::endLogPage(kPageName);
}

// Splitting at whitespace and joining with nothing removes gaps inside the number as well as at
// its ends: "1234 5678" becomes "12345678". Before the field exists the result is an empty string.
std::string WQFindPasswordConvenientCardViewController::cardFieldTrimSpaceText() const
{
    return cardTextField_
        ? Text::joined(Text::components(cardTextField_->text(), CharacterSet::whitespaceAndNewlines()), "")
        : std::string();
}

void WQFindPasswordConvenientCardViewController::setNextButtonStaus()
{
    // Thirteen characters leave the button off and fourteen turn it on, spaces not counted. Only
    // the length matters here; whether the number belongs to a bound card is for the server to
    // decide.
    if (completeBtn_)
        completeBtn_->setEnabled(Text::length(cardFieldTrimSpaceText()) > 13);
}

void WQFindPasswordConvenientCardViewController::doneButtonPressed()
{
    if (cardTextField_)
        cardTextField_->resignFirstResponder();
}

void WQFindPasswordConvenientCardViewController::backAction()
{
    wqLeavePage(*this);
}

std::shared_ptr<ui::View> WQFindPasswordConvenientCardViewController::createFooterView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto footer = ui::View::create(gfx::Rect(0, 0, w * 0.9125, 40));
    auto more = ui::Button::create(footer->bounds());
    more->setTitle(std::string("更多"), ui::ControlStateNormal);
    more->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    more->setTitleColor(gfx::Color(102 / 255.0, 102 / 255.0, 102 / 255.0, 1), ui::ControlStateNormal);
    more->setAccessibilityIdentifier("WQFindPasswordConvenientCard.more");
    std::weak_ptr<WQFindPasswordConvenientCardViewController> weak = self();
    more->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->loadMoreAction();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(more);
    return footer;
}

// Sets the footer and scrolling from the card count and the flag. It does not reload rows, so code
// that changes either of them must also call reloadData, as loadMoreAction does.
void WQFindPasswordConvenientCardViewController::configTableView()
{
    if (!tableView_)
        return;
    const long count = static_cast<long>(bankCardList_.size());
    if (isTableViewExtended_) {
        tableView_->setTableFooterView(nullptr);
        // Scrolling turns on only when the rows outgrow the frame: in a frame 256 high, six rows
        // take 240 and stay fixed, while seven take 280 and scroll.
        tableView_->setScrollEnabled(count * kCellHeight > tableView_->frame().size.height);
        return;
    }
    tableView_->setTableFooterView(count > kShortListLength ? createFooterView() : nullptr);
    tableView_->setScrollEnabled(false);
}

void WQFindPasswordConvenientCardViewController::loadMoreAction()
{
    // The flag is set first because numberOfRowsInSection, during the reload, and configTableView
    // both read it. Nothing sets it back, so the list stays long for the life of the page.
    isTableViewExtended_ = true;
    if (tableView_)
        tableView_->reloadData();
    configTableView();
}

long WQFindPasswordConvenientCardViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return bankCardList_.empty() ? 0 : 1;
}

long WQFindPasswordConvenientCardViewController::numberOfRowsInSection(ui::TableView&, long)
{
    const long count = static_cast<long>(bankCardList_.size());
    // In short form two cards give two rows and five give three; once extended, five cards give
    // five.
    return isTableViewExtended_ ? count : std::min(count, kShortListLength);
}

std::shared_ptr<ui::TableViewCell> WQFindPasswordConvenientCardViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The cast gives null both when no cell is waiting for reuse and when the waiting one has
    // another type; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<WQBankCardCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = WQBankCardCell::create(kCellIdentifier);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row past the end leaves the label as it is rather than reading outside the vector. A
    // missing name or number counts as empty text, so a card with neither shows "()".
    if (row < bankCardList_.size()) {
        const auto& card = bankCardList_[row];
        cell->bankNameLabel()->setText(card.bankName().value_or("") + "(" + card.cardNo().value_or("") + ")");
    }
    return cell;
}

void WQFindPasswordConvenientCardViewController::nextStepAction()
{
    view()->endEditing(true);
    WQFindPwdGetValidationRuleRequest request;
    request.takeOrderOfDataCenter();
    // The number is read once, and this copy goes both into the request and, through the capture,
    // to the next page. Edits made while the reply is pending therefore cannot make the two
    // differ.
    const std::string cardNo = cardFieldTrimSpaceText();
    request.setCardNo(cardNo);
    auto parameters = request.toDictonary();
    // Must follow toDictonary(), which still needs the card number held by the request.
    request.wipe();
    showWQLoading();
    std::weak_ptr<WQFindPasswordConvenientCardViewController> weak = self();
    WQNetWorkClient::resetQuickCardPayPwdValidWithParameters(
        parameters,
        [weak, cardNo](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            // Loading ends before the reply is examined, so the early return for a reply that is
            // not a dictionary does not leave the indicator up.
            page->dismissWQHuD();
            if (!reply.isDictionary())
                return;
            WQResetPwdSendSMSResponse sent(reply);
            auto next = WQFindPasswordValidationViewController::create();
            // Both values are set before the push, so they are in place when the next page loads
            // its view.
            next->setIsSendsmsSuccess(sent.isSendSMS());
            next->setQuickCardNo(cardNo);
            if (auto nav = page->navigationController())
                nav->pushViewController(next, true);
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            if (auto page = weak.lock()) {
                page->dismissWQHuD();
                // A failure without a message passes an empty Value, leaving it to
                // presentBaseSheet what to show.
                page->presentBaseSheet(message ? Value(*message) : Value());
            }
        });
}
