#include "Apps/WalletHost/WalletHostLayoutCheck.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <typeinfo>

namespace {

namespace ui = platform::ui;
namespace gfx = platform::gfx;

// Half a point either way is rounding, not a fault.
constexpr double kSlack = 0.5;

std::string layoutTypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string layoutClassName(const ui::View& view)
{
    return layoutTypeName(typeid(view));
}

std::string layoutText(const ui::View& view)
{
    std::string text = view.displayedText();
    if (auto field = dynamic_cast<const ui::TextField*>(&view); field && text.empty())
        text = field->placeholder();
    return text.empty() ? view.accessibilityLabel() : text;
}

std::string layoutNumber(double value)
{
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

// A frame that the page's design fixes on purpose: the view class and its text (a prefix; empty for
// any), the rule it is let off, and why.
struct LayoutException {
    const char* viewClass;
    const char* parentClass; // empty: any
    const char* textPrefix;
    const char* rule;
    const char* reason;
};

constexpr LayoutException kExceptions[] = {
    // The notice bar's line scrolls sideways through a fixed window: it is meant to run past it.
    { "ScrollingLabel", "", "", "text cut", "a marquee: the text moves through its window" },
    { "Label", "KVMyRedPaperCustomBarItemView", "", "past the screen",
        "the count badge stands 3 points inside the right end of the 60-point \"我的红包\" button, so past "
        "the bar's right margin" },
};

bool layoutExcused(const ui::View& view, const std::string& text, const std::string& rule)
{
    const std::string cls = layoutClassName(view);
    for (const auto& exception : kExceptions) {
        if (rule != exception.rule || cls != exception.viewClass || text.rfind(exception.textPrefix, 0) != 0)
            continue;
        if (*exception.parentClass == 0)
            return true;
        for (auto up = view.superview(); up; up = up->superview()) {
            if (layoutClassName(*up) == exception.parentClass)
                return true;
        }
    }
    return false;
}

// A page whose title comes from what it is opened with (a web page's document, the caller's record):
// made without that, it has none to show.
constexpr const char* kTitledByOpener[]
    = { "BankAgreementServiceViewController", "KVCCROverViewController", "LicaiBuyWebViewController" };

// Pages shown without a bar of their own where they belong (the lock screen has its own window).
constexpr const char* kBarless[] = { "GesturePasswordCheckViewController" };

struct LayoutScan {
    std::string page;
    gfx::Rect screen;
    std::vector<WalletHostLayoutFinding> findings;

    void add(const ui::View& view, const std::string& rule, const std::string& detail)
    {
        const std::string text = layoutText(view);
        if (layoutExcused(view, text, rule))
            return;
        findings.push_back({ page, layoutClassName(view), text, rule, detail });
    }
};

bool shown(const ui::View& view)
{
    return !view.isHidden() && view.alpha() > 0.01;
}

// On the screen, in screen points.
gfx::Rect onScreen(const ui::View& view)
{
    gfx::Rect rect = view.convertRectToView(view.bounds(), nullptr);
    if (auto window = view.window()) {
        rect.origin.x += window->frame().origin.x;
        rect.origin.y += window->frame().origin.y;
    }
    return rect;
}

// Whether any part of the view can be seen: inside the screen and inside every clipping ancestor.
bool visibleOnScreen(const ui::View& view, const gfx::Rect& screen)
{
    gfx::Rect rect = onScreen(view);
    if (rect.intersection(screen).isEmpty())
        return false;
    for (auto up = view.superview(); up; up = up->superview()) {
        if (up->clipsToBounds() && rect.intersection(onScreen(*up)).isEmpty())
            return false;
    }
    return true;
}

// The part of a rect (in screen points) of the view that its clipping ancestors let show.
gfx::Rect clippedByAncestors(const ui::View& view, gfx::Rect rect)
{
    for (auto up = view.superview(); up && !rect.isEmpty(); up = up->superview()) {
        if (up->clipsToBounds())
            rect = rect.intersection(onScreen(*up));
    }
    return rect;
}

// A view drawn with a colour that hides all that lies under it.
bool paintsOver(const ui::View& view)
{
    const auto colour = view.backgroundColor();
    return shown(view) && view.alpha() > 0.99 && colour && colour->alpha() > 0.99;
}

// Whether an opaque view drawn later (a later sibling of the view or of one of its ancestors) hides
// all of the view that shows: the page under one being pushed, a form under a full-screen sheet.
bool coveredFromAbove(const ui::View& view, const gfx::Rect& screen)
{
    const gfx::Rect seen = clippedByAncestors(view, onScreen(view)).intersection(screen);
    if (seen.isEmpty())
        return true;
    const ui::View* node = &view;
    for (auto up = view.superview(); up; node = up.get(), up = up->superview()) {
        const auto& kids = up->subviews();
        auto at = std::find_if(kids.begin(), kids.end(), [&](const auto& kid) { return kid.get() == node; });
        for (auto it = at == kids.end() ? at : at + 1; it != kids.end(); ++it) {
            if (!paintsOver(**it))
                continue;
            const gfx::Rect over = clippedByAncestors(**it, onScreen(**it));
            if (seen.minX() >= over.minX() - kSlack && seen.maxX() <= over.maxX() + kSlack
                && seen.minY() >= over.minY() - kSlack && seen.maxY() <= over.maxY() + kSlack)
                return true;
        }
    }
    return false;
}

// A view that is moving (it or a view that carries it is animating: a page sliding in, an alert
// popping up) stands where it is for a moment only: where it runs is judged once it has come to rest.
bool inMotion(const ui::View& view)
{
    if (view.hasRunningAnimations())
        return true;
    for (auto up = view.superview(); up; up = up->superview()) {
        if (up->hasRunningAnimations())
            return true;
    }
    return false;
}

bool insideScrollView(const ui::View& view)
{
    for (auto up = view.superview(); up; up = up->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(up.get()))
            return true;
    }
    return false;
}

void checkLabel(LayoutScan& scan, const ui::Label& label)
{
    const std::string text = label.displayedText();
    if (text.empty())
        return;
    const gfx::Size room = label.bounds().size;
    if (room.width <= 0 || room.height <= 0)
        return;
    if (label.numberOfLines() == 1) {
        const double width = label.hasAttributedText()
            ? label.sizeThatFits({}).width
            : gfx::TextLayout::sizeOfLine(text, label.fittedFont()).width;
        if (width > room.width + kSlack)
            scan.add(label, "text cut",
                "needs " + layoutNumber(width) + " points of width, has " + layoutNumber(room.width));
        return;
    }
    // Several lines (or any number): the wrapped text must fit the height the frame gives.
    const gfx::Size all = label.sizeThatFits({ room.width, 0 });
    if (all.height > room.height + kSlack) {
        const gfx::Size oneLine = label.sizeThatFits({ 1e6, 0 });
        // A frame shorter than one line still shows its line whole; more lines than fit are cut.
        if (all.height > oneLine.height + kSlack && all.height > room.height + 2)
            scan.add(label, "text cut",
                "needs " + layoutNumber(all.height) + " points of height, has " + layoutNumber(room.height));
    }
}

void checkField(LayoutScan& scan, const ui::TextField& field)
{
    const std::string text = field.text().empty() ? field.placeholder() : field.text();
    if (text.empty() || field.isSecureTextEntry())
        return;
    const gfx::Rect inside = field.text().empty() ? field.placeholderRectForBounds(field.bounds())
                                                  : field.textRectForBounds(field.bounds());
    const gfx::Size size = gfx::TextLayout::sizeOfLine(text, field.font());
    if (field.text().empty() && size.width > inside.size.width + kSlack && !field.adjustsFontSizeToFitWidth())
        scan.add(field, "text cut",
            "the placeholder needs " + layoutNumber(size.width) + " points of width, has "
                + layoutNumber(inside.size.width));
}

// An overlap of more than a sliver in both directions.
bool overlaps(const gfx::Rect& a, const gfx::Rect& b)
{
    const gfx::Rect both = a.intersection(b);
    return !both.isEmpty() && both.size.width > 2 && both.size.height > 2;
}

bool contains(const gfx::Rect& outer, const gfx::Rect& inner)
{
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack
        && inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool isInteractiveControl(const ui::View& view)
{
    auto control = dynamic_cast<const ui::Control*>(&view);
    return control && control->isEnabled() && view.isUserInteractionEnabled();
}

// A button that shows something (a title, a picture, a background) rather than a bare touch area.
bool drawsItself(const ui::View& view)
{
    auto button = dynamic_cast<const ui::Button*>(&view);
    if (!button)
        return false;
    const auto colour = button->backgroundColor();
    return !button->currentTitle().empty() || button->currentImage() || button->currentBackgroundImage()
        || (colour && colour->alpha() > 0.01);
}

// Where a label's glyphs are, in its superview's coordinates.
gfx::Rect drawnTextFrame(const ui::Label& label)
{
    const gfx::Rect b = label.bounds();
    gfx::Rect text = label.textRectForBounds(b, label.numberOfLines());
    double x = b.minX();
    if (!label.hasAttributedText() && label.textAlignment() == gfx::TextAlignment::Center)
        x = b.midX() - text.size.width / 2;
    else if (!label.hasAttributedText() && label.textAlignment() == gfx::TextAlignment::Right)
        x = b.maxX() - text.size.width;
    const gfx::Rect local { x, b.midY() - text.size.height / 2, text.size.width, text.size.height };
    const gfx::Rect frame = label.frame();
    return local.offsetBy(frame.minX() - b.minX(), frame.minY() - b.minY());
}

// Where a picture's pixels are, in its superview's coordinates (its content mode places them).
gfx::Rect drawnPictureFrame(const ui::ImageView& view)
{
    const gfx::Rect frame = view.frame();
    const gfx::Size image = view.image()->size();
    const gfx::Size room = frame.size;
    if (image.width <= 0 || image.height <= 0)
        return frame;
    double x = frame.minX(), y = frame.minY(), w = image.width, h = image.height;
    switch (view.contentMode()) {
    case ui::ContentMode::ScaleToFill:
    case ui::ContentMode::ScaleAspectFill:
    case ui::ContentMode::Redraw:
        return frame;
    case ui::ContentMode::ScaleAspectFit: {
        const double f = std::min(room.width / image.width, room.height / image.height);
        w = image.width * f;
        h = image.height * f;
        return { frame.midX() - w / 2, frame.midY() - h / 2, w, h };
    }
    case ui::ContentMode::Left:
    case ui::ContentMode::TopLeft:
    case ui::ContentMode::BottomLeft:
        break;
    case ui::ContentMode::Right:
    case ui::ContentMode::TopRight:
    case ui::ContentMode::BottomRight:
        x = frame.maxX() - w;
        break;
    default:
        x = frame.midX() - w / 2;
    }
    switch (view.contentMode()) {
    case ui::ContentMode::Top:
    case ui::ContentMode::TopLeft:
    case ui::ContentMode::TopRight:
        break;
    case ui::ContentMode::Bottom:
    case ui::ContentMode::BottomLeft:
    case ui::ContentMode::BottomRight:
        y = frame.maxY() - h;
        break;
    default:
        y = frame.midY() - h / 2;
    }
    return { x, y, w, h };
}

// Where a button shows something, in its superview's coordinates: the whole frame when it has a
// background, else its title's glyphs and its picture's pixels.
gfx::Rect drawnButtonFrame(const ui::Button& button)
{
    const auto colour = button.backgroundColor();
    if (button.currentBackgroundImage() || (colour && colour->alpha() > 0.01))
        return button.frame();
    std::optional<gfx::Rect> drawn;
    auto add = [&](const gfx::Rect& inButton) {
        const gfx::Rect r = inButton.offsetBy(
            button.frame().minX() - button.bounds().minX(), button.frame().minY() - button.bounds().minY());
        drawn = drawn ? drawn->unionWith(r) : r;
    };
    if (auto title = button.titleLabel(); title && !title->isHidden() && !title->displayedText().empty())
        add(drawnTextFrame(*title));
    if (auto picture = button.imageView(); picture && !picture->isHidden() && picture->image())
        add(drawnPictureFrame(*picture));
    return drawn.value_or(gfx::Rect {});
}

// What a sibling shows, for overlaps: a field's whole frame, a button's drawn parts.
gfx::Rect drawnControlFrame(const ui::View& view)
{
    if (auto button = dynamic_cast<const ui::Button*>(&view))
        return drawnButtonFrame(*button);
    return view.frame();
}

void checkSiblings(LayoutScan& scan, const ui::View& parent, const gfx::Rect& screen)
{
    std::vector<std::shared_ptr<ui::View>> kids;
    for (auto& kid : parent.subviews()) {
        if (shown(*kid) && visibleOnScreen(*kid, screen) && !coveredFromAbove(*kid, screen))
            kids.push_back(kid);
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        for (std::size_t j = i + 1; j < kids.size(); ++j) {
            const auto& a = *kids[i];
            const auto& b = *kids[j]; // drawn over a
            const bool shows = (drawsItself(a) || dynamic_cast<const ui::TextField*>(&a))
                && (drawsItself(b) || dynamic_cast<const ui::TextField*>(&b));
            if (shows && isInteractiveControl(a) && isInteractiveControl(b)
                && overlaps(drawnControlFrame(a), drawnControlFrame(b)) && !contains(a.frame(), b.frame())
                && !contains(b.frame(), a.frame())) {
                scan.add(b, "overlap", "covers the " + layoutClassName(a) + " \"" + layoutText(a) + "\"");
                continue;
            }
            // A caption under a picture or control drawn over it, which does not hold the whole
            // caption as its background would.
            auto label = dynamic_cast<const ui::Label*>(&a);
            auto picture = dynamic_cast<const ui::ImageView*>(&b);
            const bool covering = (picture && picture->image()) || drawsItself(b);
            if (!label || !covering || label->displayedText().empty() || contains(b.frame(), a.frame()))
                continue;
            const gfx::Rect over = picture ? drawnPictureFrame(*picture) : drawnControlFrame(b);
            if (overlaps(drawnTextFrame(*label), over))
                scan.add(a, "overlap", "its text lies under the " + layoutClassName(b));
        }
    }
}

void scanView(LayoutScan& scan, const ui::View& view)
{
    if (!shown(view))
        return;
    // What no one can see is not judged: beside the screen, clipped away, or under an opaque view.
    const bool visible = visibleOnScreen(view, scan.screen) && !coveredFromAbove(view, scan.screen);
    if (visible) {
        if (auto label = dynamic_cast<const ui::Label*>(&view))
            checkLabel(scan, *label);
        else if (auto field = dynamic_cast<const ui::TextField*>(&view))
            checkField(scan, *field);
        // What is drawn: a label's glyphs, a picture's pixels, a field; a button's title is its label.
        std::optional<gfx::Rect> drawn;
        if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->displayedText().empty())
            drawn = drawnTextFrame(*label);
        else if (auto picture = dynamic_cast<const ui::ImageView*>(&view); picture && picture->image())
            drawn = drawnPictureFrame(*picture);
        else if (dynamic_cast<const ui::TextField*>(&view))
            drawn = view.frame();
        if (drawn && view.superview() && !insideScrollView(view) && !inMotion(view)) {
            gfx::Rect rect = view.superview()->convertRectToView(*drawn, nullptr);
            if (auto window = view.window())
                rect = rect.offsetBy(window->frame().origin.x, window->frame().origin.y);
            // Only what its clipping ancestors let show counts, and only when it stands across the
            // edge: a view wholly beside the screen (a pager's next page) is off it on purpose.
            const gfx::Rect seen = clippedByAncestors(view, rect);
            const bool across = !seen.intersection(scan.screen).isEmpty();
            if (across
                && (seen.minX() < scan.screen.minX() - kSlack || seen.maxX() > scan.screen.maxX() + kSlack))
                scan.add(view, "past the screen",
                    "spans x " + layoutNumber(seen.minX()) + " to " + layoutNumber(seen.maxX()));
        }
        checkSiblings(scan, view, scan.screen);
    }
    // A control draws its own parts (a button's title label is checked as a label).
    for (auto& kid : view.subviews())
        scanView(scan, *kid);
}

// Where the page's bars and the keyboard lie on the screen, while they show.
struct Covers {
    std::optional<gfx::Rect> navigationBar;
    std::optional<gfx::Rect> tabBar;
    std::optional<gfx::Rect> keyboard;
    // The scroll view that holds the field being edited (none: the page itself): its form.
    const ui::View* form = nullptr;
};

// The nearest scroll view that carries the view, or none.
const ui::View* carryingScrollView(const ui::View& view)
{
    for (auto up = view.superview(); up; up = up->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(up.get()))
            return up.get();
    }
    return nullptr;
}

