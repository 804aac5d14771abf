/*
 * Shows section titles in a centred column and turns touches on it into jumps of the table.
 * setTitles builds one label per title, while rowHeight and firstTop derive the geometry from the
 * bounds and the number of titles. Layout, hit testing and centerOfTitle share those two, so a
 * finger lands on the title drawn under it. The touch handlers pass points to choose, which
 * remembers the last index so that the table jumps only when the title changes.
 */
#include "Platform/UI/TableViewIndex.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double kTitleFontSize = 11;
constexpr double kMaximumRowHeight = 16;

} // namespace

std::shared_ptr<TableViewIndex> TableViewIndex::create(std::weak_ptr<TableView> table)
{
    return std::shared_ptr<TableViewIndex>(new TableViewIndex(std::move(table)));
}

TableViewIndex::TableViewIndex(std::weak_ptr<TableView> table)
    : View({ 0, 0, kWidth, 0 })
    , table_(std::move(table))
{
    setBackgroundColor(gfx::Color::clearColor());
}

void TableViewIndex::setTitles(std::vector<std::string> titles)
{
    // An equal list keeps the present labels and asks for no layout.
    if (titles == titles_)
        return;
    titles_ = std::move(titles);
    // The old labels must leave the view before the list lets go of them, or they would stay on
    // screen under the new ones.
    for (auto& label : labels_)
        label->removeFromSuperview();
    labels_.clear();
    for (const auto& title : titles_) {
        auto label = Label::create();
        label->setText(title);
        label->setFont(gfx::Font::boldSystemFontOfSize(kTitleFontSize));
        label->setTextColor(gfx::Color::fromHex(0x007AFF));
        label->setTextAlignment(gfx::TextAlignment::Center);
        // Touches must reach the strip itself, not the labels lying over it.
        label->setUserInteractionEnabled(false);
        addSubview(label);
        labels_.push_back(label);
    }
    setNeedsLayout();
}

double TableViewIndex::rowHeight() const
{
    if (titles_.empty())
        return 0;
    // Rows shrink only when the titles do not fit: with a height of 400, 10 titles get 16 each and
    // 40 titles get 10. The empty check above avoids a division by zero.
    return std::min(kMaximumRowHeight, bounds().size.height / static_cast<double>(titles_.size()));
}

double TableViewIndex::firstTop() const
{
    // The titles sit together in the middle of the strip.
    return (bounds().size.height - rowHeight() * static_cast<double>(titles_.size())) / 2;
}

void TableViewIndex::layoutSubviews()
{
    View::layoutSubviews();
    const double row = rowHeight();
    const double top = firstTop();
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setFrame({ { 0, top + row * static_cast<double>(i) }, { bounds().size.width, row } });
}

long TableViewIndex::indexAtPoint(gfx::Point point) const
{
    // A strip with no height yet has rows of zero, which must not become the divisor below.
    if (titles_.empty() || rowHeight() <= 0)
        return -1;
    // With a height of 400 and 10 titles the first row starts at 120, so y = 150 gives 30 / 16,
    // index 1. A point at y = 50 gives -5 and is clamped to 0.
    const long index = static_cast<long>(std::floor((point.y - firstTop()) / rowHeight()));
    return std::clamp(index, 0L, static_cast<long>(titles_.size()) - 1);
}

gfx::Point TableViewIndex::centerOfTitle(long index) const
{
    return { bounds().size.width / 2, firstTop() + rowHeight() * (static_cast<double>(index) + 0.5) };
}

bool TableViewIndex::gestureRecognizerShouldBegin(GestureRecognizer&)
{
    // A drag along the strip picks titles; it must not scroll the table under it.
    return false;
}

void TableViewIndex::choose(gfx::Point point)
{
    const long index = indexAtPoint(point);
    if (index < 0 || index == lastIndex_)
        return;
    lastIndex_ = index;
    if (auto table = table_.lock())
        table->scrollToSectionForIndexTitle(titles_[static_cast<std::size_t>(index)], index);
}

void TableViewIndex::touchesBegan(const TouchSet& touches, const Event&)
{
    // Forgetting the last index lets a new touch on the same title jump again.
    lastIndex_ = -1;
    choose(touches.front()->locationInView(this));
}

void TableViewIndex::touchesMoved(const TouchSet& touches, const Event&)
{
    choose(touches.front()->locationInView(this));
}

void TableViewIndex::touchesEnded(const TouchSet&, const Event&)
{
    lastIndex_ = -1;
}

void TableViewIndex::touchesCancelled(const TouchSet&, const Event&)
{
    lastIndex_ = -1;
}

} // namespace platform::ui
