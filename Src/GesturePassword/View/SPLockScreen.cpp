/*
 * Turns touches on a three by three grid into a number and draws the trace. Pan and tap both
 * arrive in gestured(); handlePanAtPoint() collects cells and lines while the finger moves, and
 * endPattern() reports the number to the delegate before the reset. The indexes, cell lists and
 * line lists describe one drawing and are cleared together in resetScreen(), which also advances
 * generation_ so that timers of an earlier drawing do nothing. Cells and overlay draw what the pad
 * tells them, and the small grid is a separate display of nine dots.
 */
#include "Src/GesturePassword/View/SPLockScreen.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

gfx::Color gestureTraceBlue()
{
    return gfx::Color::colorWithRed(46 / 255.0, 143 / 255.0, 253 / 255.0);
}

gfx::Color gestureSlate()
{
    return gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0);
}

// ---- SPLockScreen ----

std::shared_ptr<SPLockScreen> SPLockScreen::initWithShowGesture(bool showGesture, const gfx::Rect& frame)
{
    std::shared_ptr<SPLockScreen> pad(new SPLockScreen(showGesture, frame));
    // The cells and overlay come first; the recognizers need a shared owner for their weak
    // pointer, so neither step can move into the constructor.
    pad->setUpTheScreen();
    pad->addGestureRecognizer();
    return pad;
}

SPLockScreen::SPLockScreen(bool showGesture, const gfx::Rect& frame)
    : View(frame)
    , showGesture_(showGesture)
{
}

void SPLockScreen::setUpTheScreen()
{
    const double width = frame().size.width;
    // 204 is three cells of 68, and the rest of the width is split into four equal gaps: a width
    // of 320 gives 29.
    const double gap = (width - 204) / 4;
    for (long i = 0; i < 9; ++i) {
        const long row = i / 3;
        const long column = i % 3;
        auto cell = NormalCircle::initwithRadius(kRadius);
        // With a gap of 29, neighbouring centres are 97 apart, and the rows lie at y 44, 141 and
        // 238.
        cell->setCenter({ gap + kRadius + column * (gap + 68), 44 + row * (gap + 68) });
        // The tag carries the cell's index; indexForCell() and cellAtIndex() depend on it.
        cell->setTag(tagForIndex(i));
        cell->setIsShowGesture(showGesture_);
        // Scripts and the live page's tests find the cells by these names (1 to 9, as the keypad reads).
        cell->setAccessibilityIdentifier("gesture.cell." + std::to_string(i + 1));
        addSubview(cell);
        cells_.push_back(cell);
    }
    drawnLines_.clear();
    finalLines_.clear();
    cellsInOrder_.clear();
    pointList_.clear();
    // Owners make the pad at the origin and move it afterwards, so the pad's frame covers it.
    overLay_ = SPLockOverlay::initWithFrame(frame());
    overLay_->setIsShowLine(showGesture_);
    // The overlay lies on top of the cells and must let touches through to them.
    overLay_->setUserInteractionEnabled(false);
    addSubview(overLay_);
    // -1 means that no cell has been reached yet.
    currentCellIndex_ = -1;
    oldCellIndex_ = -1;
}

void SPLockScreen::addGestureRecognizer()
{
    // The pad holds both recognizers, so their blocks keep a weak pointer to avoid an ownership
    // cycle.
    std::weak_ptr<SPLockScreen> weak = std::static_pointer_cast<SPLockScreen>(sharedView());
    pan_ = ui::PanGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto pad = weak.lock())
            pad->gestured(recognizer);
    });
    tap_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto pad = weak.lock())
            pad->gestured(recognizer);
    });
    // The qualified name is needed because this method hides the base method of the same name.
    View::addGestureRecognizer(pan_);
    View::addGestureRecognizer(tap_);
}

gfx::Point SPLockScreen::centerOfCell(long index) const
{
    if (index < 0 || index >= static_cast<long>(cells_.size()))
        return {};
    return cells_[static_cast<std::size_t>(index)]->center();
}

// More than a lookup: the first hit on a cell lights it and makes it the current one. A cell
// already selected still returns its index but leaves currentCellIndex_ alone, so the result and
// currentCellIndex_ can differ. handlePanAtPoint() relies on this.
long SPLockScreen::indexForPoint(gfx::Point point)
{
    for (const auto& subview : subviews()) {
        // The overlay is a subview as well; the cast skips it.
        auto cell = std::dynamic_pointer_cast<NormalCircle>(subview);
        if (!cell || !cell->frame().contains(point))
            continue;
        if (!cell->selected()) {
            cell->highlightCell();
            currentCellIndex_ = indexForCell(*cell);
            selectedCell_ = cell;
        }
        return indexForCell(*cell);
    }
    return -1;
}

