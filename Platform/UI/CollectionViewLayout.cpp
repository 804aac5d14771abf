#include "Platform/UI/CollectionViewLayout.h"

#include "Platform/UI/CollectionView.h"

namespace platform::ui {

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const gfx::Rect& newBounds) const
{
    auto view = collectionView();
    return !view || view->bounds().size != newBounds.size;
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
    valid_ = true;
    prepareLayout();
}

} // namespace platform::ui
