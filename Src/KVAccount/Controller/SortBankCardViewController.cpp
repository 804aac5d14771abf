/*
 * Lets the user edit a local copy of the pay-method order and its switch, then sends that copy on
 * the way out. sortpayTypes_ and serverStateSwitchType_ keep what the server last gave, while
 * working_ and switchType_ take the user's edits, so leaving is a comparison of the two pairs. The
 * number of table sections follows switchType_ and working_, so a change to either has to be
 * followed by reloadData. A drag lives in dragSource_ from one gesture callback to the next, and
 * an empty value means that no drag is running.
 */
#include "Src/KVAccount/Controller/SortBankCardViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVAccount/View/SortBankSwitchCell.h"
#include "Src/KVAccount/View/SortBankTableViewCell.h"
#include "Src/More/Model/PaymentSettingsService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <mutex>
#include <utility>

using namespace platform;

std::shared_ptr<SortBankCardViewController> SortBankCardViewController::create()
{
    // The flag keeps registration to one run however many pages are made; the registered factory
    // goes through create() too, so a page made by class name is built the same way.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<SortBankCardViewController>(
            kClassName, "", [] { return SortBankCardViewController::create(); });
    });
    // std::make_shared cannot reach the protected constructor, hence the explicit new.
    return std::shared_ptr<SortBankCardViewController>(new SortBankCardViewController());
}

SortBankCardViewController::SortBankCardViewController()
{
    setTitle("自定义优先支付方式");
}

std::shared_ptr<SortBankCardViewController> SortBankCardViewController::self()
{
    // The downcast is unchecked and holds because the shared object is this very page; callbacks
    // here turn the result into a weak pointer before keeping it.
    return std::static_pointer_cast<SortBankCardViewController>(sharedController());
}

void SortBankCardViewController::setSortpayTypesNSMArray(Value list)
{
    // Anything but an array becomes an empty list, yet it still counts as given, so viewDidLoad
    // will not ask the server after this call.
    sortpayTypes_ = list.isArray() ? std::move(list) : Value::array();
    listGiven_ = true;
}

bool SortBankCardViewController::isOnWithList() const
{
    // "00" means on and "01" off, the same codes switchChanged writes; the initial empty text
    // counts as not on.
    return switchType_ == "00" && working_.size() > 0;
}

void SortBankCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The drag edits this copy and leaves sortpayTypes_ alone for the comparison in
    // backNavItemTapped. The list and switch setters have to run before this point: a later
    // setSwitchType would look like a change made by the user.
    working_ = sortpayTypes_;
    serverStateSwitchType_ = switchType_;
    auto table = groupTableView();
    table->setFrame(ui::Screen::mainScreen().bounds());
    // The inset and the offset belong together: the first leaves 64 points above the rows, the
    // second starts the table scrolled so that this gap is in view.
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    // The page owns the recognizer and the recognizer owns this callback, so a strong pointer here
    // would keep the page alive for good.
    std::weak_ptr<SortBankCardViewController> weak = self();
    longPress_ = ui::LongPressGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        auto page = weak.lock();
        if (!page)
            return;
        // The point is taken in the table's own coordinates, which the row lookup in longPressed
        // relies on.
        page->longPressed(recognizer.state(), recognizer.locationInView(page->groupTableView().get()));
    });
    table->addGestureRecognizer(longPress_);
    view()->addSubview(table);
    // While the answer is pending working_ is empty, so the reload below draws the switch row
    // alone.
    if (!listGiven_)
        queryPayTypes();
    table->reloadData();
}

void SortBankCardViewController::queryPayTypes()
{
    std::weak_ptr<SortBankCardViewController> weak = self();
    PaymentSettingsService::queryUserPayTypes(
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            const Value& data = reply["responseData"];
            page->sortpayTypes_ = data["sortpayTypes"].isArray() ? data["sortpayTypes"] : Value::array();
            // Both pairs are filled from the same reply, so going back without touching anything
            // finds no difference and sends nothing.
            page->working_ = page->sortpayTypes_;
            page->switchType_ = page->serverStateSwitchType_
                = PayPasswordRequest::replyText(data, "isAvailable");
            page->listGiven_ = true;
            page->groupTableView()->reloadData();
        },
        [weak](long, const std::string& message) {
            if (auto page = weak.lock())
                presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
        });
}

