#pragma once

#include "Platform/UI/CollectionViewLayout.h"

#include <vector>

namespace platform::ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// The platform's line-by-line layout. Vertically, items fill lines from left to right within the
// section insets, with at least the inter-item spacing between them, and lines follow each other
// with the line spacing; horizontally, items fill columns from top to bottom instead. A line's
// spare space is spread between its items (a lone item is centred) and items shorter than their
// line are centred across it. A section's header comes before its insets and its footer after.
// Sizes, insets and spacings come from the delegate (CollectionViewDelegateFlowLayout) where it
// answers, else from these properties.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    static std::shared_ptr<CollectionViewFlowLayout> create()
    {
        return std::make_shared<CollectionViewFlowLayout>();
    }

    gfx::Size itemSize() const { return itemSize_; }
    void setItemSize(gfx::Size size)
    {
        itemSize_ = size;
        invalidateLayout();
    }
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing)
    {
        lineSpacing_ = spacing;
        invalidateLayout();
    }
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing)
    {
        interitemSpacing_ = spacing;
        invalidateLayout();
    }
    gfx::EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(gfx::EdgeInsets inset)
    {
        sectionInset_ = inset;
        invalidateLayout();
    }
    gfx::Size headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(gfx::Size size)
    {
        headerSize_ = size;
        invalidateLayout();
    }
    gfx::Size footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(gfx::Size size)
    {
        footerSize_ = size;
        invalidateLayout();
    }
    CollectionViewScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(CollectionViewScrollDirection direction)
    {
        direction_ = direction;
        invalidateLayout();
    }

    void prepareLayout() override;
    gfx::Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const gfx::Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) const override;

private:
    struct SectionLayout {
        std::optional<CollectionViewLayoutAttributes> header;
        std::optional<CollectionViewLayoutAttributes> footer;
        std::vector<CollectionViewLayoutAttributes> items;
    };

    gfx::Size itemSize_ { 50, 50 };
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
    gfx::EdgeInsets sectionInset_;
    gfx::Size headerSize_;
    gfx::Size footerSize_;
    CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;

    std::vector<SectionLayout> sections_;
    gfx::Size contentSize_;
};

} // namespace platform::ui
