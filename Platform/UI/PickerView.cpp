/*
 * Each column is a wheel whose place is a fractional row number, position, beside the whole row
 * last chosen, selected. Counts are loaded from the data source on first use; layout then places
 * the delegate's views around position, and drawing paints titles for the rows that have no view.
 * A drag moves position directly, and lifting the finger either settles on a row at once or lets a
 * timer run the wheel there first. Both ways end in settle, the one place that tells the delegate
 * about a new selection. One coasting timer and one touch record serve all columns, so a new touch
 * first stops a wheel that is still running.
 */
#include "Platform/UI/PickerView.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double sideMargin = 10;
constexpr double componentSpacing = 5;
// Movement below this many points still counts as a tap.
constexpr double tapSlop = 6;

} // namespace

std::shared_ptr<PickerView> PickerView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<PickerView>(new PickerView(frame));
}

PickerView::PickerView(const gfx::Rect& frame)
    : View(frame)
{
    setOpaque(false);
    // Layout and drawing reach past the visible edge by at least a row, and clipping hides that
    // overhang.
    setClipsToBounds(true);
}

PickerView::~PickerView()
{
    if (coastTimer_)
        RunLoop::main().cancelTimer(coastTimer_);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    reloadAllComponents();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate)
{
    delegate_ = std::move(delegate);
    reloadAllComponents();
}

void PickerView::ensureLoaded() const
{
    if (loaded_)
        return;
    // Set before the data source is asked, so that a data source calling back into the picker does
    // not start a second load.
    loaded_ = true;
    auto source = dataSource_.lock();
    long count
        = source ? std::max(0L, source->numberOfComponentsInPickerView(const_cast<PickerView&>(*this))) : 0;
    components_.resize(count);
    for (long c = 0; c < count; ++c)
        load(c);
}

void PickerView::load(long component) const
{
    auto source = dataSource_.lock();
    Component& c = components_[component];
    c.rows = source ? std::max(0L, source->numberOfRowsInComponent(const_cast<PickerView&>(*this), component))
                    : 0;
    // Shrinking from 10 rows to 3 moves a selection of 7 to row 2; with no rows the selection
    // rests at 0. The position follows it, so a reload also drops any partial scroll.
    c.selected = std::clamp(c.selected, 0L, std::max(0L, c.rows - 1));
    c.position = static_cast<double>(c.selected);
    for (auto& [row, view] : c.views)
        view->removeFromSuperview();
    // Forgetting the views makes the next layout ask the delegate again for every visible row.
    c.views.clear();
}

long PickerView::numberOfComponents() const
{
    ensureLoaded();
    return static_cast<long>(components_.size());
}

long PickerView::numberOfRowsInComponent(long component) const
{
    ensureLoaded();
    return component >= 0 && component < numberOfComponents() ? components_[component].rows : 0;
}

void PickerView::reloadAllComponents()
{
    ensureLoaded();
    // Selections survive a reload (clamped to the new counts).
    std::vector<long> selections;
    for (const auto& c : components_)
        selections.push_back(c.selected);
    // The views must leave the hierarchy before components_ is cleared, since these maps are the
    // record of which subviews belong to rows.
    for (auto& c : components_) {
        for (auto& [row, view] : c.views)
            view->removeFromSuperview();
    }
    loaded_ = false;
    components_.clear();
    auto source = dataSource_.lock();
    long count = source ? std::max(0L, source->numberOfComponentsInPickerView(*this)) : 0;
    loaded_ = true;
    components_.resize(count);
    for (long c = 0; c < count; ++c) {
        // The old selection goes in before load, which clamps it to the new row count.
        if (c < static_cast<long>(selections.size()))
            components_[c].selected = selections[c];
        load(c);
    }
    setNeedsLayout();
}

void PickerView::reloadComponent(long component)
{
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents())
        return;
    load(component);
    setNeedsLayout();
}

