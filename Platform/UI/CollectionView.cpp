/*
 * Turns a layout's attributes and a data source's answers into the views on screen, recycling
 * views through pools. Layout passes and scrolling both lead to updateVisibleViews(), which
 * retires views no longer wanted and then asks the data source for the missing ones; the data
 * source can take them from the pools with the dequeue methods. Reloading marks counts or layout
 * as stale and leaves the rebuilding to the next layout pass. Selection is a list of index paths
 * kept apart from the cells, so it survives scrolling. Touches are matched to items through the
 * layout's geometry.
 */
#include "Platform/UI/CollectionView.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/SubviewSlot.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <set>

namespace platform::ui {

namespace {

std::string cellPoolKey(const std::string& identifier)
{
    return "cell\n" + identifier;
}

std::string supplementaryPoolKey(const std::string& kind, const std::string& identifier)
{
    // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise
    // give the same key. The same key serves for the registered factory and for the pool.
    return kind + "\n" + identifier;
}

} // namespace

std::shared_ptr<CollectionView> CollectionView::create(
    const gfx::Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
{
    auto view = std::shared_ptr<CollectionView>(new CollectionView(frame));
    view->ScrollView::install();
    // Attaching a layout calls shared_from_this(), which throws while no shared pointer owns the
    // view, so this cannot move into the constructor.
    view->setCollectionViewLayout(std::move(layout));
    return view;
}

CollectionView::CollectionView(const gfx::Rect& frame)
    : ScrollView(frame)
{
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    // The old layout is detached first, so it no longer refers to a view it does not serve.
    if (layout_)
        layout_->attach({});
    layout_ = std::move(layout);
    if (layout_)
        layout_->attach(std::static_pointer_cast<CollectionView>(shared_from_this()));
    setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    // Counts and visible cells came from the previous source, so nothing of them may be kept.
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    collectionDelegate_ = delegate;
    // The same object is also given to the scroll view under its own delegate type, so scroll
    // events reach it. An empty or expired pointer clears both roles.
    if (auto d = delegate.lock())
        ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d));
    else
        ScrollView::setDelegate({});
    // Anything the layout worked out from the previous delegate has to be worked out again.
    if (layout_)
        layout_->invalidateLayout();
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view)
{
    replaceSlotSubview(*this, backgroundView_, std::move(view), SlotPlacement::Back);
    setNeedsLayout();
}

