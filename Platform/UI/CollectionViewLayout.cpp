/*
 * Tracks whether a layout is stale and records the view size it was prepared for.
 */
#include "Platform/UI/CollectionViewLayout.h"

#include "Platform/UI/CollectionView.h"

namespace platform::ui {

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const gfx::Rect& newBounds) const
{
    return newBounds.size != preparedForSize_;
}

void CollectionViewLayout::invalidateLayout()
{
    valid_ = false;
    if (auto view = collectionView())
        view->setNeedsLayout();
}

void CollectionViewLayout::prepareIfNeeded()
{
    if (valid_)
        return;
    // Set before prepareLayout runs, so an invalidateLayout made from inside it still counts.
    valid_ = true;
    if (auto view = collectionView())
        preparedForSize_ = view->bounds().size;
    prepareLayout();
}

} // namespace platform::ui