std::vector<double> PickerView::componentWidths() const
{
    ensureLoaded();
    long n = static_cast<long>(components_.size());
    std::vector<double> widths(n, 0);
    if (n == 0)
        return widths;
    auto d = delegate_.lock();
    double fixed = 0;
    long automatic = 0;
    for (long c = 0; c < n; ++c) {
        if (d) {
            if (auto w = d->widthForComponent(const_cast<PickerView&>(*this), c)) {
                widths[c] = std::max(0.0, *w);
                fixed += widths[c];
                continue;
            }
        }
        // Marks a column that shares the leftover width. Delegate widths are raised to at least 0,
        // so none can be mistaken for the mark.
        widths[c] = -1;
        ++automatic;
    }
    // For a width of 320 and three columns, one fixed at 100, 290 points are available (320 - 20 -
    // 10) and each automatic column gets (290 - 100) / 2 = 95.
    double available = bounds().size.width - 2 * sideMargin - componentSpacing * (n - 1);
    double share = automatic ? std::max(0.0, available - fixed) / automatic : 0;
    for (auto& w : widths) {
        if (w < 0)
            w = share;
    }
    return widths;
}

gfx::Rect PickerView::rectForComponent(long component) const
{
    auto widths = componentWidths();
    // This also returns for a picker without columns, before the unsigned size() - 1 below could
    // wrap around.
    if (component < 0 || component >= static_cast<long>(widths.size()))
        return gfx::Rect::zero();
    double total = componentSpacing * (widths.size() - 1);
    for (double w : widths)
        total += w;
    // Columns are centred as a group.
    double x = bounds().minX() + (bounds().size.width - total) / 2;
    for (long c = 0; c < component; ++c)
        x += widths[c] + componentSpacing;
    return { x, bounds().minY(), widths[component], bounds().size.height };
}

long PickerView::componentAtPoint(gfx::Point point) const
{
    for (long c = 0; c < numberOfComponents(); ++c) {
        // Only x is compared. A point exactly halfway between two columns goes to the right one,
        // and a point outside the outer columns gives -1.
        gfx::Rect r = rectForComponent(c);
        // The spacing between columns belongs to the nearer one.
        if (point.x >= r.minX() - componentSpacing / 2 && point.x < r.maxX() + componentSpacing / 2)
            return c;
    }
    return -1;
}

gfx::Size PickerView::rowSizeForComponent(long component) const
{
    double height = defaultRowHeight;
    if (auto d = delegate_.lock()) {
        // Zero and negative heights fall back to the default, because layout, drawing and touch
        // handling divide by the row height.
        if (auto h = d->rowHeightForComponent(const_cast<PickerView&>(*this), component); h && *h > 0)
            height = *h;
    }
    return { rectForComponent(component).size.width, height };
}

gfx::Rect PickerView::selectionBandForComponent(long component) const
{
    double h = rowSizeForComponent(component).height;
    gfx::Rect column = rectForComponent(component);
    return { column.minX(), bounds().midY() - h / 2, column.size.width, h };
}

void PickerView::selectRow(long row, long component, bool animated)
{
    (void)animated;
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents())
        return;
    // A running timer would overwrite the position set below on its next tick. Passing false stops
    // it without settling, so the delegate hears nothing of a selection made in code.
    if (component == coastComponent_)
        stopCoasting(false);
    Component& c = components_[component];
    c.selected = std::clamp(row, 0L, std::max(0L, c.rows - 1));
    c.position = static_cast<double>(c.selected);
    setNeedsLayout();
}

long PickerView::selectedRowInComponent(long component) const
{
    ensureLoaded();
    // A column without rows stores a selection of 0, so the row count has to be checked to report
    // that nothing is selected.
    if (component < 0 || component >= numberOfComponents() || components_[component].rows == 0)
        return -1;
    return components_[component].selected;
}

std::shared_ptr<View> PickerView::viewForRow(long row, long component) const
{
    ensureLoaded();
    if (component < 0 || component >= numberOfComponents())
        return nullptr;
    // Holds just the rows placed by the last layout; a row out of view, or one the delegate gave
    // no view, yields null.
    auto it = components_[component].views.find(row);
    return it == components_[component].views.end() ? nullptr : it->second;
}

