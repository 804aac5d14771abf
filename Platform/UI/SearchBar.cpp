/*
 * Wraps a text field and two buttons as a search bar and turns their events into calls on the
 * bar's delegate. install() builds the parts, and nearly every other method relies on field_ or
 * cancel_ being there, so it runs before create() hands the bar out. Editing questions travel from
 * the field through FieldDelegate, while text changes and button taps arrive through control
 * actions; both paths hold the bar weakly and look up the delegate at each event. The text lives
 * in the field alone, and updateBookmark() derives the bookmark's presence from it.
 */
#include "Platform/UI/SearchBar.h"

#include "Platform/Foundation/Locale.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double fieldHeight = 28;
constexpr double margin = 8;

gfx::Color defaultBarColor()
{
    return gfx::Color(201.0 / 255, 201.0 / 255, 206.0 / 255);
}

// The magnifying glass at the start of the field.
class MagnifierView : public View {
public:
    static std::shared_ptr<MagnifierView> create()
    {
        return std::shared_ptr<MagnifierView>(new MagnifierView());
    }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect&) override
    {
        gfx::Rect b = bounds();
        gfx::Color ink(0.56, 0.56, 0.58);
        context.setStrokeColor(ink);
        context.setLineWidth(1.5);
        // In the 26 by 20 view the middle is (13, 10), so the lens box runs from (7, 4) to (16,
        // 13). The handle goes from (15, 12), close to the rim of the circle, to (19, 16).
        gfx::Rect lens { b.midX() - 6, b.midY() - 6, 9, 9 };
        context.strokeEllipseInRect(lens);
        context.setLineCap(gfx::LineCap::Round);
        context.beginPath();
        context.moveTo({ lens.maxX() - 1, lens.maxY() - 1 });
        context.lineTo({ lens.maxX() + 3, lens.maxY() + 3 });
        context.strokePath();
    }

private:
    MagnifierView()
        : View({ 0, 0, 26, 20 })
    {
        // Only the strokes are painted, so the field's background has to show through around them.
        setOpaque(false);
    }
};

} // namespace

// Passes the field's questions on to the bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    explicit FieldDelegate(std::weak_ptr<SearchBar> bar)
        : bar_(std::move(bar))
    {
    }

    bool textFieldShouldBeginEditing(TextField&) override
    {
        auto bar = bar_.lock();
        // The delegate is looked up only through a live bar, so a non-null d also proves that *bar
        // can be used. With no bar or no delegate the answer is yes, and editing goes on as if
        // nobody had objected.
        auto d = bar ? bar->delegate() : nullptr;
        return !d || d->searchBarShouldBeginEditing(*bar);
    }
    void textFieldDidBeginEditing(TextField&) override
    {
        auto bar = bar_.lock();
        if (auto d = bar ? bar->delegate() : nullptr)
            d->searchBarTextDidBeginEditing(*bar);
    }
    bool textFieldShouldEndEditing(TextField&) override
    {
        auto bar = bar_.lock();
        auto d = bar ? bar->delegate() : nullptr;
        return !d || d->searchBarShouldEndEditing(*bar);
    }
    void textFieldDidEndEditing(TextField&) override
    {
        auto bar = bar_.lock();
        if (auto d = bar ? bar->delegate() : nullptr)
            d->searchBarTextDidEndEditing(*bar);
    }
    bool shouldChangeCharactersInRange(TextField&, Range range, const std::string& replacement) override
    {
        auto bar = bar_.lock();
        auto d = bar ? bar->delegate() : nullptr;
        return !d || d->shouldChangeTextInRange(*bar, range, replacement);
    }
    bool textFieldShouldReturn(TextField&) override
    {
        auto bar = bar_.lock();
        if (auto d = bar ? bar->delegate() : nullptr)
            d->searchBarSearchButtonClicked(*bar);
        // The answer is false whether or not a delegate heard of the key; what happens on search
        // is left to the delegate.
        return false;
    }

private:
    std::weak_ptr<SearchBar> bar_;
};

std::shared_ptr<SearchBar> SearchBar::create(const gfx::Rect& frame)
{
    auto bar = std::shared_ptr<SearchBar>(new SearchBar(frame));
    bar->install();
    return bar;
}

SearchBar::SearchBar(const gfx::Rect& frame)
    : View(frame)
{
}

SearchBar::~SearchBar() = default;