// What a person reads or touches: a label's glyphs, a button that shows itself, a field, a text view,
// a slider. Empty for anything else.
std::optional<gfx::Rect> readableOrTouchable(const ui::View& view)
{
    // A button's title is judged with its button.
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->displayedText().empty())
        return dynamic_cast<const ui::Button*>(view.superview().get())
            ? std::nullopt
            : std::optional(drawnTextFrame(*label));
    if (auto button = dynamic_cast<const ui::Button*>(&view); button && drawsItself(*button))
        return drawnButtonFrame(*button);
    if (dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view)
        || dynamic_cast<const ui::Slider*>(&view))
        return view.frame();
    return std::nullopt;
}

bool isField(const ui::View& view)
{
    return dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view);
}

// Whether the scroll views that carry the view rest where a person first sees them (at the top of their
// insets): content they were scrolled to put under a bar is not the page's layout.
bool carriersAtTop(const ui::View& view)
{
    for (auto up = view.superview(); up; up = up->superview()) {
        auto scroll = dynamic_cast<const ui::ScrollView*>(up.get());
        if (scroll && scroll->contentOffset().y > scroll->minimumContentOffset().y + kSlack)
            return false;
    }
    return true;
}

// How far the scroll views that carry the view can still move it up (toward the top of the screen).
double roomToScrollUp(const ui::View& view)
{
    double room = 0;
    for (auto up = view.superview(); up; up = up->superview()) {
        if (auto scroll = dynamic_cast<const ui::ScrollView*>(up.get()); scroll && scroll->isScrollEnabled())
            room += std::max(0.0, scroll->maximumContentOffset().y - scroll->contentOffset().y);
    }
    return room;
}

