/*
 * Computes frames for sections of items packed into lines, with optional headers and footers, and
 * answers queries from those stored frames. Preparation makes one pass with a running position v
 * along the scroll direction, adding header, leading inset, lines, trailing inset and footer for
 * each section; its final value becomes the content extent. Queries never recompute, so
 * prepareLayout must run again after counts, sizes, insets or bounds change.
 */
#include "Platform/UI/CollectionViewFlowLayout.h"

#include "Platform/UI/CollectionView.h"

#include <algorithm>

namespace platform::ui {

namespace {

// Frames are worked out along a line (u) and across lines (v); vertical scrolling has lines
// along x, horizontal scrolling along y.
gfx::Rect toRect(bool vertical, double u, double v, double su, double sv)
{
    // For u 10, v 200, su 50, sv 30, vertical scrolling gives x 10, y 200, 50 wide, 30 high;
    // horizontal gives x 200, y 10, 30 wide, 50 high.
    return vertical ? gfx::Rect { u, v, su, sv } : gfx::Rect { v, u, sv, su };
}

} // namespace

void CollectionViewFlowLayout::prepareLayout()
{
    // Cleared before the view is checked, so a layout without a view ends up empty with zero
    // content size instead of keeping old frames.
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view)
        return;
    // Null for a plain delegate or none at all; the layout's own settings then apply throughout.
    auto flowDelegate = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
    bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
    gfx::Rect b = view->bounds();
    gfx::EdgeInsets ci = view->contentInset();
    // Space across the scroll direction after the content inset. It can go negative in a very
    // small view, hence the clamps to zero further down.
    double lineExtent = vertical ? b.size.width - ci.left - ci.right : b.size.height - ci.top - ci.bottom;
    CollectionView& cv = *view;