long SPLockScreen::indexForCell(const ui::View& cell) const
{
    if (!dynamic_cast<const NormalCircle*>(&cell) || cell.superview().get() != this)
        return -1;
    return indexForTag(cell.tag());
}

// Also appends the cell to pointList_ on each successful call, so that list can hold repeats.
// showWrongGesture() and resetScreen() walk it to switch the cells' display.
std::shared_ptr<NormalCircle> SPLockScreen::cellAtIndex(long index)
{
    if (index < 0 || index > 8)
        return nullptr;
    for (const auto& cell : cells_)
        if (cell->tag() == tagForIndex(index)) {
            pointList_.push_back(cell);
            return cell;
        }
    return nullptr;
}

std::int32_t SPLockScreen::uniqueLineIdForLineJoiningPoint(std::int32_t a, std::int32_t b)
{
    // Gives the same id in both directions: 0 to 1 and 1 to 0 both yield 4321 + 1234 = 5555. For
    // indexes 0 to 8 no two different pairs share an id.
    return std::abs(a - b) * 4321 + std::abs(a + b) * 1234;
}

void SPLockScreen::updateOverlay(const std::vector<SPLine>& lines)
{
    overLay_->pointsToDraw() = lines;
    // Replacing the stored lines changes nothing on screen until a redraw is requested.
    overLay_->setNeedsDisplay();
}

void SPLockScreen::gestured(ui::GestureRecognizer& recognizer)
{
    const gfx::Point location = recognizer.locationInView(this);
    if (&recognizer == pan_.get()) {
        if (recognizer.state() == ui::GestureRecognizerState::Ended) {
            // A pan that never joined two cells is dropped without a report to the delegate.
            if (!finalLines_.empty())
                endPattern();
            else
                resetScreen();
        } else if (recognizer.state() == ui::GestureRecognizerState::Cancelled
            || recognizer.state() == ui::GestureRecognizerState::Failed) {
            resetScreen();
        } else {
            handlePanAtPoint(location);
        }
        return;
    }
    if (&recognizer == tap_.get() && recognizer.state() == ui::GestureRecognizerState::Ended) {
        const long hit = indexForPoint(location);
        // indexForPoint() has already updated the current cell, so after a tap both indexes name
        // the same one and no line results.
        oldCellIndex_ = currentCellIndex_;
        if (hit < 0)
            return;
        // A tap counts as a pattern of one cell: the middle cell, index 4, is reported as 5.
        cellsInOrder_.push_back(currentCellIndex_);
        std::weak_ptr<SPLockScreen> weak = std::static_pointer_cast<SPLockScreen>(sharedView());
        // A reset before the timer fires changes generation_, so a stale timer cannot report the
        // next drawing. After two quick taps the first report resets the pad and the second timer
        // does nothing.
        const unsigned long generation = generation_;
        platform::RunLoop::main().addTimer(kTapReportDelay, false, [weak, generation] {
            auto pad = weak.lock();
            if (pad && pad->generation_ == generation)
                pad->endPattern();
        });
    }
}

void SPLockScreen::handlePanAtPoint(gfx::Point point)
{
    // Must be saved before indexForPoint(), which may overwrite currentCellIndex_.
    oldCellIndex_ = currentCellIndex_;
    const long hit = indexForPoint(point);
    if (hit >= 0) {
        // A cell joins the order on its first hit; coming back to it adds nothing, so a pan yields
        // at most nine digits.
        if (hit != oldCellIndex_
            && std::find(cellsInOrder_.begin(), cellsInOrder_.end(), hit) == cellsInOrder_.end())
            cellsInOrder_.push_back(currentCellIndex_);
        // No line is due while the finger stays in a cell or crosses a selected one, nor for the
        // first cell, which has no predecessor.
        if (currentCellIndex_ == oldCellIndex_ || oldCellIndex_ == -1)
            return;
        const std::int32_t line = uniqueLineIdForLineJoiningPoint(
            static_cast<std::int32_t>(oldCellIndex_), static_cast<std::int32_t>(currentCellIndex_));
        if (drawnLines_.count(line))
            return;
        auto from = cellAtIndex(oldCellIndex_);
        auto to = selectedCell();
        if (!from || !to)
            return;
        finalLines_.push_back({ from->center(), to->center(), true });
        updateOverlay(finalLines_);
        drawnLines_[line] = true;
        return;
    }
    // Between cells, a loose line runs from the last cell to the finger. It goes into a copy, so
    // finalLines_ keeps just the joined cells and the loose end vanishes with the next update.
    if (oldCellIndex_ >= 0) {
        auto from = cellAtIndex(oldCellIndex_);
        if (!from)
            return;
        std::vector<SPLine> lines = finalLines_;
        lines.push_back({ from->center(), point, false });
        updateOverlay(lines);
    }
}