// An overlap of more than a sliver, in screen points.
double overlapHeight(const gfx::Rect& a, const gfx::Rect& b)
{
    const gfx::Rect both = a.intersection(b);
    return both.isEmpty() || both.size.width <= 2 ? 0 : both.size.height;
}

// A view a finger works by its own recognizers (a slide bar), not a scroll view's pan.
bool takesGestures(const ui::View& view)
{
    return view.isUserInteractionEnabled() && !view.gestureRecognizers().empty()
        && !dynamic_cast<const ui::ScrollView*>(&view);
}

// A field, a button or a text of the page that a bar or the keyboard lies over.
void scanCovered(LayoutScan& scan, const ui::View& view, const Covers& covers, bool editing)
{
    if (!shown(view))
        return;
    if (dynamic_cast<const ui::NavigationBar*>(&view) || dynamic_cast<const ui::TabBar*>(&view))
        return;
    const auto drawn = readableOrTouchable(view);
    // A small view worked by its own recognizers (a slide bar) must stay in reach of the finger too.
    const bool worked = takesGestures(view) && view.frame().size.height < scan.screen.size.height / 2;
    if ((drawn || worked) && view.superview() && !inMotion(view) && visibleOnScreen(view, scan.screen)
        && !coveredFromAbove(view, scan.screen)) {
        gfx::Rect rect = view.superview()->convertRectToView(drawn.value_or(view.frame()), nullptr);
        if (auto window = view.window())
            rect = rect.offsetBy(window->frame().origin.x, window->frame().origin.y);
        rect = clippedByAncestors(view, rect).intersection(scan.screen);
        if (drawn && covers.navigationBar && overlapHeight(rect, *covers.navigationBar) > 2
            && carriersAtTop(view))
            scan.add(view, "under a bar",
                "the navigation bar covers " + layoutNumber(overlapHeight(rect, *covers.navigationBar))
                    + " of its " + layoutNumber(rect.size.height) + " points");
        if (drawn && covers.tabBar && overlapHeight(rect, *covers.tabBar) > 2
            && roomToScrollUp(view) < kSlack)
            scan.add(view, "under a bar",
                "the tab bar covers " + layoutNumber(overlapHeight(rect, *covers.tabBar)) + " of its "
                    + layoutNumber(rect.size.height) + " points");
        // While a field is edited the fields and buttons must stay in reach: in view, or a scroll away.
        const bool control = (isField(view) || dynamic_cast<const ui::Button*>(&view)
                                 || dynamic_cast<const ui::Slider*>(&view))
            && isInteractiveControl(view);
        // The controls of the form being edited, not the page's other links (a phone's keyboard lies
        // over those as it comes up).
        if (editing && covers.keyboard && (control || worked) && carryingScrollView(view) == covers.form) {
            const double under = overlapHeight(rect, *covers.keyboard);
            if (under > 2 && roomToScrollUp(view) + kSlack < rect.maxY() - covers.keyboard->minY())
                scan.add(view, "under the keyboard",
                    "the keyboard covers " + layoutNumber(under) + " of its " + layoutNumber(rect.size.height)
                        + " points");
        }
    }
    for (auto& kid : view.subviews())
        scanCovered(scan, *kid, covers, editing);
}

