/*
 * Answers the keyboard's will-show and will-hide notifications by changing a scroll view's bottom
 * inset and offset. Attaching makes a record that both observers share. On will-show the overlap
 * is added to the inset first and the focused field scrolled clear second, because the scroll
 * relies on the recorded overlap and the wider range. On will-hide the overlap drops to 0, which
 * puts the saved inset back. Records sit in one map and hold their views weakly, so they keep no
 * scroll view alive.
 */
#include "Platform/UI/KeyboardAvoidance.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <algorithm>
#include <map>
#include <optional>

namespace platform::ui {

namespace {

// The room left between the field's bottom and the keyboard's top.
constexpr double kFieldMargin = 8;

struct Avoidance {
    std::weak_ptr<ScrollView> scroll;
    std::optional<gfx::EdgeInsets> resting; // the owner's inset, while the keyboard's part is added
    double overlap = 0;
    std::weak_ptr<View> action; // shown above the keyboard too, when the field can stay in sight
};

// One record per scroll view that has the behaviour, found by its address; dropped with its view.
std::map<const ScrollView*, std::shared_ptr<Avoidance>>& avoidances()
{
    static std::map<const ScrollView*, std::shared_ptr<Avoidance>> all;
    return all;
}

// The upper bound is never let below the lower one, as std::clamp requires; when the maximum is
// under the minimum, the offset rests at the minimum.
gfx::Point withinContent(const ScrollView& scroll, gfx::Point offset)
{
    const gfx::Point low = scroll.minimumContentOffset();
    const gfx::Point high = scroll.maximumContentOffset();
    return { std::clamp(offset.x, low.x, std::max(low.x, high.x)),
        std::clamp(offset.y, low.y, std::max(low.y, high.y)) };
}

void applyOverlap(Avoidance& state, ScrollView& scroll, const std::optional<gfx::Rect>& keyboard)
{
    double overlap = 0;
    if (keyboard && scroll.window()) {
        // The keyboard's frame is in screen coordinates, so the window's origin is added to the
        // converted rectangle before the two are compared.
        gfx::Rect onScreen = scroll.convertRectToView(scroll.bounds(), nullptr);
        const gfx::Point origin = scroll.window()->frame().origin;
        onScreen.origin.x += origin.x;
        onScreen.origin.y += origin.y;
        // A view reaching from 64 to 568 on screen with the keyboard's top at 352 gets an overlap
        // of 216.
        if (!onScreen.intersection(*keyboard).isEmpty())
            overlap = std::clamp(onScreen.maxY() - keyboard->minY(), 0.0, scroll.bounds().size.height);
    }
    if (overlap == state.overlap)
        return;
    // Saved only when no inset is held yet, so a keyboard growing from 216 to 260 gives the
    // owner's inset plus 260, not plus 476.
    if (overlap > 0 && !state.resting)
        state.resting = scroll.contentInset();
    state.overlap = overlap;
    if (!state.resting)
        return;
    gfx::EdgeInsets inset = *state.resting;
    inset.bottom += overlap;
    if (overlap == 0)
        state.resting.reset();
    scroll.setContentInset(inset);
    // The smaller inset shortens the scroll range, so an offset now past its end is pulled back.
    if (overlap == 0)
        scroll.setContentOffset(withinContent(scroll, scroll.contentOffset()));
}

void scrollFocusedFieldClear(const Avoidance& state, ScrollView& scroll)
{
    auto field = std::dynamic_pointer_cast<View>(Responder::firstResponder());
    if (!field || state.overlap <= 0 || !field->isDescendantOfView(&scroll))
        return;
    // Pending layout is done first so that the frames converted below are current.
    scroll.layoutIfNeeded();
    const gfx::Rect rect = field->convertRectToView(field->bounds(), &scroll);
    const double visibleHeight = scroll.bounds().size.height - state.overlap;
    gfx::Point offset = scroll.contentOffset();
    // With 288 visible and a field ending at 400, the offset becomes 400 + 8 - 288 = 120.
    if (rect.maxY() + kFieldMargin > offset.y + visibleHeight)
        offset.y = rect.maxY() + kFieldMargin - visibleHeight;
    // Checked second, so a field taller than the visible part shows its top rather than its
    // bottom.
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    if (auto action = state.action.lock();
        action && action->isDescendantOfView(&scroll) && !action->isHidden()) {
        const gfx::Rect target = action->convertRectToView(action->bounds(), &scroll);
        const double showing = target.maxY() + kFieldMargin - visibleHeight;
        // As far as the field stays below the top inset (what the bars cover).
        const double keepsField = rect.minY() - scroll.contentInset().top;
        // The action only ever scrolls further down, and stops where the field's top would pass
        // under the top inset.
        if (showing > offset.y)
            offset.y = std::max(offset.y, std::min(showing, keepsField));
    }
    scroll.setContentOffset(withinContent(scroll, offset));
}

const Avoidance* find(const ScrollView& scrollView)
{
    // An expired record counts as none, since its address may now belong to another view.
    auto it = avoidances().find(&scrollView);
    if (it == avoidances().end() || it->second->scroll.expired())
        return nullptr;
    return it->second.get();
}

} // namespace

void KeyboardAvoidance::attach(const std::shared_ptr<ScrollView>& scrollView)
{
    if (!scrollView || find(*scrollView))
        return;
    // Records of scroll views that are gone make room (an address may come back for a new view).
    for (auto it = avoidances().begin(); it != avoidances().end();)
        it = it->second->scroll.expired() ? avoidances().erase(it) : std::next(it);
    auto state = std::make_shared<Avoidance>();
    state->scroll = scrollView;
    avoidances()[scrollView.get()] = state;
    auto& center = NotificationCenter::defaultCenter();
    const std::weak_ptr<void> owner = scrollView;
    // Will-show comes for every field that takes the keyboard, so moving between fields scrolls too.
    center.addObserver(owner, KeyboardWillShowNotification, nullptr, [state](const Notification& n) {
        if (auto scroll = state->scroll.lock()) {
            applyOverlap(
                *state, *scroll, Keyboard::frameFromUserInfo(n.userInfo, KeyboardFrameEndUserInfoKey));
            scrollFocusedFieldClear(*state, *scroll);
        }
    });
    center.addObserver(owner, KeyboardWillHideNotification, nullptr, [state](const Notification&) {
        if (auto scroll = state->scroll.lock())
            applyOverlap(*state, *scroll, std::nullopt);
    });
}

void KeyboardAvoidance::keepInReach(
    const std::shared_ptr<ScrollView>& scrollView, const std::shared_ptr<View>& action)
{
    if (!scrollView)
        return;
    attach(scrollView);
    // Replaces any earlier action; a null one clears it. It takes effect at the next will-show.
    if (auto it = avoidances().find(scrollView.get()); it != avoidances().end())
        it->second->action = action;
}

bool KeyboardAvoidance::isAttached(const ScrollView& scrollView)
{
    return find(scrollView) != nullptr;
}

double KeyboardAvoidance::keyboardOverlap(const ScrollView& scrollView)
{
    const Avoidance* state = find(scrollView);
    return state ? state->overlap : 0;
}

} // namespace platform::ui
