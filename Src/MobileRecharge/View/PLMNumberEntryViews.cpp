/*
 * Provides the lists that help with typing a phone number: a drop-down menu, the history row with
 * a delete button, and a prompt offering similar numbers. The drop-down owns a table but leaves
 * its cells, row heights and selections to a weakly held delegate. The prompt is itself a table
 * and its own data source, working from a list of records that can be swapped. Buttons report
 * outwards, through a delegate in the history row and through a block in the prompt.
 */
#include "Src/MobileRecharge/View/PLMNumberEntryViews.h"

#include "KVCommonLibs/KVFoundation/Pinyin/PLMPhonenumberToleranceDTO.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>

using namespace platform;

namespace {

std::shared_ptr<ui::ImageView> entryHairline(const gfx::Rect& frame, std::uint32_t colour)
{
    auto line = ui::ImageView::create(frame);
    line->setBackgroundColor(gfx::Color::fromHex(colour));
    return line;
}

// The rows are laid out from the screen width because they are built before a table has given them
// a size.
double entryScreenWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

} // namespace

// The drop-down.

std::shared_ptr<PLMDropDownMenuViewController> PLMDropDownMenuViewController::initWithSuperView(
    std::shared_ptr<ui::View> superView, const gfx::Rect& frame)
{
    std::shared_ptr<PLMDropDownMenuViewController> menu(new PLMDropDownMenuViewController());
    // The superview is just remembered here. The menu becomes visible when displayMenuAtFrame()
    // adds its view there.
    menu->superView_ = std::move(superView);
    menu->view()->setFrame(frame);
    menu->view()->setBackgroundColor(gfx::Color::clearColor());
    // Goes through the getter, which creates the table on this first call and needs the menu to be
    // owned by a shared_ptr by then.
    auto table = menu->dropDownMenuView();
    table->setFrame(menu->view()->bounds());
    menu->view()->addSubview(table);
    return menu;
}

// Creates the table on first use and returns the same one afterwards. The style is read at that
// moment alone: 1 gives a grouped table, any other value a plain one. The menu makes itself data
// source and delegate, so the table's questions arrive at the methods below.
const std::shared_ptr<ui::TableView>& PLMDropDownMenuViewController::dropDownMenuView()
{
    if (!dropDownMenuView_) {
        dropDownMenuView_ = ui::TableView::create(
            {}, dropDownMenuViewStyle_ == 1 ? ui::TableViewStyle::Grouped : ui::TableViewStyle::Plain);
        auto self = std::static_pointer_cast<PLMDropDownMenuViewController>(sharedController());
        dropDownMenuView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        dropDownMenuView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        dropDownMenuView_->setBackgroundColor(gfx::Color::clearColor());
        dropDownMenuView_->setBounces(false);
    }
    return dropDownMenuView_;
}

void PLMDropDownMenuViewController::reloadDataWithNumberOfRowAndSection(long rows)
{
    // Stored before the reload, so that whatever reads rows_ while the table reloads finds the new
    // count.
    rows_ = rows;
    dropDownMenuView()->reloadData();
}

// Takes the origin and the width from the given frame but keeps the menu's own height, so a caller
// can pass the frame of an input field. A menu 200 high shown at (10, 60) with size 300 by 44
// becomes 300 by 200 at that point. The second argument isn't used. Without a superview the frame
// is updated but nothing is shown.
void PLMDropDownMenuViewController::displayMenuAtFrame(const gfx::Rect& frame, long)
{
    auto rect = view()->frame();
    rect.origin = frame.origin;
    rect.size.width = frame.size.width;
    view()->setFrame(rect);
    dropDownMenuView()->setFrame(view()->bounds());
    if (superView_)
        superView_->addSubview(view());
}

// Takes the view off its parent and keeps the table and its rows, so the menu can be displayed
// again without being set up anew. The argument has no effect.
void PLMDropDownMenuViewController::dismissMenuWithAnimation(long)
{
    view()->removeFromSuperview();
}

