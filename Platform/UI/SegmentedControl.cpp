/*
 * Keeps a row of segments, each with a title or an image, and lets a touch choose one of them. The
 * geometry is not stored: resolvedWidths() works it out from the bounds, and
 * rectForSegmentAtIndex() builds on it for both hit testing and drawing, so the two agree. A touch
 * is noted in touched_ by beginTracking() and becomes the selection in endTracking() only if it
 * ends on the same segment. Inserting and removing shift selected_ so that it stays with its
 * segment; setting it from code sends no action.
 */
#include "Platform/UI/SegmentedControl.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Touch.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double defaultHeight = 29;
constexpr double cornerRadius = 4;

} // namespace

std::shared_ptr<SegmentedControl> SegmentedControl::create(const gfx::Rect& frame)
{
    return std::shared_ptr<SegmentedControl>(new SegmentedControl(frame));
}

std::shared_ptr<SegmentedControl> SegmentedControl::create(const std::vector<std::string>& titles)
{
    auto control = create();
    // Each new segment goes in at the current count, that is at the end, which keeps the order of
    // the list. The size is fitted afterwards because it depends on all the segments.
    for (const auto& title : titles)
        control->insertSegmentWithTitle(title, control->numberOfSegments());
    control->sizeToFit();
    return control;
}

std::shared_ptr<SegmentedControl> SegmentedControl::create(
    const std::vector<std::shared_ptr<gfx::Image>>& images)
{
    auto control = create();
    for (const auto& image : images)
        control->insertSegmentWithImage(image, control->numberOfSegments());
    control->sizeToFit();
    return control;
}

SegmentedControl::SegmentedControl(const gfx::Rect& frame)
    : Control(frame)
{
    // The corners outside the rounded outline are not painted, so what lies behind must show
    // there.
    setOpaque(false);
}

void SegmentedControl::insert(Segment segment, long index)
{
    // An index out of range is moved to the nearest end: a negative one inserts at the front, a
    // large one appends.
    index = std::clamp(index, 0L, numberOfSegments());
    segments_.insert(segments_.begin() + index, std::move(segment));
    // Inserting at or before the selected segment pushes it right. With segment 1 selected, an
    // insert at 1 makes the selection 2, which is still the same segment.
    if (selected_ != NoSegment && selected_ >= index)
        ++selected_;
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, long segment, bool)
{
    insert({ title, nullptr }, segment);
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<gfx::Image> image, long segment, bool)
{
    insert({ {}, std::move(image) }, segment);
}

void SegmentedControl::removeSegmentAtIndex(long segment, bool)
{
    if (segment < 0 || segment >= numberOfSegments())
        return;
    segments_.erase(segments_.begin() + segment);
    // Removing the selected segment leaves none selected; no neighbour takes over. Removing an
    // earlier one moves the index down, so with 2 selected, removing 0 gives 1.
    if (selected_ == segment)
        selected_ = NoSegment;
    else if (selected_ > segment)
        --selected_;
}

void SegmentedControl::removeAllSegments()
{
    segments_.clear();
    selected_ = NoSegment;
}

void SegmentedControl::setTitle(const std::string& title, long segment)
{
    if (segment < 0 || segment >= numberOfSegments())
        return;
    segments_[segment].title = title;
    // A segment shows a title or an image, not both, so setting one clears the other; setImage()
    // does the reverse. Drawing and measuring prefer the image, so one left behind would hide the
    // title.
    segments_[segment].image.reset();
}

std::string SegmentedControl::titleForSegmentAtIndex(long segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? segments_[segment].title : std::string();
}

void SegmentedControl::setImage(std::shared_ptr<gfx::Image> image, long segment)
{
    if (segment < 0 || segment >= numberOfSegments())
        return;
    segments_[segment].image = std::move(image);
    segments_[segment].title.clear();
}

