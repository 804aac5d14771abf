#pragma once

#include "Platform/UI/CollectionViewFlowLayout.h"

#include <map>
#include <memory>

// The offers' grid: the platform's line layout, whose lines spread their spare space between their
// items, with its last line packed from the left at the grid's own spacing instead, so a short last
// line keeps to the columns above it rather than leaving a hole in its middle.
class PLMParGridLayout : public platform::ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<PLMParGridLayout> create() { return std::make_shared<PLMParGridLayout>(); }

    void prepareLayout() override;
    std::vector<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const platform::gfx::Rect& rect) const override;
    std::optional<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const platform::ui::IndexPath& indexPath) const override;

private:
    // The items moved, by section and item.
    std::map<std::pair<long, long>, platform::gfx::Rect> moved_;
};