// Tests isViewLoaded() first, so a mere question doesn't ask for the view of a controller that
// hasn't loaded one. The cast is there because view() can't be called on a const object.
bool PLMDropDownMenuViewController::isShown() const
{
    return isViewLoaded() && const_cast<PLMDropDownMenuViewController*>(this)->view()->superview() != nullptr;
}

std::shared_ptr<ui::TableViewCell> PLMDropDownMenuViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // A delegate that is gone or returns no cell leads to the blank cell below, so the table is
    // given a cell in either case.
    if (auto delegate = delegate_.lock())
        if (auto cell = delegate->dropDownMenuCellForRowAtIndextPath(tableView, indexPath))
            return cell;
    return ui::TableViewCell::create(ui::TableViewCellStyle::Default, "");
}

std::optional<double> PLMDropDownMenuViewController::heightForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The delegate may decline by returning an empty optional. Then, or without a delegate, the
    // height is 0 and the row takes no space.
    if (auto delegate = delegate_.lock())
        if (auto height = delegate->dropDownMenuHeghtForRowAtIndextPath(tableView, indexPath))
            return height;
    return 0.0;
}

void PLMDropDownMenuViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (auto delegate = delegate_.lock())
        delegate->dropDownMenuDidSelectRowAtIndextPath(tableView, indexPath);
}

// A history row.

PLMMobileDropCell::PLMMobileDropCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<PLMMobileDropCell> PLMMobileDropCell::create()
{
    std::shared_ptr<PLMMobileDropCell> cell(new PLMMobileDropCell());
    cell->install();
    cell->build();
    return cell;
}

// Everything is centred on y 25 of a row 50 points high: the number spans 10 to 40, the remark
// 16.5 to 33.5 and the button 12.5 to 37.5. A table showing these cells should use that height, or
// the lower hairline at 49.5 won't sit on the edge.
void PLMMobileDropCell::build()
{
    const double w = entryScreenWidth();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(gfx::Color::whiteColor());
    contentView()->addSubview(entryHairline({ { 0, 0 }, { w, 0.5 } }, 0xDDDDDD));
    contentView()->addSubview(entryHairline({ { 0, 49.5 }, { w, 0.5 } }, 0xDDDDDD));
    phonenumLabel_ = ui::Label::create({ { 20, 10 }, { 175, 30 } });
    phonenumLabel_->setFont(gfx::Font::systemFontOfSize(15));
    phonenumLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    contentView()->addSubview(phonenumLabel_);
    const double numberRight = 20 + 175;
    // The last 30 points taken off make room for the delete button. At a width of 375 the remark
    // spans 200 to 325 and the button 330 to 355, leaving a margin of 20.
    attributionLabel_
        = ui::Label::create({ { numberRight + 5, 16.5 }, { w - numberRight - 5 - 20 - 30, 17 } });
    attributionLabel_->setFont(gfx::Font::systemFontOfSize(15));
    attributionLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    attributionLabel_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(attributionLabel_);
    deleteBtn_ = ui::Button::create({ { w - 45, 12.5 }, { 25, 25 } });
    auto image = gfx::Image::imageNamed("KVdelete_content_button");
    deleteBtn_->setImage(image, ui::ControlStateNormal);
    deleteBtn_->setImage(image, ui::ControlStateHighlighted);
    deleteBtn_->setTitle(std::string("×"));
    deleteBtn_->setTitleColor(gfx::Color::fromHex(0x999999));
    // The cell holds the button and the button holds this action, so a strong pointer would keep
    // the cell alive through itself.
    std::weak_ptr<PLMMobileDropCell> weak = std::static_pointer_cast<PLMMobileDropCell>(sharedView());
    deleteBtn_->addAction(
        [weak](ui::Control&) {
            if (auto cell = weak.lock())
                cell->deletePhoneNumber();
        },
        ui::ControlEventTouchUpInside);
    contentView()->addSubview(deleteBtn_);
}

