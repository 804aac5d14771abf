/*
 * Builds and lays out a table row: an image and labels inside a content view, a separator, an
 * optional accessory at the right edge, a selection background and a delete button. State setters
 * record their value and then either swap the selection views at once or ask for a new layout and
 * redraw. layoutSubviews reserves room for the accessory through accessoryWidth, and drawRect
 * paints the built-in accessories straight onto the cell in that room. A custom accessory view
 * takes the place of that drawing. Both passes move the accessory left by the same amount while
 * the delete button shows, so their sums must be changed together.
 */
#include "Platform/UI/TableViewCell.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SubviewSlot.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// These sizes are shared by accessoryExtent, which reserves space, and drawRect, which fills it.
// Changing a size in one place alone would let the drawing run under the content view or off its
// margin.
constexpr double margin = 15;
constexpr double disclosureWidth = 8;
constexpr double checkmarkWidth = 14;
constexpr double deleteButtonWidth = 82;
constexpr double accessoryGap = 10;

gfx::Color detailGray()
{
    return gfx::Color(142.0 / 255, 142.0 / 255, 147.0 / 255);
}

} // namespace

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier)
{
    auto cell = std::shared_ptr<TableViewCell>(new TableViewCell(style, std::move(reuseIdentifier)));
    // The child views are made once a shared_ptr owns the cell, not in the constructor. Other
    // methods use contentView_, textLabel_, imageView_ and separator_ without a null check, so
    // install must run before any of them.
    cell->install();
    return cell;
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({ 0, 0, 320, 44 })
    , style_(style)
    , reuseIdentifier_(std::move(reuseIdentifier))
{
    setBackgroundColor(gfx::Color::whiteColor());
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::install()
{
    contentView_ = View::create(bounds());
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);

    imageView_ = ImageView::create();
    contentView_->addSubview(imageView_);
    textLabel_ = Label::create();
    textLabel_->setFont(gfx::Font::systemFontOfSize(17));
    contentView_->addSubview(textLabel_);
    // detailTextLabel_ stays null for the Default style. Code shared by all styles must test it;
    // the style cases in layoutSubviews that use it are those for which it was made.
    if (style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = Label::create();
        switch (style_) {
        case TableViewCellStyle::Value1:
            detailTextLabel_->setFont(gfx::Font::systemFontOfSize(17));
            detailTextLabel_->setTextColor(detailGray());
            detailTextLabel_->setTextAlignment(gfx::TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            textLabel_->setFont(gfx::Font::boldSystemFontOfSize(12));
            textLabel_->setTextColor(gfx::Color(0, 122.0 / 255, 1));
            textLabel_->setTextAlignment(gfx::TextAlignment::Right);
            detailTextLabel_->setFont(gfx::Font::systemFontOfSize(15));
            break;
        case TableViewCellStyle::Subtitle:
            detailTextLabel_->setFont(gfx::Font::systemFontOfSize(12));
            break;
        default:
            break;
        }
        contentView_->addSubview(detailTextLabel_);
    }
    separator_ = View::create();
    separator_->setBackgroundColor(gfx::Color(200.0 / 255, 199.0 / 255, 204.0 / 255));
    // Added after the content view, so the line lies over the content. setAccessoryView later uses
    // the separator as its anchor for stacking.
    addSubview(separator_);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    // The type affects both passes: layout, because the content view's width depends on it, and
    // display, because drawRect paints it.
    accessoryType_ = type;
    setNeedsLayout();
    setNeedsDisplay();
}

// Must name the same types that drawRect paints with tintColor(). The disclosure chevron has a
// fixed gray and so is left out, and a custom accessory view means nothing is drawn here at all.
bool TableViewCell::drawsWithTint() const
{
    if (accessoryView_)
        return false;
    const auto type = editing_ ? editingAccessoryType_ : accessoryType_;
    return type == TableViewCellAccessoryType::Checkmark
        || type == TableViewCellAccessoryType::DetailDisclosureButton
        || type == TableViewCellAccessoryType::DetailButton;
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_)
        insertSubviewBelow(accessoryView_, separator_);
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    replaceSlotSubview(*this, backgroundView_, std::move(view), SlotPlacement::Back);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    // The old view has to leave the tree before the pointer is replaced, since
    // updateSelectionViews knows just the current one and would leave the old one on screen.
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateSelectionViews();
}

// The second argument is ignored, here and in setHighlighted and setEditing: the change takes
// effect without animation.
void TableViewCell::setSelected(bool selected, bool)
{
    selected_ = selected;
    updateSelectionViews();
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    highlighted_ = highlighted;
    updateSelectionViews();
}

void TableViewCell::setEditing(bool editing, bool)
{
    editing_ = editing;
    // Leaving editing also closes an open delete button; entering it leaves the button as it is.
    if (!editing)
        hideDeleteConfirmation();
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::updateSelectionViews()
{
    // Either flag is enough to show the background, so a selected row keeps it when a touch's
    // highlight ends. Style None suppresses it whatever the flags say.
    bool show = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    std::shared_ptr<View> view = selectedBackgroundView_;
    if (!view && show) {
        // The gray default is made the first time it is needed and then kept, so cells with a
        // custom background, or that are never selected, do not pay for it.
        if (!defaultSelectedBackground_) {
            defaultSelectedBackground_ = View::create();
            defaultSelectedBackground_->setBackgroundColor(gfx::Color(217.0 / 255, 217.0 / 255, 217.0 / 255));
        }
        view = defaultSelectedBackground_;
    }
    // Takes the default out both when a custom view has replaced it and when the selection ends,
    // since view is then null.
    if (defaultSelectedBackground_ && view != defaultSelectedBackground_)
        defaultSelectedBackground_->removeFromSuperview();
    if (!view)
        return;
    if (show) {
        view->setFrame(bounds());
        // Placed behind the content view so that labels and image stay visible. The parent check
        // avoids inserting it again when it is already in place.
        if (view->superview().get() != this)
            insertSubviewBelow(view, contentView_);
    } else {
        view->removeFromSuperview();
    }
    // Labels show their highlighted colours over the selection.
    textLabel_->setHighlighted(show);
    if (detailTextLabel_)
        detailTextLabel_->setHighlighted(show);
    imageView_->setHighlighted(show);
}

// Text, image, accessory and editing state are left alone, so whoever fills a reused cell has to
// set them again or the former row's values remain.
void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
    hideDeleteConfirmation();
}

std::string TableViewCell::displayedText() const
{
    return textLabel_->text();
}

void TableViewCell::setSeparatorHidden(bool hidden)
{
    separator_->setHidden(hidden);
}

void TableViewCell::setSeparatorColor(gfx::Color color)
{
    separator_->setBackgroundColor(color);
}

double TableViewCell::accessoryWidth() const
{
    // The content stops short of the accessory by a gap, so details do not touch the chevron.
    return accessoryExtent() > 0 ? accessoryExtent() + accessoryGap : 0;
}

// Distance from the cell's right edge to the accessory's left edge, margin included. The detail
// and chevron pair needs two margins, one between them: 22 + 8 + 2 * 15 = 60, and accessoryWidth
// adds the gap to make 70.
double TableViewCell::accessoryExtent() const
{
    if (accessoryView_)
        return accessoryView_->frame().size.width + margin;
    switch (editing_ ? editingAccessoryType_ : accessoryType_) {
    case TableViewCellAccessoryType::None:
        return 0;
    case TableViewCellAccessoryType::DisclosureIndicator:
        return disclosureWidth + margin;
    case TableViewCellAccessoryType::Checkmark:
        return checkmarkWidth + margin;
    case TableViewCellAccessoryType::DetailDisclosureButton:
        return 22 + disclosureWidth + 2 * margin;
    case TableViewCellAccessoryType::DetailButton:
        return 22 + margin;
    }
    return 0;
}

void TableViewCell::layoutSubviews()
{
    gfx::Rect b = bounds();
    double shift = deleteButton_ ? deleteButtonWidth : 0;
    double accessory = accessoryWidth();
    // With the delete button open the content slides left by 82 and keeps its width, so labels are
    // not squeezed. Example: a 320 wide cell with a chevron reserves 8 + 15 + 10 = 33, which
    // leaves a content width of 287.
    contentView_->setFrame({ -shift, 0, b.size.width - accessory, b.size.height });
    if (backgroundView_)
        backgroundView_->setFrame(b);
    // A custom selection background is resized only while it is in this cell; updateSelectionViews
    // sets its frame when it is shown.
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this)
        selectedBackgroundView_->setFrame(b);
    if (defaultSelectedBackground_)
        defaultSelectedBackground_->setFrame(b);
    if (accessoryView_) {
        gfx::Size s = accessoryView_->frame().size;
        accessoryView_->setFrame(
            { b.size.width - margin - s.width - shift, (b.size.height - s.height) / 2, s.width, s.height });
    }
    if (deleteButton_)
        deleteButton_->setFrame({ b.size.width - deleteButtonWidth, 0, deleteButtonWidth, b.size.height });
    separator_->setFrame({ separatorInset_.left, b.size.height - 0.5,
        std::max(0.0, b.size.width - separatorInset_.left - separatorInset_.right), 0.5 });

    gfx::Rect content = contentView_->bounds();
    double x = margin + indentationLevel_ * indentationWidth_;
    // The accessory width already contains a gap, so the right margin applies only without an
    // accessory: 305 in a plain 320 wide cell, 287 with a chevron.
    double right = content.size.width - (accessory > 0 ? 0 : margin);
    if (auto image = imageView_->image()) {
        gfx::Size s = image->size();
        // The image keeps its own size, and its top is rounded to a whole coordinate: 29 high in a
        // 44 high row gives 7.5, placed at 8.
        imageView_->setFrame({ x, std::round((content.size.height - s.height) / 2), s.width, s.height });
        x += s.width + margin;
    } else {
        imageView_->setFrame({});
    }
    double h = content.size.height;
    double width = std::max(0.0, right - x);
    gfx::Size text = textLabel_->sizeThatFits({ 0, 0 });
    switch (style_) {
    case TableViewCellStyle::Default:
        textLabel_->setFrame({ x, 0, width, h });
        break;
    case TableViewCellStyle::Value1: {
        gfx::Size detail = detailTextLabel_->sizeThatFits({ 0, 0 });
        double textWidth = std::min(text.width, width);
        // The main text takes its width first and the detail gets what is left after a gap of 8.
        // With 290 available and 100 of text, the detail may use 182; if the text fills the row,
        // the detail shrinks to 0.
        double detailWidth = std::min(detail.width, std::max(0.0, width - textWidth - 8));
        textLabel_->setFrame({ x, (h - text.height) / 2, textWidth, text.height });
        detailTextLabel_->setFrame(
            { right - detailWidth, (h - detail.height) / 2, detailWidth, detail.height });
        break;
    }
    case TableViewCellStyle::Value2: {
        double column = 67;
        gfx::Size detail = detailTextLabel_->sizeThatFits({ 0, 0 });
        textLabel_->setFrame({ x, (h - text.height) / 2, column, text.height });
        // The title column is fixed, so details line up from row to row whatever the title's
        // length: with x at 15 they start at 15 + 67 + 6 = 88.
        double dx = x + column + 6;
        detailTextLabel_->setFrame({ dx, (h - detail.height) / 2, std::max(0.0, right - dx), detail.height });
        break;
    }
    case TableViewCellStyle::Subtitle: {
        gfx::Size detail = detailTextLabel_->sizeThatFits({ 0, 0 });
        // An empty detail counts as no height, which centres the title alone. In a 44 high row
        // with a title of 20 and a detail of 14, the title's top is 5; without the detail it is
        // 12.
        bool hasDetail = !detailTextLabel_->text().empty();
        double total = text.height + (hasDetail ? detail.height : 0);
        double top = (h - total) / 2;
        textLabel_->setFrame({ x, top, width, text.height });
        detailTextLabel_->setFrame({ x, top + text.height, width, hasDetail ? detail.height : 0 });
        break;
    }
    }
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete)
{
    // Drops any earlier button first, so a second call replaces the title and callback instead of
    // stacking another button.
    hideDeleteConfirmation();
    deleteButton_ = Button::create({}, ButtonType::Custom);
    deleteButton_->setBackgroundColor(gfx::Color(1, 59.0 / 255, 48.0 / 255));
    deleteButton_->setTitle(title);
    deleteButton_->setTitleColor(gfx::Color::whiteColor());
    deleteButton_->addAction(
        [onDelete = std::move(onDelete)](Control&) {
            if (onDelete)
                onDelete();
        },
        ControlEventTouchUpInside);
    addSubview(deleteButton_);
    // The button is created with an empty frame and gets its place in layoutSubviews. The redraw
    // is needed too, because a drawn accessory has to move left with the content.
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::hideDeleteConfirmation()
{
    // Returning early keeps prepareForReuse and setEditing from asking for a layout and redraw
    // when no button is open.
    if (!deleteButton_)
        return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    if (accessoryView_)
        return;
    gfx::Rect b = bounds();
    double shift = deleteButton_ ? deleteButtonWidth : 0;
    double right = b.size.width - margin - shift;
    double cy = b.size.height / 2;
    // Takes the left edge of an 8 wide box. The tip sits 1.5 inside the right side, which leaves
    // room for half of the 2 wide stroke.
    auto chevron = [&](double x) {
        context.setStrokeColor(gfx::Color(199.0 / 255, 199.0 / 255, 204.0 / 255));
        context.setLineWidth(2);
        context.setLineCap(gfx::LineCap::Round);
        context.setLineJoin(gfx::LineJoin::Round);
        context.beginPath();
        context.moveTo({ x, cy - 6.5 });
        context.lineTo({ x + disclosureWidth - 1.5, cy });
        context.lineTo({ x, cy + 6.5 });
        context.strokePath();
    };
    // The tint is looked up (through the views above) only by the accessories drawn in it.
    auto info = [&](double x) {
        const gfx::Color tint = tintColor();
        context.setStrokeColor(tint);
        context.setLineWidth(1);
        // The half unit inset keeps the 1 wide stroke inside the 22 wide box that accessoryExtent
        // reserves. The bar and dot below share its centre line at x + 11.
        context.strokeEllipseInRect({ x + 0.5, cy - 10.5, 21, 21 });
        context.setFillColor(tint);
        context.fillRect({ x + 10, cy - 2, 2, 8 });
        context.fillEllipseInRect({ x + 9.75, cy - 6.5, 2.5, 2.5 });
    };
    switch (editing_ ? editingAccessoryType_ : accessoryType_) {
    case TableViewCellAccessoryType::None:
        break;
    case TableViewCellAccessoryType::DisclosureIndicator:
        chevron(right - disclosureWidth);
        break;
    case TableViewCellAccessoryType::Checkmark:
        context.setStrokeColor(tintColor());
        context.setLineWidth(2);
        context.beginPath();
        // In a 320 by 44 cell right is 305, so the stroke runs from (291, 22) down to (296.6, 27)
        // and up to (305, 16).
        context.moveTo({ right - checkmarkWidth, cy });
        context.lineTo({ right - checkmarkWidth * 0.6, cy + 5 });
        context.lineTo({ right, cy - 6 });
        context.strokePath();
        break;
    case TableViewCellAccessoryType::DetailDisclosureButton:
        chevron(right - disclosureWidth);
        // Steps left past the chevron and a margin: in a 320 wide cell the chevron's box starts at
        // 297 and the circle's at 260, 10 clear of the content's end at 250.
        info(right - disclosureWidth - margin - 22);
        break;
    case TableViewCellAccessoryType::DetailButton:
        info(right - 22);
        break;
    }
}

} // namespace platform::ui