gfx::AttributedString PickerView::titleForRow(long row, long component, bool selected) const
{
    auto d = delegate_.lock();
    auto& self = const_cast<PickerView&>(*this);
    // An attributed title is used as it comes, so the selected colour affects plain titles only. A
    // row without either title shows "?".
    if (d) {
        if (auto attributed = d->attributedTitleForRow(self, row, component))
            return *attributed;
    }
    std::string title = d ? d->titleForRow(self, row, component).value_or("?") : "?";
    gfx::TextAttributes a;
    a.font = font_;
    a.foregroundColor = selected ? gfx::Color::blackColor() : gfx::Color(0.55, 0.55, 0.57);
    return gfx::AttributedString(title, a);
}

void PickerView::layoutSubviews()
{
    ensureLoaded();
    auto d = delegate_.lock();
    if (!d)
        return;
    for (long ci = 0; ci < numberOfComponents(); ++ci) {
        Component& c = components_[ci];
        gfx::Size row = rowSizeForComponent(ci);
        gfx::Rect column = rectForComponent(ci);
        // Rows needed on either side of the middle, plus one spare. A height of 216 with rows of
        // 32 gives ceil(3.375) + 1 = 5, so position 10.4 covers rows 5 to 16, cut to the rows that
        // exist.
        long reach = static_cast<long>(std::ceil(bounds().size.height / row.height / 2)) + 1;
        long first = std::max(0L, static_cast<long>(std::floor(c.position)) - reach);
        long last = std::min(c.rows - 1, static_cast<long>(std::ceil(c.position)) + reach);
        std::map<long, std::shared_ptr<View>> shown;
        // A row already on show keeps its view (the delegate is asked when a row comes into view, as
        // on the platform): asking again would let a delegate that makes a new view each time add a
        // subview, and so ask for another layout, at every layout. Views of rows gone out of view are
        // offered for reuse.
        std::vector<std::shared_ptr<View>> spare;
        for (auto& [r, view] : c.views)
            if (r < first || r > last)
                spare.push_back(view);
        for (long r = first; r <= last; ++r) {
            std::shared_ptr<View> view;
            if (auto it = c.views.find(r); it != c.views.end()) {
                view = it->second;
            } else {
                std::shared_ptr<View> reusing;
                if (!spare.empty()) {
                    reusing = spare.back();
                    spare.pop_back();
                }
                view = d->viewForRow(*this, r, ci, reusing);
                // The delegate may ignore the view offered to it. It has already left spare, so
                // the clean-up after the loop would miss it.
                if (reusing && reusing != view)
                    reusing->removeFromSuperview();
            }
            // A row without a view gets no entry in the map, which is how drawRect knows to paint
            // its title.
            if (!view)
                continue;
            // At position 10.4 with rows of 32, row 11 is centred 0.6 * 32 = 19.2 points below the
            // middle.
            double y = bounds().midY() + (r - c.position) * row.height - row.height / 2;
            view->setFrame({ column.minX(), y, column.size.width, row.height });
            if (view->superview().get() != this)
                addSubview(view);
            shown[r] = view;
        }
        for (auto& view : spare)
            if (view->superview().get() == this)
                view->removeFromSuperview();
        c.views = std::move(shown);
    }
}

void PickerView::touchesBegan(const TouchSet& touches, const Event&)
{
    touchedComponent_ = -1;
    if (touches.empty())
        return;
    // A finger catches a running wheel in whichever column it lands. This comes before the
    // position is read below, because settling moves it to a whole row and may call a delegate
    // that reloads the picker.
    stopCoasting(true);
    gfx::Point p = touches.front()->locationInView(this);
    long component = componentAtPoint(p);
    if (component < 0 || components_[component].rows == 0)
        return;
    touchedComponent_ = component;
    touchStartY_ = p.y;
    positionAtTouch_ = components_[component].position;
    dragged_ = false;
    lastY_ = p.y;
    lastTime_ = touches.front()->timestamp();
    velocity_ = 0;
}

