/*
 * Lets the platform's flow layout place everything, then closes up a section's short last line.
 * prepareLayout works out the shifted frames once and stores them in moved_; the two attribute
 * queries lay them over the base class's answers, so both report the same place for an item. An
 * item without an entry in moved_ keeps its base frame.
 */
#include "Src/MobileRecharge/View/PLMParGridLayout.h"

#include "Platform/UI/CollectionView.h"

#include <utility>
#include <vector>

namespace ui = platform::ui;

void PLMParGridLayout::prepareLayout()
{
    CollectionViewFlowLayout::prepareLayout();
    // Entries of an earlier pass must go first, or a stale frame would override the new base frame
    // after items or sizes change.
    moved_.clear();
    auto view = collectionView();
    if (!view)
        return;
    auto flowDelegate = std::dynamic_pointer_cast<ui::CollectionViewDelegateFlowLayout>(view->delegate());
    for (long section = 0; section < view->numberOfSections(); ++section) {
        const long items = view->numberOfItemsInSection(section);
        std::vector<ui::CollectionViewLayoutAttributes> frames;
        for (long item = 0; item < items; ++item) {
            // The base class is named explicitly to get the unshifted frame; the override below
            // would consult moved_.
            auto a = CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
                ui::IndexPath::indexPathForItem(item, section));
            if (!a)
                return;
            frames.push_back(*a);
        }
        if (frames.empty())
            continue;
        // The last line: the items at the last item's height; only one that is not the first line.
        const double lastTop = frames.back().frame.origin.y;
        std::size_t first = frames.size() - 1;
        // Walks back while the tops are equal: tops 0, 0, 0, 50, 50 stop at first = 3.
        while (first > 0 && frames[first - 1].frame.origin.y == lastTop)
            --first;
        // A section of one line stays spread as it is, and a last line with a single item has no
        // gaps to close.
        if (first == 0 || first == frames.size() - 1)
            continue;
        double spacing = minimumInteritemSpacing();
        if (flowDelegate)
            spacing = flowDelegate->minimumInteritemSpacingForSectionAtIndex(*view, *this, section)
                          .value_or(spacing);
        // Packed from where the lines above start, each item under the column of the same place.
        double x = frames[0].frame.origin.x;
        // With a left edge of 10, widths of 100 and a spacing of 8, the items land at x = 10, 118
        // and 226. Height and top are kept.
        for (std::size_t i = first; i < frames.size(); ++i) {
            auto frame = frames[i].frame;
            frame.origin.x = x;
            moved_[{ section, static_cast<long>(i) }] = frame;
            x += frame.size.width + spacing;
        }
    }
}

std::vector<ui::CollectionViewLayoutAttributes> PLMParGridLayout::layoutAttributesForElementsInRect(
    const platform::gfx::Rect& rect) const
{
    auto all = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    for (auto& a : all) {
        // Headers and footers have index paths too, and one equal to a cell's would otherwise take
        // that cell's frame.
        if (a.category == ui::CollectionElementCategory::Cell) {
            if (auto found = moved_.find(std::make_pair(a.indexPath.section, a.indexPath.item()));
                found != moved_.end())
                a.frame = found->second;
        }
    }
    return all;
}

std::optional<ui::CollectionViewLayoutAttributes> PLMParGridLayout::layoutAttributesForItemAtIndexPath(
    const ui::IndexPath& indexPath) const
{
    auto a = CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(indexPath);
    if (a) {
        if (auto found = moved_.find(std::make_pair(indexPath.section, indexPath.item()));
            found != moved_.end())
            a->frame = found->second;
    }
    return a;
}