std::shared_ptr<gfx::Image> SegmentedControl::imageForSegmentAtIndex(long segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? segments_[segment].image : nullptr;
}

void SegmentedControl::setWidth(double width, long segment)
{
    // A width of 0 means automatic, and negative values are turned into 0, so they mean the same.
    if (segment >= 0 && segment < numberOfSegments())
        segments_[segment].width = std::max(0.0, width);
}

double SegmentedControl::widthForSegmentAtIndex(long segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? segments_[segment].width : 0;
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool enabled, long segment)
{
    if (segment >= 0 && segment < numberOfSegments())
        segments_[segment].enabled = enabled;
}

bool SegmentedControl::isEnabledForSegmentAtIndex(long segment) const
{
    return segment >= 0 && segment < numberOfSegments() && segments_[segment].enabled;
}

void SegmentedControl::setSelectedSegmentIndex(long index)
{
    // An index out of range clears the selection. The segment's enabled flag is not looked at, so
    // code can select one that a touch cannot.
    selected_ = index >= 0 && index < numberOfSegments() ? index : NoSegment;
}

std::vector<double> SegmentedControl::resolvedWidths() const
{
    // Segments with a width of their own keep it, and the others split the rest evenly. In 300
    // points with one fixed at 100 and two automatic, each automatic one gets (300 - 100) / 2 =
    // 100. If the fixed widths use up the bounds, the automatic ones get 0; if there are none, the
    // division is skipped.
    std::vector<double> widths;
    double fixed = 0;
    long automatic = 0;
    for (const auto& s : segments_) {
        fixed += s.width;
        automatic += s.width > 0 ? 0 : 1;
    }
    double share = automatic ? std::max(0.0, bounds().size.width - fixed) / automatic : 0;
    for (const auto& s : segments_)
        widths.push_back(s.width > 0 ? s.width : share);
    return widths;
}

gfx::Rect SegmentedControl::rectForSegmentAtIndex(long segment) const
{
    auto widths = resolvedWidths();
    if (segment < 0 || segment >= numberOfSegments())
        return gfx::Rect::zero();
    // The left edge is the sum of the widths before it, so segments adjoin without gaps.
    double x = bounds().minX();
    for (long i = 0; i < segment; ++i)
        x += widths[i];
    return { x, bounds().minY(), widths[segment], bounds().size.height };
}

long SegmentedControl::segmentAtPoint(gfx::Point point) const
{
    if (point.y < bounds().minY() || point.y >= bounds().maxY())
        return NoSegment;
    for (long i = 0; i < numberOfSegments(); ++i) {
        gfx::Rect r = rectForSegmentAtIndex(i);
        // The left edge counts and the right one does not, so a shared border belongs to one
        // segment only: with segments 50 wide, x = 50 hits segment 1. Space to the right of the
        // last segment hits none.
        if (point.x >= r.minX() && point.x < r.maxX())
            return i;
    }
    return NoSegment;
}

bool SegmentedControl::beginTracking(const Touch& touch, const Event&)
{
    long segment = segmentAtPoint(touch.locationInView(this));
    // The sentinel is tested first, since it must not be used as an index. Refusing here leaves
    // touched_ unset, so no segment is drawn as pressed.
    if (segment == NoSegment || !segments_[segment].enabled)
        return false;
    touched_ = segment;
    return true;
}

void SegmentedControl::endTracking(const Touch& touch, const Event&)
{
    // Copied and cleared before any action runs, so the press is over on every path, including a
    // release outside the segment.
    long segment = touched_;
    touched_ = NoSegment;
    if (segment == NoSegment || segmentAtPoint(touch.locationInView(this)) != segment)
        return;
    if (momentary_) {
        // The tapped segment is the selection while the actions run, then none again.
        selected_ = segment;
        sendActionsForControlEvents(ControlEventValueChanged);
        selected_ = NoSegment;
        return;
    }
    // Tapping the segment that is already selected is no change, so no action is sent.
    if (segment == selected_)
        return;
    // Set before the actions go out, so that a handler reading the selection gets the new one.
    selected_ = segment;
    sendActionsForControlEvents(ControlEventValueChanged);
}