// What a finger can tap: a control that shows itself and takes touches, or a cell with text.
bool isTappableItem(const ui::View& view)
{
    if (!view.isUserInteractionEnabled())
        return false;
    if (auto control = dynamic_cast<const ui::Control*>(&view))
        return control->isEnabled() && drawsItself(view);
    if (dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view))
        return !view.displayedText().empty();
    return false;
}

bool isBar(const ui::View& view)
{
    for (const ui::View* up = &view; up; up = up->superview().get()) {
        if (dynamic_cast<const ui::NavigationBar*>(up) || dynamic_cast<const ui::TabBar*>(up))
            return true;
    }
    return false;
}

// A tappable item whose middle another view of its window takes the touch from. A layer over the whole
// screen (a dimmed sheet, a guide) holds the page back on purpose; the bars are judged above.
void scanTapTargets(LayoutScan& scan, const ui::View& view)
{
    if (!shown(view) || !view.isUserInteractionEnabled())
        return;
    if (isTappableItem(view) && !inMotion(view) && visibleOnScreen(view, scan.screen)
        && !coveredFromAbove(view, scan.screen)) {
        const auto window = view.window();
        const gfx::Rect seen = clippedByAncestors(view, onScreen(view)).intersection(scan.screen);
        if (window && !seen.isEmpty()) {
            const gfx::Point middle { seen.midX() - window->frame().origin.x,
                seen.midY() - window->frame().origin.y };
            auto hit = window->hitTest(middle, nullptr);
            const bool own = hit
                && (hit.get() == &view || hit->isDescendantOfView(&view)
                    || view.isDescendantOfView(hit.get()));
            if (hit && !own && !isBar(*hit)) {
                // The branch the covering view hangs on, below what it shares with the item.
                std::shared_ptr<ui::View> branch = hit;
                while (branch->superview() && !view.isDescendantOfView(branch->superview().get()))
                    branch = branch->superview();
                const gfx::Rect layer = onScreen(*branch);
                const bool wholeScreen = layer.size.width >= scan.screen.size.width - kSlack
                    && layer.size.height >= scan.screen.size.height - 64;
                if (!wholeScreen && !dynamic_cast<const ui::ApplicationWindow*>(branch.get()))
                    scan.add(view, "covered",
                        "a finger on its middle lands on the " + layoutClassName(*branch)
                            + (layoutText(*hit).empty() ? "" : " \"" + layoutText(*hit) + "\""));
            }
        }
    }
    for (auto& kid : view.subviews())
        scanTapTargets(scan, *kid);
}