void SPLockScreen::endPattern()
{
    // Computed before the delegate runs, because a reset during that call would clear the order.
    const long long pattern = patternToUniqueId();
    // The owner may release the pad from its call: keep it for the reset.
    auto keep = sharedView();
    if (auto delegate = delegate_.lock())
        delegate->lockScreen(*this, pattern);
    // Tested after the delegate has returned, so a verdict set during its call already counts.
    if (isGestureWrong_ && !showGesture_)
        return; // the wrong display resets the pad later
    resetScreen();
}

long long SPLockScreen::patternToUniqueId() const
{
    long long sum = 0;
    const std::size_t n = cellsInOrder_.size();
    // Writes the cells as decimal digits, index plus one, first cell leftmost: 0, 3, 6, 7 gives
    // 1000 + 400 + 70 + 8 = 1478. No digit is zero, so the number's text is the pattern itself. An
    // empty order gives 0.
    for (std::size_t k = 0; k < n; ++k)
        sum += static_cast<long long>(
            static_cast<double>(cellsInOrder_[k] + 1) * std::pow(10.0, static_cast<double>(n - 1 - k)));
    return sum;
}

bool SPLockScreen::checkPattern() const
{
    // More than three digits means at least four cells: 1478 passes, 147 does not.
    return std::to_string(patternToUniqueId()).size() > 3;
}

void SPLockScreen::showWrongGesture()
{
    for (std::size_t i = 0; i < cellsInOrder_.size(); ++i) {
        // Hidden cells must be told to show their state as well as be highlighted, or the wrong
        // pattern would stay invisible.
        for (const auto& cell : pointList_) {
            cell->setIsShowGesture(true);
            cell->highlightCell();
        }
        // This lookup appends to pointList_ after the loop over it, so a cell found in one pass is
        // lit in the next.
        auto from = cellAtIndex(oldCellIndex_);
        auto to = selectedCell();
        if (from && to)
            finalLines_.push_back({ from->center(), to->center(), true });
        overLay_->setIsShowLine(true);
        updateOverlay(finalLines_);
        drawnLines_[uniqueLineIdForLineJoiningPoint(
            static_cast<std::int32_t>(oldCellIndex_), static_cast<std::int32_t>(currentCellIndex_))]
            = true;
    }
    std::weak_ptr<SPLockScreen> weak = std::static_pointer_cast<SPLockScreen>(sharedView());
    // If the pad is reset before the display time is over, the timer finds another generation and
    // leaves the new drawing alone.
    const unsigned long generation = generation_;
    platform::RunLoop::main().addTimer(kWrongDisplay, false, [weak, generation] {
        auto pad = weak.lock();
        if (pad && pad->generation_ == generation)
            pad->resetScreen();
    });
}

void SPLockScreen::resetScreen()
{
    // Makes timers that are still pending for the old drawing ineffective.
    ++generation_;
    for (const auto& cell : cells_)
        cell->resetCell();
    if (isGestureWrong_) {
        overLay_->setIsShowLine(false);
        isGestureWrong_ = false;
        // Hides the cells again that showWrongGesture() revealed. This has to run before
        // pointList_ is cleared, since the list names those cells.
        for (const auto& cell : pointList_)
            cell->setIsShowGesture(false);
    }
    pointList_.clear();
    finalLines_.clear();
    drawnLines_.clear();
    cellsInOrder_.clear();
    // An empty list wipes the trace from the overlay.
    updateOverlay({});
    oldCellIndex_ = -1;
    currentCellIndex_ = -1;
    selectedCell_.reset();
}

// ---- NormalCircle ----

std::shared_ptr<NormalCircle> NormalCircle::initwithRadius(double radius)
{
    return std::shared_ptr<NormalCircle>(new NormalCircle(radius));
}

NormalCircle::NormalCircle(double radius)
    : View({ 0, 0, 2 * radius, 2 * radius })
{
    setBackgroundColor(gfx::Color::clearColor());
}

void NormalCircle::highlightCell()
{
    // Set even when the trace is hidden, because indexForPoint() uses it to recognise a first hit.
    selected_ = true;
    setNeedsDisplay();
}

void NormalCircle::resetCell()
{
    // Clears the selection alone; whether a cell may show it is a separate switch, handled by
    // resetScreen().
    selected_ = false;
    setNeedsDisplay();
}