    double v = 0;
    long sectionCount = view->numberOfSections();
    for (long section = 0; section < sectionCount; ++section) {
        SectionLayout layout;
        gfx::EdgeInsets inset = sectionInset_;
        double lineSpacing = lineSpacing_;
        double interitem = interitemSpacing_;
        gfx::Size header = headerSize_;
        gfx::Size footer = footerSize_;
        if (flowDelegate) {
            inset = flowDelegate->insetForSectionAtIndex(cv, *this, section).value_or(inset);
            lineSpacing
                = flowDelegate->minimumLineSpacingForSectionAtIndex(cv, *this, section).value_or(lineSpacing);
            interitem = flowDelegate->minimumInteritemSpacingForSectionAtIndex(cv, *this, section)
                            .value_or(interitem);
            header = flowDelegate->referenceSizeForHeaderInSection(cv, *this, section).value_or(header);
            footer = flowDelegate->referenceSizeForFooterInSection(cv, *this, section).value_or(footer);
        }
        // The section inset is split by direction: before and after advance v, while lineStart and
        // the opposite side narrow the line.
        double before = vertical ? inset.top : inset.left;
        double after = vertical ? inset.bottom : inset.right;
        double lineStart = vertical ? inset.left : inset.top;
        double available = std::max(0.0, lineExtent - lineStart - (vertical ? inset.right : inset.bottom));

        double headerExtent = vertical ? header.height : header.width;
        if (headerExtent > 0) {
            CollectionViewLayoutAttributes a;
            a.indexPath = IndexPath::indexPathForItem(0, section);
            a.category = CollectionElementCategory::SupplementaryView;
            a.elementKind = CollectionElementKindSectionHeader;
            // Starts at 0 and spans the whole line, ignoring the section inset.
            a.frame = toRect(vertical, 0, v, lineExtent, headerExtent);
            layout.header = a;
            v += headerExtent;
        }
        v += before;

        long items = view->numberOfItemsInSection(section);
        std::vector<gfx::Size> sizes; // (along the line, across it)
        for (long item = 0; item < items; ++item) {
            gfx::Size s = itemSize_;
            if (flowDelegate)
                s = flowDelegate->sizeForItemAtIndexPath(
                                    cv, *this, IndexPath::indexPathForItem(item, section))
                        .value_or(s);
            s.width = std::max(0.0, s.width);
            s.height = std::max(0.0, s.height);
            // Stored turned to line axes, so from here on width means along the line and height
            // across it, in both directions.
            sizes.push_back(vertical ? s : gfx::Size { s.height, s.width });
        }

        long first = 0;
        bool anyLine = false;
        while (first < items) {
            // Take items while they fit the line with the minimum spacing; a line always takes one.
            long last = first;
            double used = sizes[first].width;
            // The small tolerance keeps rounding error from pushing an exact fit onto the next
            // line. With 320 available, items of 100 and spacing 10, used goes 100, 210, 320, so
            // three items fit and a fourth would need 430.
            while (last + 1 < items && used + interitem + sizes[last + 1].width <= available + 1e-9) {
                ++last;
                used += interitem + sizes[last].width;
            }
            long count = last - first + 1;
            double total = 0;
            double lineHeight = 0;
            for (long i = first; i <= last; ++i) {
                total += sizes[i].width;
                lineHeight = std::max(lineHeight, sizes[i].height);
            }
            // Skipped for the first line, so spacing falls strictly between lines.
            if (anyLine)
                v += lineSpacing;
            double u = lineStart;
            double gap = interitem;
            // A lone item is centred: 100 wide in 350 starts 125 past lineStart. One wider than
            // the line starts at lineStart and runs over. Handling this case apart also keeps
            // count - 1 from being zero below.
            if (count == 1)
                u = lineStart + std::max(0.0, (available - total) / 2);
            else
                gap = std::max(interitem, (available - total) / (count - 1));
            for (long i = first; i <= last; ++i) {
                CollectionViewLayoutAttributes a;
                a.indexPath = IndexPath::indexPathForItem(i, section);
                // Shorter items are centred across the line: a 50 high item in an 80 high line
                // sits 15 down.
                a.frame = toRect(
                    vertical, u, v + (lineHeight - sizes[i].height) / 2, sizes[i].width, sizes[i].height);
                // Lines are filled in item order, so an entry's position in this vector equals its
                // item number; the lookup by index path depends on that.
                layout.items.push_back(a);
                u += sizes[i].width + gap;
            }
            v += lineHeight;
            anyLine = true;
            first = last + 1;
        }
        v += after;

        double footerExtent = vertical ? footer.height : footer.width;
        if (footerExtent > 0) {
            CollectionViewLayoutAttributes a;
            a.indexPath = IndexPath::indexPathForItem(0, section);
            a.category = CollectionElementCategory::SupplementaryView;
            a.elementKind = CollectionElementKindSectionFooter;
            a.frame = toRect(vertical, 0, v, lineExtent, footerExtent);
            layout.footer = a;
            v += footerExtent;
        }
        // Pushed even when the section has no items, so that positions in sections_ match section
        // numbers.
        sections_.push_back(std::move(layout));
    }
    contentSize_
        = vertical ? gfx::Size { std::max(0.0, lineExtent), v } : gfx::Size { v, std::max(0.0, lineExtent) };
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const gfx::Rect& rect) const
{
    std::vector<CollectionViewLayoutAttributes> found;
    // A linear scan of the stored frames, so its cost grows with the total item count. Results
    // come in section order: header, items, footer.
    for (const auto& section : sections_) {
        if (section.header && section.header->frame.intersects(rect))
            found.push_back(*section.header);
        for (const auto& item : section.items) {
            if (item.frame.intersects(rect))
                found.push_back(item);
        }
        if (section.footer && section.footer->frame.intersects(rect))
            found.push_back(*section.footer);
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const
{
    // Also covers a layout that has not been prepared, since sections_ is then empty.
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(sections_.size()))
        return std::nullopt;
    const auto& items = sections_[indexPath.section].items;
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(items.size()))
        return std::nullopt;
    return items[indexPath.item()];
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const std::string& kind, const IndexPath& indexPath) const
{
    // Just the section is used; the item part of the index path is ignored.
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(sections_.size()))
        return std::nullopt;
    const auto& section = sections_[indexPath.section];
    // Still empty when the section's header had no extent. Kinds other than header and footer fall
    // through to nullopt.
    if (kind == CollectionElementKindSectionHeader)
        return section.header;
    if (kind == CollectionElementKindSectionFooter)
        return section.footer;
    return std::nullopt;
}

} // namespace platform::ui