void PLMMobileDropCell::setCellPhoneNum(const std::string& number, const std::string& remark)
{
    // Spaces are added just to numbers of exactly 11 characters. Other lengths, such as a short or
    // an international number, are shown as they were stored.
    phonenumLabel_->setText(
        Text::length(number) == 11 ? InsureValidate::addWhiteSpaceInStrForPhoneNumber(number) : number);
    attributionLabel_->setText(remark);
}

// Hands over the cell itself instead of a row number. The cell keeps no index, which would go
// stale as soon as a row above it was deleted.
void PLMMobileDropCell::deletePhoneNumber()
{
    if (auto delegate = delegate_.lock())
        delegate->deletePhoneNumberAtIndex(*this);
}

// A near-miss row.

PLMPhonerFuzzyMatchCell::PLMPhonerFuzzyMatchCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<PLMPhonerFuzzyMatchCell> PLMPhonerFuzzyMatchCell::create()
{
    std::shared_ptr<PLMPhonerFuzzyMatchCell> cell(new PLMPhonerFuzzyMatchCell());
    cell->install();
    const double w = entryScreenWidth();
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->phonenumLabel_ = ui::Label::create({ { 20, 10 }, { 175, 30 } });
    cell->phonenumLabel_->setFont(gfx::Font::systemFontOfSize(15));
    cell->phonenumLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    // At a width of 375 the name spans 200 to 345, right-aligned opposite the number.
    const double numberRight = 20 + 175;
    cell->nameLabel_
        = ui::Label::create({ { numberRight + 5, 16.5 }, { w - numberRight - 5 - 20 - 10, 17 } });
    cell->nameLabel_->setFont(gfx::Font::systemFontOfSize(17));
    cell->nameLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    cell->nameLabel_->setTextAlignment(gfx::TextAlignment::Right);
    // Cutting in the middle keeps both the start and the end of a long name readable.
    cell->nameLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    // The row draws just its upper line. The line under the last row comes from the top of the
    // prompt's footer.
    cell->contentView()->addSubview(entryHairline({ { 0, 0 }, { w, 0.5 } }, 0x999999));
    cell->contentView()->addSubview(cell->phonenumLabel_);
    cell->contentView()->addSubview(cell->nameLabel_);
    return cell;
}

// Builds the number one character at a time so that the places that differ can be red. The marks
// are zero-based positions: for "12345678901" with marks 2 and 10, the "3" and the final "1" turn
// red. Marks past the end match nothing. The positions count bytes, so the number has to be plain
// digits without wider characters.
void PLMPhonerFuzzyMatchCell::setupCellWithDTO(const PLMPhonenumberToleranceDTO& record)
{
    const auto normal = gfx::TextAttributes { .font = gfx::Font::systemFontOfSize(15),
        .foregroundColor = gfx::Color::fromHex(0x333333) };
    const auto differing = gfx::TextAttributes { .font = gfx::Font::systemFontOfSize(15),
        .foregroundColor = gfx::Color::redColor() };
    gfx::AttributedString number;
    const std::string& digits = record.mobileNum();
    const auto& marks = record.toleranceLocations();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const bool red = std::find(marks.begin(), marks.end(), i) != marks.end();
        number.append(digits.substr(i, 1), red ? differing : normal);
    }
    phonenumLabel_->setAttributedText(number);
    nameLabel_->setText(record.name());
}

// The prompt.

PLMPhonerFuzzyMatchView::PLMPhonerFuzzyMatchView(const gfx::Rect& frame)
    : TableView(frame, ui::TableViewStyle::Plain)
{
}