void PickerView::touchesMoved(const TouchSet& touches, const Event&)
{
    // A reload while the finger is down may have taken the component away.
    if (touchedComponent_ < 0 || touchedComponent_ >= numberOfComponents() || touches.empty())
        return;
    Component& c = components_[touchedComponent_];
    const double y = touches.front()->locationInView(this).y;
    const double now = touches.front()->timestamp();
    // Samples with the same timestamp are skipped, which avoids dividing by zero; lastY_ stays
    // put, so their movement counts in the next speed. Speed is in points per second, positive
    // downwards.
    if (now > lastTime_) {
        velocity_ = (y - lastY_) / (now - lastTime_);
        lastY_ = y;
        lastTime_ = now;
    }
    double dy = y - touchStartY_;
    // Once set, this lasts until the next touch, so a drag that returns to its start does not
    // become a tap.
    if (std::abs(dy) > tapSlop)
        dragged_ = true;
    if (!dragged_)
        return;
    // Dragging up brings later rows into the middle.
    double rowHeight = rowSizeForComponent(touchedComponent_).height;
    c.position = std::clamp(positionAtTouch_ - dy / rowHeight, 0.0, static_cast<double>(c.rows - 1));
    setNeedsLayout();
}

void PickerView::touchesEnded(const TouchSet& touches, const Event&)
{
    if (touches.empty())
        return;
    finishTouch(touches.front()->locationInView(this), false, touches.front()->timestamp());
}

void PickerView::touchesCancelled(const TouchSet&, const Event&)
{
    // The point and time are not used on cancel: the wheel goes back to the row selected before
    // the touch, and the delegate is not called.
    finishTouch({}, true, 0);
}

void PickerView::finishTouch(gfx::Point point, bool cancelled, double timestamp)
{
    long component = touchedComponent_;
    touchedComponent_ = -1;
    if (component < 0 || component >= numberOfComponents())
        return;
    Component& c = components_[component];
    long row = c.selected;
    if (!cancelled) {
        // A finger that stopped before lifting has no speed left.
        const bool moving = timestamp - lastTime_ < 0.05;
        if (dragged_ && moving && std::abs(velocity_) > kFlickSpeed && c.rows > 1) {
            // The wheel runs on as far as its speed carries it (speed / decay) and stops on a row.
            const double rowHeight = rowSizeForComponent(component).height;
            const double rowsPerSecond = -velocity_ / rowHeight;
            const double target = c.position + rowsPerSecond / kCoastDecay;
            const long end = std::clamp(std::lround(target), 0L, c.rows - 1);
            const double distance = std::abs(static_cast<double>(end) - c.position);
            // Ease-out starts at twice the mean speed: match the finger's.
            const double duration = std::clamp(2 * distance / std::abs(rowsPerSecond), 0.15, 2.5);
            // At the end of the wheel there may be no distance left to run, so the column settles
            // at once.
            if (distance > 1e-6) {
                coast(component, end, duration);
                return;
            }
            row = end;
        } else if (dragged_) {
            row = std::lround(c.position);
        } else {
            double rowHeight = rowSizeForComponent(component).height;
            // A tap picks the row under the finger: 70 points below the middle with rows of 32 is
            // lround(2.19) = 2 rows further on. settle clamps a tap beyond the last row.
            row = c.selected + std::lround((point.y - bounds().midY()) / rowHeight);
        }
    }
    settle(component, row);
}

void PickerView::settle(long component, long row)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    Component& c = components_[component];
    row = std::clamp(row, 0L, std::max(0L, c.rows - 1));
    long previous = c.selected;
    // The state is complete before the delegate is called, so a delegate that asks for the
    // selection gets the new row.
    c.selected = row;
    c.position = static_cast<double>(row);
    setNeedsLayout();
    if (row == previous)
        return;
    // Keeps the picker alive through the callback, in case the delegate releases the last other
    // reference to it.
    auto self = sharedView();
    if (auto d = delegate_.lock())
        d->didSelectRow(*this, row, component);
}

