#pragma once

#include "Platform/UI/CollectionViewLayoutAttributes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class CollectionView;

// Decides where a collection view's cells and supplementary views go. The collection view calls
// prepareLayout before it asks for attributes whenever the layout was invalidated (data reloaded,
// the layout's settings or the view's width changed).
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }

    virtual void prepareLayout() { }
    virtual gfx::Size collectionViewContentSize() const = 0;
    // Cells and supplementary views whose frames meet the rectangle.
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const gfx::Rect& rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) const
    {
        (void)kind;
        (void)indexPath;
        return std::nullopt;
    }
    // Whether new bounds (other than by scrolling) need a new layout: by default when their size
    // differs from the size the layout was prepared for.
    virtual bool shouldInvalidateLayoutForBoundsChange(const gfx::Rect& newBounds) const;

    void invalidateLayout();
    bool isValid() const { return valid_; }

private:
    friend class CollectionView;
    void attach(std::weak_ptr<CollectionView> view)
    {
        collectionView_ = std::move(view);
        valid_ = false;
    }
    void prepareIfNeeded();

    std::weak_ptr<CollectionView> collectionView_;
    bool valid_ = false;
    gfx::Size preparedForSize_;
};

} // namespace platform::ui