void SortBankCardViewController::viewDidAppear(bool animated)
{
    setPageTitle("支付设置-自定义支付方式选择-支付方式顺序");
    CommonViewController::viewDidAppear(animated);
}

void SortBankCardViewController::switchChanged(bool on)
{
    // Only the switch text changes. working_ keeps its order, so switching off and on again brings
    // back the rows as the user had arranged them.
    switchType_ = on ? "00" : "01";
    groupTableView()->reloadData();
}

void SortBankCardViewController::setDimmed(const std::optional<ui::IndexPath>& row, double alpha)
{
    if (!row)
        return;
    // A row that has no cell at the moment is skipped; it gets full opacity in
    // cellForRowAtIndexPath when it is next filled.
    if (auto cell = groupTableView()->cellForRowAtIndexPath(*row)) {
        cell->setHidden(false);
        cell->setAlpha(alpha);
    }
}

void SortBankCardViewController::longPressed(ui::GestureRecognizerState state, gfx::Point point)
{
    auto table = groupTableView();
    const auto under = table->indexPathForRowAtPoint(point);
    // Section 2 holds the pay methods. A press on the switch row, the hint or empty space gives
    // false here and cannot start a drag.
    const bool overList = under && under->section == 2;
    switch (state) {
    case ui::GestureRecognizerState::Began:
        if (!overList)
            return;
        dragSource_ = under;
        setDimmed(dragSource_, 0.3);
        return;
    case ui::GestureRecognizerState::Changed: {
        // Leaving the list in mid-drag keeps dragSource_, so the drag goes on from the same row
        // when the finger returns.
        if (!overList || !dragSource_)
            return;
        if (*under == *dragSource_) {
            setDimmed(dragSource_, 1);
            return;
        }
        auto& items = working_.mutableArray();
        const auto from = static_cast<std::size_t>(dragSource_->row);
        const auto to = static_cast<std::size_t>(under->row);
        // The row numbers come from the table and the items from working_, so both are checked
        // before the swap indexes the array.
        if (from >= items.size() || to >= items.size())
            return;
        // Each step exchanges two rows. With A, B, C, dragging row 0 over row 1 and then row 2
        // gives B, A, C and then B, C, A; a jump straight from row 0 to row 2 gives C, B, A.
        std::swap(items[from], items[to]);
        setDimmed(dragSource_, 1);
        table->reloadData();
        // The row now under the finger becomes the source for the next step. It is dimmed after
        // the reload because filling a cell sets its alpha back to 1.
        dragSource_ = under;
        setDimmed(dragSource_, 0.3);
        return;
    }
    default:
        // Ended or cancelled wherever the finger is: the dragged row is let go.
        setDimmed(dragSource_, 1);
        dragSource_.reset();
        return;
    }
}

void SortBankCardViewController::backNavItemTapped()
{
    // The contents are compared, not whether a drag took place: a row moved away and back again
    // counts as unchanged.
    const bool orderUnchanged = sortpayTypes_ == working_;
    const bool switchUnchanged = serverStateSwitchType_ == switchType_;
    auto navigation = navigationController();
    if (orderUnchanged && switchUnchanged) {
        if (navigation)
            navigation->popViewControllerAnimated(true);
        return;
    }
    // The callbacks hold their own copy of the type that was sent, so the tip matches the request
    // even if the switch is moved before the answer.
    const std::string type = switchType_;
    // Half of the screen height less 20; a height of 667 gives 323.5.
    const double y = (ui::Screen::mainScreen().bounds().size.height - 20) / 2;
    std::weak_ptr<ui::NavigationController> weakNavigation = navigation;
    // Both callbacks capture this strong pointer, which keeps the page alive until the request is
    // done; the navigation controller is held weakly and may go earlier.
    auto page = self();
    // The page stays until the answer, then leaves whatever it was.
    PaymentSettingsService::defineUserPayTypes(
        working_, type, "", "",
        [page, weakNavigation, type, y](const Value&) {
            if (auto navigation = weakNavigation.lock())
                navigation->popViewControllerAnimated(true);
            // Any type other than these two leaves without a tip.
            if (type == "00")
                presentWindowSheet("更新支付顺序成功", y);
            else if (type == "01")
                presentWindowSheet("自定义顺序已关闭", y);
        },
        [page, weakNavigation, y](const std::optional<std::string>&, const std::string& message) {
            if (auto navigation = weakNavigation.lock())
                navigation->popViewControllerAnimated(true);
            presentWindowSheet(PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy), y);
        });
}

long SortBankCardViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // The sections are the switch, the hint and the list, in that order; the other table methods
    // rely on these numbers.
    return isOnWithList() ? 3 : 1;
}

long SortBankCardViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    if (section == 2)
        return static_cast<long>(working_.size());
    return 1;
}

std::optional<double> SortBankCardViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section == 1 ? 34 : 44;
}

std::optional<double> SortBankCardViewController::heightForHeaderInSection(ui::TableView&, long section)
{
    return section == 0 ? 15 : 0.1;
}

std::optional<double> SortBankCardViewController::heightForFooterInSection(ui::TableView&, long section)
{
    return section == 0 && isOnWithList() ? 10 : 0.1;
}

std::shared_ptr<ui::View> SortBankCardViewController::viewForHeaderInSection(ui::TableView&, long)
{
    auto header = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 1 } });
    header->setBackgroundColor(gfx::Color::clearColor());
    return header;
}

std::shared_ptr<ui::View> SortBankCardViewController::viewForFooterInSection(ui::TableView&, long)
{
    auto footer = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 1 } });
    footer->setBackgroundColor(gfx::Color::clearColor());
    return footer;
}

std::shared_ptr<ui::TableViewCell> SortBankCardViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<SortBankSwitchCell>(
            tableView.dequeueReusableCellWithIdentifier(SortBankSwitchCell::kReuseIdentifier));
        if (!cell) {
            cell = SortBankSwitchCell::initWithStyle(
                ui::TableViewCellStyle::Default, SortBankSwitchCell::kReuseIdentifier);
            // The action is attached only when the cell is made. Doing it for a reused cell as
            // well would add another action and run switchChanged several times per flip.
            std::weak_ptr<SortBankCardViewController> weak = self();
            cell->mySwitch()->addAction(
                [weak](ui::Control& control) {
                    if (auto page = weak.lock())
                        page->switchChanged(static_cast<ui::Switch&>(control).isOn());
                },
                ui::ControlEventValueChanged);
            cell->mySwitch()->setAccessibilityIdentifier("sortBank.switch");
        }
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->myTitleLabel()->setText("自定义优先支付方式");
        // A type that is neither code, such as the empty text before the reply, leaves the switch
        // as it stands.
        if (switchType_ == "00")
            cell->mySwitch()->setOn(true);
        else if (switchType_ == "01")
            cell->mySwitch()->setOn(false);
        return cell;
    }
    if (indexPath.section == 1) {
        auto cell = tableView.dequeueReusableCellWithIdentifier("InforListTableViewCell");
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "InforListTableViewCell");
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            cell->setBackgroundColor(gfx::Color::clearColor());
            auto hint
                = ui::Label::create({ { 14, 8 }, { ui::Screen::mainScreen().bounds().size.width - 28, 18 } });
            // The tag is how the label is found again when the cell is reused, so it has to match
            // the lookup below.
            hint->setTag(3001);
            hint->setFont(gfx::Font::systemFontOfSize(13));
            hint->setTextColor(gfx::Color::colorWithWhite(0.6));
            cell->contentView()->addSubview(hint);
        }
        if (auto hint = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(3001)))
            hint->setText(kHintText);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<SortBankTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(SortBankTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = SortBankTableViewCell::create();
    // The row is used as an index without a check, which holds as long as the table was reloaded
    // after the last change to working_.
    const auto [name, card]
        = SortBankTableViewCell::textsFor(working_[static_cast<std::size_t>(indexPath.row)]);
    cell->bankNameLabel()->setText(name);
    cell->cardNoLabel()->setText(card);
    // A reused cell may still carry the 0.3 of a dragged row.
    cell->setAlpha(1);
    return cell;
}