void PickerView::coast(long component, long row, double duration)
{
    stopCoasting(false);
    coastComponent_ = component;
    coastRow_ = row;
    coastFrom_ = components_[component].position;
    coastStart_ = Clock::current().monotonic();
    coastDuration_ = duration;
    std::weak_ptr<View> weak = sharedView();
    coastTimer_ = RunLoop::main().addTimer(1.0 / 60, true, [weak] {
        auto self = std::static_pointer_cast<PickerView>(weak.lock());
        if (!self || !self->coastTimer_)
            return;
        const long component = self->coastComponent_;
        // A reload during the run may have removed the column.
        if (component < 0 || component >= self->numberOfComponents()) {
            self->stopCoasting(false);
            return;
        }
        const double t = (Clock::current().monotonic() - self->coastStart_) / self->coastDuration_;
        if (t >= 1 - 1e-9) {
            const long row = self->coastRow_;
            // The timer is stopped before settling, so a delegate that selects a row or reloads
            // from its callback does not meet a run still in progress.
            self->stopCoasting(false);
            self->settle(component, row);
            return;
        }
        // Fast at first, then slowing: halfway through the time, f is 0.75.
        const double f = 1 - (1 - t) * (1 - t);
        Component& c = self->components_[component];
        // The row count may have shrunk since the run began, so the position is held to the
        // current rows.
        c.position = std::clamp(self->coastFrom_ + (self->coastRow_ - self->coastFrom_) * f, 0.0,
            static_cast<double>(std::max(0L, c.rows - 1)));
        self->setNeedsLayout();
    });
}

void PickerView::stopCoasting(bool settleHere)
{
    if (!coastTimer_)
        return;
    RunLoop::main().cancelTimer(coastTimer_);
    coastTimer_ = 0;
    const long component = coastComponent_;
    // Both timer fields are cleared before settle, so a delegate callback that leads back here
    // returns at the first test. Without settleHere the column stays between rows, and the caller
    // has to place it.
    coastComponent_ = -1;
    if (settleHere && component >= 0 && component < numberOfComponents())
        settle(component, std::lround(components_[component].position));
}

gfx::Size PickerView::sizeThatFits(gfx::Size size) const
{
    return { size.width > 0 ? size.width : 320, 216 };
}

std::string PickerView::displayedText() const
{
    std::string text;
    for (long c = 0; c < numberOfComponents(); ++c) {
        // Columns without rows give -1 and are left out, together with their space.
        long row = selectedRowInComponent(c);
        if (row < 0)
            continue;
        if (!text.empty())
            text += " ";
        text += titleForRow(row, c, true).string();
    }
    return text;
}

void PickerView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    ensureLoaded();
    gfx::Rect b = bounds();
    for (long ci = 0; ci < numberOfComponents(); ++ci) {
        const Component& c = components_[ci];
        gfx::Size row = rowSizeForComponent(ci);
        gfx::Rect column = rectForComponent(ci);
        long reach = static_cast<long>(std::ceil(b.size.height / row.height / 2)) + 1;
        long first = std::max(0L, static_cast<long>(std::floor(c.position)) - reach);
        long last = std::min(c.rows - 1, static_cast<long>(std::ceil(c.position)) + reach);
        for (long r = first; r <= last; ++r) {
            if (c.views.count(r))
                continue;
            double offset = r - c.position;
            double y = b.midY() + offset * row.height - row.height / 2;
            // Judged by distance from the middle and not by c.selected, so the highlight follows
            // the wheel while it turns.
            bool selected = std::abs(offset) < 0.5;
            gfx::TextLayout layout(titleForRow(r, ci, selected));
            layout.setNumberOfLines(1);
            layout.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
            layout.setMaxWidth(std::max(0.0, column.size.width - 4));
            gfx::Size size = layout.size();
            // Rows fade as they turn away from the middle, as on a wheel.
            double fade = std::clamp(1.0 - std::abs(offset) * row.height / (b.size.height / 2), 0.15, 1.0);
            context.save();
            context.setAlpha(context.alpha() * fade);
            layout.draw(context, { column.midX() - size.width / 2, y + (row.height - size.height) / 2 });
            context.restore();
        }
    }
    if (showsSelectionIndicator_ && numberOfComponents() > 0) {
        // The lines span the whole picker, so the first column's row height sets their distance
        // for all columns.
        double h = rowSizeForComponent(0).height;
        context.setFillColor(gfx::Color(0.78, 0.78, 0.8));
        context.fillRect({ b.minX(), b.midY() - h / 2 - 0.5, b.size.width, 0.5 });
        context.fillRect({ b.minX(), b.midY() + h / 2, b.size.width, 0.5 });
    }
}

} // namespace platform::ui