void SearchBar::install()
{
    // Needs an owning shared_ptr, which is why create() calls install() after construction and the
    // constructor does not. The closures below take only the weak pointer, since the bar owns the
    // controls that keep them and a strong one would form a cycle.
    auto self = std::static_pointer_cast<SearchBar>(shared_from_this());
    std::weak_ptr<SearchBar> weak = self;
    field_ = TextField::create();
    field_->setBackgroundColor(gfx::Color::whiteColor());
    field_->layer().setCornerRadius(5);
    field_->setFont(gfx::Font::systemFontOfSize(14));
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setLeftView(MagnifierView::create());
    field_->setLeftViewMode(TextFieldViewMode::Always);
    fieldDelegate_ = std::make_shared<FieldDelegate>(weak);
    field_->setDelegate(fieldDelegate_);
    field_->addAction(
        [weak](Control& sender) {
            auto bar = weak.lock();
            if (!bar)
                return;
            // The bookmark is brought up to date before the delegate is told, so a delegate that
            // looks at the bar finds it matching the new text.
            bar->updateBookmark();
            if (auto d = bar->delegate())
                d->textDidChange(*bar, static_cast<TextField&>(sender).text());
        },
        ControlEventEditingChanged);
    addSubview(field_);

    // Not added as a subview of the bar: updateBookmark() hands it to the field as its right view
    // when it is due.
    bookmark_ = Button::create({ 0, 0, 28, 28 }, ButtonType::System);
    bookmark_->setTitle(std::string("☰"));
    bookmark_->setAccessibilityIdentifier("searchBar.bookmark");
    bookmark_->addAction(
        [weak](Control&) {
            auto bar = weak.lock();
            if (!bar)
                return;
            if (auto d = bar->delegate())
                d->searchBarBookmarkButtonClicked(*bar);
        },
        ControlEventTouchUpInside);

    // The title is chosen once, when the bar is built. rfind with position 0 can match only at the
    // start, so it works as a prefix test: "zh-Hans" matches and "en" does not.
    cancel_ = Button::create({}, ButtonType::System);
    // The platform's own title, in the user's language.
    cancel_->setTitle(Locale::current().identifier().rfind("zh", 0) == 0 ? "取消" : "Cancel");
    cancel_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    cancel_->setHidden(true);
    cancel_->addAction(
        [weak](Control&) {
            auto bar = weak.lock();
            if (!bar)
                return;
            if (auto d = bar->delegate())
                d->searchBarCancelButtonClicked(*bar);
        },
        ControlEventTouchUpInside);
    addSubview(cancel_);
    // Placed at once, so a tap that comes before the first layout pass finds the field.
    layoutSubviews();
}

std::string SearchBar::text() const
{
    return field_->text();
}

void SearchBar::setText(std::string text)
{
    field_->setText(std::move(text));
    // Done here directly, because the editing action that does it for typing is meant for the
    // user's changes.
    updateBookmark();
}

void SearchBar::setShowsBookmarkButton(bool shows)
{
    showsBookmarkButton_ = shows;
    updateBookmark();
}

void SearchBar::updateBookmark()
{
    // The platform's bar shows the bookmark in place of the clear button while there is no text.
    const bool shown = showsBookmarkButton_ && field_->text().empty();
    // Both branches compare with the current right view, so repeated calls change nothing. Removal
    // happens only when that view is the bookmark, so another right view set through searchField()
    // is not cleared here.
    if (shown && field_->rightView() != bookmark_) {
        field_->setRightView(bookmark_);
        field_->setRightViewMode(TextFieldViewMode::Always);
    } else if (!shown && field_->rightView() == bookmark_) {
        field_->setRightView(nullptr);
    }
}

std::string SearchBar::placeholder() const
{
    return field_->placeholder();
}

void SearchBar::setPlaceholder(std::string placeholder)
{
    field_->setPlaceholder(std::move(placeholder));
}

void SearchBar::setShowsCancelButton(bool shows, bool animated)
{
    (void)animated;
    showsCancelButton_ = shows;
    cancel_->setHidden(!shows);
    // The field's width depends on whether the cancel button shows, so both are placed again at
    // once.
    layoutSubviews();
}

bool SearchBar::isFirstResponder() const
{
    return field_->isFirstResponder();
}

bool SearchBar::becomeFirstResponder()
{
    return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder()
{
    return field_->resignFirstResponder();
}

void SearchBar::layoutSubviews()
{
    // Works from the right edge inwards. On a 320 by 44 bar with a cancel title 50 wide, the
    // button is 58 wide and starts at 254; the field runs from 8 to 246, leaving one margin
    // between them. Without the button the field runs to 312.
    gfx::Rect b = bounds();
    double right = b.maxX() - margin;
    if (showsCancelButton_) {
        gfx::Size title = gfx::TextLayout::sizeOfLine(cancel_->currentTitle(), cancel_->titleLabel()->font());
        double width = std::ceil(title.width) + 8;
        cancel_->setFrame({ right - width, b.minY(), width, b.size.height });
        right -= width + margin;
    }
    // The lower limit of 0 keeps the field from getting a negative width when the bar is too
    // narrow for the button and margins.
    field_->setFrame({ b.minX() + margin, b.midY() - fieldHeight / 2,
        std::max(0.0, right - b.minX() - margin), fieldHeight });
}

gfx::Size SearchBar::sizeThatFits(gfx::Size size) const
{
    // A proposed width of zero or less means no preference, so the present width is kept; the
    // height does not depend on the input.
    return { size.width > 0 ? size.width : bounds().size.width, 44 };
}

std::string SearchBar::displayedText() const
{
    return field_->displayedText();
}

void SearchBar::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    if (style_ == SearchBarStyle::Minimal)
        return;
    gfx::Rect b = bounds();
    // An image replaces both the colour and the thin bottom line, and the Minimal style above
    // skips the image too.
    if (backgroundImage_) {
        context.drawImage(*backgroundImage_, b);
        return;
    }
    context.setFillColor(barTintColor_.value_or(defaultBarColor()));
    context.fillRect(b);
    context.setFillColor(gfx::Color(0.7, 0.7, 0.72));
    context.fillRect({ b.minX(), b.maxY() - 0.5, b.size.width, 0.5 });
}

} // namespace platform::ui