std::shared_ptr<PLMPhonerFuzzyMatchView> PLMPhonerFuzzyMatchView::create(
    const gfx::Rect& frame, std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> items)
{
    std::shared_ptr<PLMPhonerFuzzyMatchView> view(new PLMPhonerFuzzyMatchView(frame));
    // The records are in place before build() makes the view its own data source, so the table
    // can't ask for rows of a list that isn't there yet.
    view->items_ = std::move(items);
    view->build();
    return view;
}

// Needs the view to be owned by a shared_ptr, because it passes itself on as data source and keeps
// a weak pointer for the button. The question goes into the table's header and the refusal button
// into its footer, so both scroll with the rows.
void PLMPhonerFuzzyMatchView::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto self = std::static_pointer_cast<PLMPhonerFuzzyMatchView>(sharedView());
    setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    // Registered under the same identifier that cellForRowAtIndexPath() asks for; the two must
    // match for cells to be reused.
    registerCellFactory(
        PLMPhonerFuzzyMatchCell::kReuseIdentifier, [] { return PLMPhonerFuzzyMatchCell::create(); });
    const double width = frame().size.width;
    const double screenWidth = entryScreenWidth();
    auto prompt = ui::Label::create({ { 0, 0 }, { width, 50 } });
    prompt->setBackgroundColor(gfx::Color::clearColor());
    prompt->setText(kPrompt);
    prompt->setFont(gfx::Font::systemFontOfSize(16));
    prompt->setTextColor(gfx::Color::fromHex(0x999999));
    setTableHeaderView(prompt);
    auto footer = ui::View::create({ { 0, 0 }, { width, 50 } });
    footer->addSubview(entryHairline({ { 0, 0 }, { screenWidth, 0.5 } }, 0x999999));
    noReplaceButton_ = ui::Button::create({ { 0, 0.5 }, { width, 50 } });
    noReplaceButton_->setBackgroundColor(gfx::Color::clearColor());
    noReplaceButton_->setTitle(std::string("不更换"));
    noReplaceButton_->setTitleColor(gfx::Color::fromHex(0x3399FF));
    noReplaceButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    // The view holds the button through a member, so the action gets a weak pointer to avoid a
    // ring of ownership.
    std::weak_ptr<PLMPhonerFuzzyMatchView> weak = self;
    noReplaceButton_->addAction(
        [weak](ui::Control& sender) {
            // The cast to a button holds because this action is attached to noReplaceButton_
            // alone.
            if (auto view = weak.lock())
                view->onFooterBtnClicked(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(noReplaceButton_);
    footer->addSubview(entryHairline({ { 0, 49 }, { screenWidth, 0.5 } }, 0x999999));
    setTableFooterView(footer);
}

// Swaps the records first and reloads second, as the reload makes the table ask for cells built
// from items_.
void PLMPhonerFuzzyMatchView::reloadWithData(std::vector<std::shared_ptr<PLMPhonenumberToleranceDTO>> items)
{
    items_ = std::move(items);
    reloadData();
}

// Without a block the tap does nothing; the prompt doesn't close itself here.
void PLMPhonerFuzzyMatchView::onFooterBtnClicked(ui::Button& button)
{
    if (noReplaceBtnBlock_)
        noReplaceBtnBlock_(button);
}

std::shared_ptr<ui::TableViewCell> PLMPhonerFuzzyMatchView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The dynamic cast gives null both for a missing cell and for one of another class, and a new
    // cell is then made, so the code below can use it without a further check.
    auto cell = std::dynamic_pointer_cast<PLMPhonerFuzzyMatchCell>(
        tableView.dequeueReusableCellWithIdentifier(PLMPhonerFuzzyMatchCell::kReuseIdentifier, indexPath));
    if (!cell)
        cell = PLMPhonerFuzzyMatchCell::create();
    // A negative row turns into a huge unsigned value and fails the range test too. A row out of
    // range or a null record returns the cell without setting it up.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < items_.size() && items_[row])
        cell->setupCellWithDTO(*items_[row]);
    return cell;
}
