/*
 * Shows a data source's items in a scrolling view, with a separate layout object deciding where
 * they go. Counts pass from the data source through the view to the layout, and the layout's
 * frames come back to tell which cells and supplementary views are needed. One delegate object can
 * serve scrolling, selection and, through a derived interface, flow layout metrics. The view
 * shares ownership of its layout but holds the data source and delegate weakly, so something else
 * must keep those two alive.
 */
#pragma once

#include "Platform/UI/CollectionViewCell.h"
#include "Platform/UI/CollectionViewLayout.h"
#include "Platform/UI/IndexPath.h"
#include "Platform/UI/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual long numberOfSectionsInCollectionView(CollectionView& collectionView)
    {
        (void)collectionView;
        // A source that overrides just the two pure virtual functions therefore has one section,
        // numbered 0.
        return 1;
    }
    virtual long numberOfItemsInSection(CollectionView& collectionView, long section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& collectionView, const IndexPath& indexPath)
        = 0;
    // Headers and footers (kinds CollectionElementKindSectionHeader / Footer for the flow layout).
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView&, const std::string& kind, const IndexPath&)
    {
        (void)kind;
        // No view by default. The flow layout reserves header and footer space from their sizes
        // alone and does not ask here, so a source that wants something drawn in that space must
        // override this.
        return nullptr;
    }
};

// The hooks here all have bodies, so a delegate overrides just those it cares about; the questions
// default to yes and the notifications do nothing.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldHighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) { }
    virtual bool shouldDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) { }
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) { }
    virtual void didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&) { }
};

// What a delegate may answer for a flow layout; nullopt leaves the layout's own setting.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    // Asked once per item each time the flow layout prepares, so it should be cheap for large
    // sections. Width and height are screen axes whatever the scroll direction, and negative
    // values are treated as zero.
    virtual std::optional<gfx::Size> sizeForItemAtIndexPath(
        CollectionView&, CollectionViewLayout&, const IndexPath&)
    {
        return std::nullopt;
    }
    // Insets surround the section's items, not its header or footer, which span the full line.
    virtual std::optional<gfx::EdgeInsets> insetForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, long)
    {
        return std::nullopt;
    }
    // Applied between two lines of one section, not before the first line or after the last.
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, long)
    {
        return std::nullopt;
    }
    // A lower bound: the flow layout widens the gap when a line of several items has room left
    // over.
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        CollectionView&, CollectionViewLayout&, long)
    {
        return std::nullopt;
    }
    // Just the extent along the scroll direction counts: height when scrolling vertically, width
    // when horizontally. Zero or less means the section has no header.
    virtual std::optional<gfx::Size> referenceSizeForHeaderInSection(
        CollectionView&, CollectionViewLayout&, long)
    {
        return std::nullopt;
    }
    // Read the same way as the header size, and placed after the section's trailing inset.
    virtual std::optional<gfx::Size> referenceSizeForFooterInSection(
        CollectionView&, CollectionViewLayout&, long)
    {
        return std::nullopt;
    }
};

// Plain enumerators rather than bit flags, so one request names a single position on one axis.
enum class CollectionViewScrollPosition {
    None,
    Top,
    CenteredVertically,
    Bottom,
    Left,
    CenteredHorizontally,
    Right
};

// Items in sections placed by a layout (a flow layout for grids). Counts are read from the data
// source when data is (re)loaded; cells and supplementary views are asked for only while their
// frames meet the visible bounds, and those that leave go to a reuse pool by identifier. The
// content size is the layout's. A tap on an item selects it through the delegate.
class CollectionView : public ScrollView {
public:
    // The constructor is protected, so outside code gets a view through here, already owned by a
    // shared_ptr.
    static std::shared_ptr<CollectionView> create(
        const gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    // Null once the source has been destroyed, so check the result. While held, it keeps the
    // source alive for the length of a call.
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    // The delegate is the scroll view's delegate too; a CollectionViewDelegateFlowLayout sizes flow items.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return collectionDelegate_.lock(); }

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    bool allowsSelection() const { return allowsSelection_; }
    // Changes the flag alone; items already selected stay in selected_.
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    // Turning this off does not trim a selection that already holds several items.
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }

    // Cells and supplementary views
    void registerCellFactory(
        const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory);
    void registerSupplementaryViewFactory(const std::string& kind, const std::string& identifier,
        std::function<std::shared_ptr<CollectionReusableView>()> factory);
    // A cell from the reuse pool, else a new one from the registered factory; null (and an error
    // logged) when the identifier was never registered.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& identifier, const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const std::string& kind, const std::string& identifier, const IndexPath& indexPath);

    // Data
    void reloadData();
    void reloadSections(const std::vector<long>& sections);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    // The flow layout takes its section and item counts from the view, not from the data source,
    // so both always work from the same numbers.
    long numberOfSections() const;
    long numberOfItemsInSection(long section) const;

    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(gfx::Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
        const std::string& kind, const IndexPath& indexPath);
    // The supplementary view on show for a kind and section, if any.
    std::shared_ptr<CollectionReusableView> supplementaryViewForElementKind(
        const std::string& kind, const IndexPath& indexPath);
    void scrollToItemAtIndexPath(
        const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

    // Selection (from code: no delegate calls)
    std::vector<IndexPath> indexPathsForSelectedItems() const { return selected_; }
    void selectItemAtIndexPath(
        const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);

protected:
    explicit CollectionView(const gfx::Rect& frame);
    void layoutSubviews() override;
    // Flow layout frames do not depend on the offset, so scrolling changes which views are needed
    // but not where items lie.
    void contentOffsetDidChange() override;
    // The flow layout derives its line length from the bounds, so frames prepared for the old size
    // no longer hold.
    void boundsSizeDidChange(gfx::Size oldSize) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    using SupplementaryKey = std::pair<std::string, IndexPath>;
    void ensureCounts() const;
    void prepareLayout();
    void updateVisibleViews();
    void enqueueCell(const std::shared_ptr<CollectionViewCell>& cell, const IndexPath& indexPath);
    void enqueueSupplementary(const std::shared_ptr<CollectionReusableView>& view, const std::string& kind);
    void clearVisible();
    void selectFromTouch(const IndexPath& indexPath);

    std::shared_ptr<CollectionViewLayout> layout_;
    // Weak, so an object that owns this view can also be its data source without a reference
    // cycle.
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    std::shared_ptr<View> backgroundView_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;

    // Mutable so that the const count queries can fill the cache. It starts false, meaning counts_
    // holds nothing usable yet.
    mutable bool countsValid_ = false;
    mutable std::vector<long> counts_;
    // At most one cell per index path, iterated in index path order.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visibleCells_;
    // The kind has to be part of the key: a section's header and footer both carry the index path
    // of item 0 in that section.
    std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> visibleSupplementary_;
    // Cells and supplementary views are stored under their common base type, so a cell taken from
    // here must be cast back down.
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> reusePool_;
    // Factories are stored in the view, so one that captures a shared_ptr to this view would keep
    // it alive.
    std::map<std::string, std::function<std::shared_ptr<CollectionViewCell>()>> cellFactories_;
    std::map<std::string, std::function<std::shared_ptr<CollectionReusableView>()>> supplementaryFactories_;
    // Holds index paths rather than cells because a cell loses its selected flag in
    // prepareForReuse; this list is what remains when an item's cell is recycled.
    std::vector<IndexPath> selected_;
    std::optional<IndexPath> touchedItem_;
    bool updating_ = false;
};

} // namespace platform::ui