void CollectionView::registerCellFactory(
    const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory)
{
    cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryViewFactory(const std::string& kind, const std::string& identifier,
    std::function<std::shared_ptr<CollectionReusableView>()> factory)
{
    supplementaryFactories_[supplementaryPoolKey(kind, identifier)] = std::move(factory);
}

// Takes the most recently pooled cell, or builds one with the registered factory. The result is
// null when no factory is registered or the factory returns null. The index path serves only the
// log message; it does not influence which cell is returned.
std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& indexPath)
{
    auto& pool = reusePool_[cellPoolKey(identifier)];
    if (!pool.empty()) {
        auto cell = std::static_pointer_cast<CollectionViewCell>(pool.back());
        pool.pop_back();
        // Runs for pooled cells only; one fresh from the factory has no earlier content to clear.
        cell->prepareForReuse();
        return cell;
    }
    auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end() || !factory->second) {
        PLATFORM_LOG_ERROR("CollectionView: no cell registered for identifier %s (item %ld in section %ld)",
            identifier.c_str(), indexPath.item(), indexPath.section);
        return nullptr;
    }
    auto cell = factory->second();
    // enqueueCell() finds the pool by this identifier. Without it the cell would be dropped after
    // its first use instead of recycled.
    if (cell)
        cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& indexPath)
{
    std::string key = supplementaryPoolKey(kind, identifier);
    auto& pool = reusePool_[key];
    if (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    // Factories are stored under the combined key, so one identifier can be registered separately
    // for headers and footers.
    auto factory = supplementaryFactories_.find(key);
    if (factory == supplementaryFactories_.end() || !factory->second) {
        PLATFORM_LOG_ERROR("CollectionView: no %s view registered for identifier %s (section %ld)",
            kind.c_str(), identifier.c_str(), indexPath.section);
        return nullptr;
    }
    auto view = factory->second();
    if (view)
        view->setReuseIdentifier(identifier);
    return view;
}

void CollectionView::ensureCounts() const
{
    if (countsValid_)
        return;
    // Set before the source is asked, so a source that calls numberOfSections() while answering
    // does not start an endless recursion; it sees the counts gathered so far.
    countsValid_ = true;
    counts_.clear();
    auto source = dataSource_.lock();
    // Without a source the counts stay empty and still pass as valid until the next reload.
    if (!source)
        return;
    auto& self = const_cast<CollectionView&>(*this);
    long sections = std::max(0L, source->numberOfSectionsInCollectionView(self));
    // A negative answer is taken as zero, so later loops and range checks need not expect one.
    for (long s = 0; s < sections; ++s)
        counts_.push_back(std::max(0L, source->numberOfItemsInSection(self, s)));
}

long CollectionView::numberOfSections() const
{
    ensureCounts();
    return static_cast<long>(counts_.size());
}

long CollectionView::numberOfItemsInSection(long section) const
{
    ensureCounts();
    // Sections out of range hold no items: with two sections, asking for -1 or 2 gives 0.
    return section >= 0 && section < static_cast<long>(counts_.size()) ? counts_[section] : 0;
}

void CollectionView::clearVisible()
{
    // The map is emptied before any cell is retired, because enqueueCell() calls the delegate,
    // which may query this view. It then finds no visible cells rather than a map in the middle of
    // a walk.
    auto cells = std::move(visibleCells_);
    visibleCells_.clear();
    for (auto& [path, cell] : cells)
        enqueueCell(cell, path);
    auto views = std::move(visibleSupplementary_);
    visibleSupplementary_.clear();
    for (auto& [key, view] : views)
        enqueueSupplementary(view, key.first);
}

void CollectionView::reloadData()
{
    // Must come first: the selection check below asks for counts and needs the new ones. If a
    // section shrinks from five items to three, a selected item 4 is dropped and item 1 stays
    // selected.
    countsValid_ = false;
    clearVisible();
    // Selections that no longer exist are dropped.
    std::erase_if(selected_, [this](const IndexPath& p) {
        return p.section >= numberOfSections() || p.item() >= numberOfItemsInSection(p.section);
    });
    if (layout_)
        layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::reloadSections(const std::vector<long>&)
{
    // The section list is ignored; everything is reloaded, whichever sections are named.
    reloadData();
}

// Retires the named cells so the next pass asks the data source for them again. Items out of sight
// need nothing, as they are fetched when they scroll in. Counts are not refreshed here, so a
// changed number of items needs reloadData().
void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths)
{
    for (const auto& path : indexPaths) {
        auto it = visibleCells_.find(path);
        if (it == visibleCells_.end())
            continue;
        // Keeps the cell alive once the map's reference is erased.
        auto cell = it->second;
        visibleCells_.erase(it);
        enqueueCell(cell, path);
    }
    if (layout_)
        layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::enqueueCell(const std::shared_ptr<CollectionViewCell>& cell, const IndexPath& indexPath)
{
    cell->removeFromSuperview();
    // The delegate is told before the cell enters the pool, so the cell cannot be handed out for
    // another item during the call.
    if (auto d = delegate())
        d->didEndDisplayingCell(*this, *cell, indexPath);
    // A cell without an identifier has no pool to return to and is simply released.
    if (!cell->reuseIdentifier().empty())
        reusePool_[cellPoolKey(cell->reuseIdentifier())].push_back(cell);
}

void CollectionView::enqueueSupplementary(
    const std::shared_ptr<CollectionReusableView>& view, const std::string& kind)
{
    view->removeFromSuperview();
    if (!view->reuseIdentifier().empty())
        reusePool_[supplementaryPoolKey(kind, view->reuseIdentifier())].push_back(view);
}

void CollectionView::prepareLayout()
{
    if (!layout_)
        return;
    // Counts are brought up to date before the layout prepares, so the layout works from current
    // numbers.
    ensureCounts();
    layout_->prepareIfNeeded();
    gfx::Size size = layout_->collectionViewContentSize();
    // Set only on a real change, so repeated passes leave the scroll view alone.
    if (size != contentSize())
        setContentSize(size);
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (backgroundView_)
        backgroundView_->setFrame(bounds());
    updateVisibleViews();
}

void CollectionView::contentOffsetDidChange()
{
    // Updates at once instead of waiting for a layout pass, so the cells for the new offset are
    // there as soon as it changes.
    updateVisibleViews();
}

void CollectionView::boundsSizeDidChange(gfx::Size oldSize)
{
    // The layout itself decides whether a new size matters; otherwise its prepared positions are
    // kept.
    if (layout_ && oldSize != bounds().size && layout_->shouldInvalidateLayoutForBoundsChange(bounds()))
        layout_->invalidateLayout();
}

void CollectionView::updateVisibleViews()
{
    // Setting the content size, the data source and the delegate can all lead back here. A nested
    // pass would change the maps this one is walking, so it is turned away.
    if (updating_ || !layout_)
        return;
    updating_ = true;
    prepareLayout();
    auto source = dataSource();
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> cells;
    std::map<SupplementaryKey, std::shared_ptr<CollectionReusableView>> supplementary;
    // Without a data source the list is empty, so every visible view is retired and the calls on
    // source below are never reached.
    auto elements = source ? layout_->layoutAttributesForElementsInRect(bounds())
                           : std::vector<CollectionViewLayoutAttributes> {};
    // What scrolled out of sight goes to the pool first, so the newcomers can reuse it.
    std::set<IndexPath> wantedCells;
    std::set<SupplementaryKey> wantedSupplementary;
    for (const auto& attributes : elements) {
        if (attributes.category == CollectionElementCategory::Cell)
            wantedCells.insert(attributes.indexPath);
        else
            wantedSupplementary.insert({ attributes.elementKind, attributes.indexPath });
    }
    // If items 0 to 9 are visible and 2 to 11 are wanted, 0 and 1 go to the pool, 2 to 9 stay
    // untouched, and 10 and 11 can take over the two freed cells.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (wantedCells.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        auto path = it->first;
        // Cell and path are copied first because erasing destroys the entry. The iterator has
        // moved on before the delegate is called.
        it = visibleCells_.erase(it);
        enqueueCell(cell, path);
    }
    for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
        if (wantedSupplementary.count(it->first)) {
            ++it;
            continue;
        }
        auto view = it->second;
        auto kind = it->first.first;
        it = visibleSupplementary_.erase(it);
        enqueueSupplementary(view, kind);
    }
    for (const auto& attributes : elements) {
        if (attributes.category == CollectionElementCategory::Cell) {
            std::shared_ptr<CollectionViewCell> cell;
            if (auto it = visibleCells_.find(attributes.indexPath); it != visibleCells_.end()) {
                cell = it->second;
                // Cells still in view move to the new map without another question to the data
                // source. Whatever remains in the old map after the loop was not placed.
                visibleCells_.erase(it);
            } else {
                cell = source->cellForItemAtIndexPath(*this, attributes.indexPath);
                if (!cell) {
                    PLATFORM_LOG_ERROR("CollectionView: no cell for item %ld in section %ld",
                        attributes.indexPath.item(), attributes.indexPath.section);
                    // A missing cell leaves a gap but does not stop the others. It is not recorded
                    // as visible, so the next pass asks again.
                    continue;
                }
                bool selected
                    = std::find(selected_.begin(), selected_.end(), attributes.indexPath) != selected_.end();
                // A recycled cell still carries the flag of its former item, so it is set either
                // way, and before the delegate sees the cell.
                cell->setSelected(selected);
                if (auto d = delegate())
                    d->willDisplayCell(*this, *cell, attributes.indexPath);
            }
            cell->applyLayoutAttributes(attributes);
            // A cell already in place is not added again, which keeps its position among the
            // subviews.
            if (cell->superview().get() != this)
                addSubview(cell);
            cells[attributes.indexPath] = cell;
        } else {
            SupplementaryKey key { attributes.elementKind, attributes.indexPath };
            std::shared_ptr<CollectionReusableView> view;
            if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) {
                view = it->second;
                visibleSupplementary_.erase(it);
            } else {
                view = source->viewForSupplementaryElementOfKind(
                    *this, attributes.elementKind, attributes.indexPath);
                if (!view)
                    continue;
            }
            view->applyLayoutAttributes(attributes);
            if (view->superview().get() != this)
                addSubview(view);
            supplementary[key] = view;
        }
    }
    // Anything left over (a data source that answered no view) is dropped as well.
    for (auto& [path, cell] : visibleCells_)
        enqueueCell(cell, path);
    for (auto& [key, view] : visibleSupplementary_)
        enqueueSupplementary(view, key.first);
    // The new maps take over only once complete; during the loop the members hold just the views
    // not yet placed.
    visibleCells_ = std::move(cells);
    visibleSupplementary_ = std::move(supplementary);
    updating_ = false;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells()
{
    // Runs any pending layout first, so the answer reflects a reload made just before. The cells
    // come out in index path order, since the map is sorted by it.
    layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (auto& [path, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : visibleCells_)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath)
{
    layoutIfNeeded();
    auto it = visibleCells_.find(indexPath);
    // Null also means that the item exists but is out of sight.
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    // Compares addresses in a linear search. Being const, it forces no layout and sees only the
    // cells placed by the last pass.
    for (auto& [path, visible] : visibleCells_) {
        if (visible.get() == &cell)
            return path;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(gfx::Point point)
{
    if (!layout_)
        return std::nullopt;
    prepareLayout();
    // The layout is asked about rectangles, so the point becomes a 1 by 1 square around it: (100,
    // 50) gives one from (99.5, 49.5). A neighbour may touch that square, hence the exact test on
    // each frame.
    for (const auto& a : layout_->layoutAttributesForElementsInRect({ point.x - 0.5, point.y - 0.5, 1, 1 })) {
        if (a.category == CollectionElementCategory::Cell && a.frame.contains(point))
            return a.indexPath;
    }
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath)
{
    if (!layout_)
        return std::nullopt;
    prepareLayout();
    // Answered by the layout rather than by the visible cells, so it also works for items far out
    // of sight, as scrollToItemAtIndexPath() needs.
    return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForSupplementaryElementOfKind(
    const std::string& kind, const IndexPath& indexPath)
{
    if (!layout_)
        return std::nullopt;
    prepareLayout();
    return layout_->layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryViewForElementKind(
    const std::string& kind, const IndexPath& indexPath)
{
    layoutIfNeeded();
    auto it = visibleSupplementary_.find({ kind, indexPath });
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

void CollectionView::scrollToItemAtIndexPath(
    const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated)
{
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes)
        return;
    gfx::Rect item = attributes->frame;
    gfx::Point offset = contentOffset();
    gfx::Size size = bounds().size;
    // Each position changes one axis and leaves the other where it is. For an item from y 900 to
    // 1000 in a view 480 high, top gives 900, centred 950 - 240 = 710, and bottom 1000 - 480 =
    // 520.
    switch (position) {
    case CollectionViewScrollPosition::None:
        scrollRectToVisible(item, animated);
        return;
    case CollectionViewScrollPosition::Top:
        offset.y = item.minY();
        break;
    case CollectionViewScrollPosition::CenteredVertically:
        offset.y = item.midY() - size.height / 2;
        break;
    case CollectionViewScrollPosition::Bottom:
        offset.y = item.maxY() - size.height;
        break;
    case CollectionViewScrollPosition::Left:
        offset.x = item.minX();
        break;
    case CollectionViewScrollPosition::CenteredHorizontally:
        offset.x = item.midX() - size.width / 2;
        break;
    case CollectionViewScrollPosition::Right:
        offset.x = item.maxX() - size.width;
        break;
    }
    gfx::Point low = minimumContentOffset();
    gfx::Point high = maximumContentOffset();
    // Content smaller than the view can put the upper limit below the lower one. std::clamp
    // requires ordered limits, so the upper one is raised to the lower first.
    offset.x = std::clamp(offset.x, low.x, std::max(low.x, high.x));
    offset.y = std::clamp(offset.y, low.y, std::max(low.y, high.y));
    setContentOffset(offset, animated);
}

// Selects from code, without asking or telling the delegate; selectFromTouch() is the path that
// does. No index path means that everything is deselected.
void CollectionView::selectItemAtIndexPath(
    const std::optional<IndexPath>& indexPath, bool animated, CollectionViewScrollPosition position)
{
    if (!indexPath) {
        // Walks a copy, because deselecting erases from the list itself.
        for (auto path : std::vector<IndexPath>(selected_))
            deselectItemAtIndexPath(path, animated);
        return;
    }
    if (!allowsMultipleSelection_) {
        for (auto path : std::vector<IndexPath>(selected_)) {
            if (path != *indexPath)
                deselectItemAtIndexPath(path, animated);
        }
    }
    // Keeps the list free of duplicates when an item is selected twice.
    if (std::find(selected_.begin(), selected_.end(), *indexPath) == selected_.end())
        selected_.push_back(*indexPath);
    if (auto it = visibleCells_.find(*indexPath); it != visibleCells_.end())
        it->second->setSelected(true);
    if (position != CollectionViewScrollPosition::None)
        scrollToItemAtIndexPath(*indexPath, position, animated);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath, bool)
{
    // Removing a path that is not selected does nothing, and a cell out of sight gets the right
    // flag when it is next fetched.
    std::erase(selected_, indexPath);
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(false);
}

// Asks the delegate first, so a refusal leaves the selection as it was. With single selection and
// A selected, touching B gives shouldSelect for B, didDeselect for A, then didSelect for B. With
// multiple selection, touching A again deselects it.
void CollectionView::selectFromTouch(const IndexPath& indexPath)
{
    auto d = delegate();
    bool already = std::find(selected_.begin(), selected_.end(), indexPath) != selected_.end();
    if (allowsMultipleSelection_ && already) {
        if (d && !d->shouldDeselectItemAtIndexPath(*this, indexPath))
            return;
        deselectItemAtIndexPath(indexPath, false);
        if (d)
            d->didDeselectItemAtIndexPath(*this, indexPath);
        return;
    }
    if (d && !d->shouldSelectItemAtIndexPath(*this, indexPath))
        return;
    if (!allowsMultipleSelection_) {
        for (auto path : std::vector<IndexPath>(selected_)) {
            if (path == indexPath)
                continue;
            deselectItemAtIndexPath(path, false);
            if (d)
                d->didDeselectItemAtIndexPath(*this, path);
        }
    }
    // Touching the selected item again in single selection adds no second entry, yet the delegate
    // is still told of the selection.
    if (!already)
        selected_.push_back(indexPath);
    if (auto it = visibleCells_.find(indexPath); it != visibleCells_.end())
        it->second->setSelected(true);
    if (d)
        d->didSelectItemAtIndexPath(*this, indexPath);
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event&)
{
    touchedItem_.reset();
    // A touch that lands while the view is still gliding picks no item.
    if (!allowsSelection_ || isDecelerating() || touches.empty())
        return;
    auto path = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (!path)
        return;
    // Refusing the highlight also rules out the selection, since touchesEnded() acts only when an
    // item was recorded here.
    if (auto d = delegate(); d && !d->shouldHighlightItemAtIndexPath(*this, *path))
        return;
    touchedItem_ = path;
    if (auto it = visibleCells_.find(*path); it != visibleCells_.end())
        it->second->setHighlighted(true);
}

// Moving does not change the highlight; touchesEnded() decides by where the finger is lifted.
void CollectionView::touchesMoved(const TouchSet&, const Event&) { }

void CollectionView::touchesEnded(const TouchSet& touches, const Event&)
{
    if (!touchedItem_)
        return;
    IndexPath path = *touchedItem_;
    // Cleared before any delegate call, so the touch counts as finished by the time selection is
    // reported.
    touchedItem_.reset();
    if (auto it = visibleCells_.find(path); it != visibleCells_.end())
        it->second->setHighlighted(false);
    // Lifting over another item, or over none, selects nothing: an empty result also differs from
    // the recorded path.
    if (touches.empty() || indexPathForItemAtPoint(touches.front()->locationInView(this)) != path)
        return;
    selectFromTouch(path);
}

void CollectionView::touchesCancelled(const TouchSet&, const Event&)
{
    if (!touchedItem_)
        return;
    // Only the highlight is undone; a cancelled touch never reaches selectFromTouch().
    if (auto it = visibleCells_.find(*touchedItem_); it != visibleCells_.end())
        it->second->setHighlighted(false);
    touchedItem_.reset();
}

} // namespace platform::ui