void NormalCircle::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    // The inset keeps the ring's stroke, half of which falls outside its path, within the bounds.
    const gfx::Rect ring = bounds().insetBy(1, 1);
    context.setLineWidth(1);
    const bool lit = showsSelected();
    if (lit) {
        context.setFillColor(gfx::Color::colorWithRed(204 / 255.0, 224 / 255.0, 250 / 255.0));
        context.fillEllipseInRect(ring);
        context.setStrokeColor(gfx::Color::colorWithWhite(1, 0.5));
    } else {
        context.setStrokeColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0, 0.4));
    }
    context.strokeEllipseInRect(ring);
    // A dot of 25 centred in the cell. The overlay paints its line ends at the same size, so they
    // cover this dot exactly.
    const gfx::Rect dot { bounds().size.width / 2 - 12.5, bounds().size.height / 2 - 12.5, 25, 25 };
    context.setFillColor(lit ? gestureTraceBlue() : gfx::Color::colorWithWhite(1, 0.3));
    context.fillEllipseInRect(dot);
    context.setStrokeColor(gfx::Color::colorWithWhite(1, lit ? 0.5 : 0.3));
    context.strokeEllipseInRect(dot);
}

// ---- SPLockOverlay ----

std::shared_ptr<SPLockOverlay> SPLockOverlay::initWithFrame(const gfx::Rect& frame)
{
    return std::shared_ptr<SPLockOverlay>(new SPLockOverlay(frame));
}

SPLockOverlay::SPLockOverlay(const gfx::Rect& frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clearColor());
}

void SPLockOverlay::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    // Hiding affects the drawing alone; the pad goes on collecting lines and cells.
    if (!isShowLine_)
        return;
    context.setLineWidth(4);
    context.setStrokeColor(gestureTraceBlue());
    context.setFillColor(gestureTraceBlue());
    // The points are cell centres in the pad's coordinates and are used unconverted, so the
    // overlay's origin must coincide with the pad's.
    for (const auto& line : pointsToDraw_) {
        context.beginPath();
        context.moveTo(line.fromPoint);
        context.lineTo(line.toPoint);
        context.strokePath();
        context.fillEllipseInRect({ line.fromPoint.x - 12.5, line.fromPoint.y - 12.5, 25, 25 });
        // The loose line to the finger gets no dot at its far end, since it has not reached a
        // cell.
        if (line.isFullLength)
            context.fillEllipseInRect({ line.toPoint.x - 12.5, line.toPoint.y - 12.5, 25, 25 });
    }
}

// ---- SPSmallLockScreen ----

std::shared_ptr<SPSmallLockScreen> SPSmallLockScreen::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<SPSmallLockScreen> view(new SPSmallLockScreen(frame));
    view->layOut();
    return view;
}

SPSmallLockScreen::SPSmallLockScreen(const gfx::Rect& frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clearColor());
}

void SPSmallLockScreen::layOut()
{
    for (long n = 1; n <= 9; ++n) {
        // Dots of 13 at steps of 26 make a grid of 65 by 65; dot 5 sits at (26, 26).
        auto dot = ui::Button::create(
            { static_cast<double>((n - 1) % 3) * 26, static_cast<double>((n - 1) / 3) * 26, 13, 13 });
        // Tags 1 to 9 equal the digits of patternToUniqueId(), so a pattern digit can serve
        // directly as a tag.
        dot->setTag(n);
        dot->setImage(
            gfx::Image::imageNamed("gesture_patternindicator_grid_normal.png"), ui::ControlStateNormal);
        dot->setImage(
            gfx::Image::imageNamed("gesture_patternindicator_grid_focused.png"), ui::ControlStateSelected);
        dot->setUserInteractionEnabled(false);
        dot->setAdjustsImageWhenHighlighted(false);
        addSubview(dot);
    }
}

void SPSmallLockScreen::setDotSelected(long tag, bool selected)
{
    // A tag that leads to no button is ignored.
    if (auto dot = std::dynamic_pointer_cast<ui::Button>(viewWithTag(tag)))
        dot->setSelected(selected);
}

bool SPSmallLockScreen::isDotSelected(long tag) const
{
    // Looks at direct subviews, where layOut() put the dots; an unknown tag gives false.
    for (const auto& subview : subviews())
        if (subview->tag() == tag)
            if (auto dot = std::dynamic_pointer_cast<ui::Button>(subview))
                return dot->isSelected();
    return false;
}

void SPSmallLockScreen::clearDots()
{
    for (long n = 1; n <= 9; ++n)
        setDotSelected(n, false);
}