void SegmentedControl::cancelTracking(const Event&)
{
    touched_ = NoSegment;
}

gfx::Size SegmentedControl::sizeThatFits(gfx::Size) const
{
    double widest = 0;
    double fixed = 0;
    long automatic = 0;
    for (const auto& s : segments_) {
        if (s.width > 0) {
            fixed += s.width;
            continue;
        }
        ++automatic;
        double w = s.image ? s.image->size().width : gfx::TextLayout::sizeOfLine(s.title, font_).width;
        // All automatic segments take the widest one's width, as resolvedWidths() later shares
        // space evenly. With one fixed at 60 and titles 30 and 50 wide, the widest is 50 + 20 = 70
        // and the total 60 + 2 * 70 = 200; in bounds of 200 each automatic segment gets 70 again.
        widest = std::max(widest, w + 20);
    }
    return { fixed + widest * automatic, defaultHeight };
}

std::string SegmentedControl::displayedText() const
{
    std::string text;
    for (const auto& s : segments_) {
        if (!text.empty())
            text += " ";
        text += s.title;
    }
    return text;
}

void SegmentedControl::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Color tint = tintColor();
    gfx::Rect outline = bounds().insetBy(0.5, 0.5);
    if (outline.isNull() || segments_.empty())
        return;
    // Multiplied into the alpha already in force, and set before save() so that restore() keeps it
    // and the outline fades together with the segments.
    context.setAlpha(context.alpha() * (isEnabled() ? 1.0 : 0.4));
    context.save();
    context.beginPath();
    context.addRoundedRect(outline, cornerRadius);
    context.clip();
    for (long i = 0; i < numberOfSegments(); ++i) {
        const Segment& s = segments_[i];
        gfx::Rect r = rectForSegmentAtIndex(i);
        // A momentary control has no lasting selection, so the pressed segment is drawn as
        // selected; otherwise a press shows only as a light tint.
        bool selected = i == selected_ || (momentary_ && i == touched_);
        if (selected) {
            context.setFillColor(tint);
            context.fillRect(r);
        } else if (i == touched_) {
            context.setFillColor(tint.colorWithAlphaComponent(0.15));
            context.fillRect(r);
        }
        gfx::Color ink = selected ? gfx::Color::whiteColor() : tint;
        if (!s.enabled)
            ink = ink.colorWithAlphaComponent(0.35);
        if (s.image) {
            gfx::Size size = s.image->size();
            gfx::Rect ir { r.midX() - size.width / 2, r.midY() - size.height / 2, size.width, size.height };
            context.drawImage(*s.image, ir.integral());
        } else if (!s.title.empty()) {
            gfx::TextLayout layout(s.title, font_, ink);
            layout.setNumberOfLines(1);
            layout.setLineBreakMode(gfx::LineBreakMode::TruncateTail);
            // Leaves at least 4 points free on each side of the centred title; a longer one is cut
            // off at its end.
            layout.setMaxWidth(std::max(0.0, r.size.width - 8));
            gfx::Size size = layout.size();
            layout.draw(context, { r.midX() - size.width / 2, r.midY() - size.height / 2 });
        }
        // Centred on the border with the previous segment, so a border at 100 is covered from 99.5
        // to 100.5. It comes after both neighbours' fills, which would otherwise paint over it.
        if (i > 0) {
            context.setFillColor(tint);
            context.fillRect({ r.minX() - 0.5, r.minY(), 1, r.size.height });
        }
    }
    // Ends the clip before the outline is stroked; the clip follows the same path and would cut
    // away the outer half of the line.
    context.restore();
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    context.beginPath();
    context.addRoundedRect(outline, cornerRadius);
    context.strokePath();
}

} // namespace platform::ui