// A web page's title is its document's: a page made without a document to load has none.
bool hasWebView(const ui::View& view)
{
    if (dynamic_cast<const ui::WebView*>(&view))
        return true;
    for (auto& kid : view.subviews()) {
        if (hasWebView(*kid))
            return true;
    }
    return false;
}

} // namespace

bool walletHostImageIsFlat(const gfx::Image& image, int fromRow)
{
    const std::uint8_t* bytes = image.pixelBytes();
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    if (!bytes || width <= 0 || height <= fromRow)
        return true;
    std::uint32_t first = 0;
    std::memcpy(&first, bytes + static_cast<std::ptrdiff_t>(fromRow) * image.bytesPerRow(), 4);
    for (int y = fromRow; y < height; ++y) {
        const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * image.bytesPerRow();
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * 4, 4);
            if (pixel != first)
                return false;
        }
    }
    return true;
}

std::string WalletHostLayoutFinding::describe() const
{
    std::string out = page + ": " + rule + ": " + viewClass;
    if (!text.empty())
        out += " \"" + text + "\"";
    if (!detail.empty())
        out += " (" + detail + ")";
    return out;
}

std::vector<WalletHostLayoutFinding> walletHostLayoutFindings(
    const platform::testing::UIDriver& driver, const std::string& pageName)
{
    LayoutScan scan;
    scan.page = pageName;
    scan.screen = ui::Screen::mainScreen().bounds();
    for (auto& window : driver.visibleWindows()) {
        window->layoutIfNeeded();
        scanView(scan, *window);
    }
    auto page = driver.topPage();
    if (!page || !page->isViewLoaded())
        return scan.findings;
    auto& view = *page->view();
    const gfx::Rect frame = onScreen(view);
    if (view.window() && frame.size.width < scan.screen.size.width - kSlack)
        scan.findings.push_back({ pageName, layoutClassName(view), "", "narrow page",
            "the page's view is " + layoutNumber(frame.size.width) + " points wide on a "
                + layoutNumber(scan.screen.size.width) + "-point screen" });
    auto nav = page->navigationController();
    const bool barShown = nav && !nav->isNavigationBarHidden();
    Covers covers;
    if (barShown && nav->navigationBar() && shown(*nav->navigationBar()) && nav->navigationBar()->window())
        covers.navigationBar = onScreen(*nav->navigationBar());
    if (auto tabs = page->tabBarController();
        tabs && tabs->tabBar() && shown(*tabs->tabBar()) && tabs->tabBar()->window())
        covers.tabBar = onScreen(*tabs->tabBar());
    auto& keyboard = ui::Keyboard::shared();
    auto editedView = std::dynamic_pointer_cast<ui::View>(ui::Responder::firstResponder());
    const bool editing = keyboard.isVisible() && editedView && editedView->isDescendantOfView(&view);
    if (editing) {
        covers.keyboard = keyboard.frame();
        covers.form = carryingScrollView(*editedView);
    }
    scanCovered(scan, view, covers, editing);
    scanTapTargets(scan, view);
    const std::string pageClass = layoutTypeName(typeid(*page));
    auto listed = [&](const auto& names) {
        for (const char* name : names) {
            if (pageClass == name)
                return true;
        }
        return false;
    };
    if (barShown && page->title().empty() && !listed(kTitledByOpener) && !listed(kBarless)
        && !hasWebView(view)) {
        auto item = page->navigationItem();
        if (!item || (item->title().empty() && !item->titleView()))
            scan.findings.push_back(
                { pageName, layoutClassName(view), "", "no title", "the navigation bar shows no title" });
    }
    // Below the bar (or the status bar) the page must show something.
    if (auto shot = driver.snapshotScreen()) {
        const double top = barShown ? 64 : 20;
        const int row = static_cast<int>(top * ui::Screen::mainScreen().scale());
        if (walletHostImageIsFlat(*shot, row))
            scan.findings.push_back({ pageName, layoutClassName(view), "", "flat page",
                "one flat colour below the navigation bar" });
    }
    return scan.findings;
}

std::string walletHostPageClassName(const ui::ViewController& page)
{
    std::string name = KVPageClassRegistry::classNameOf(page);
    return name.empty() ? layoutTypeName(typeid(page)) : name;
}

std::string walletHostPageTitle(ui::ViewController& page)
{
    if (!page.title().empty())
        return page.title();
    return page.navigationItem() ? page.navigationItem()->title() : std::string();
}

std::string walletHostFrontPageName(const platform::testing::UIDriver& driver)
{
    auto page = driver.topPage();
    if (!page)
        return "no page";
    const std::string title = walletHostPageTitle(*page);
    return walletHostPageClassName(*page) + (title.empty() ? "" : " \"" + title + "\"");
}
