#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/IndexPath.h"

#include <string>

namespace platform::ui {

enum class CollectionElementCategory { Cell, SupplementaryView };

// Kinds of the flow layout's supplementary views.
constexpr const char* CollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
constexpr const char* CollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

// Where a layout puts one cell or supplementary view, in the collection view's content coordinates.
struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    CollectionElementCategory category = CollectionElementCategory::Cell;
    std::string elementKind; // empty for cells
    gfx::Rect frame;
    double alpha = 1;
    long zIndex = 0;
    bool hidden = false;

    gfx::Point center() const { return frame.center(); }
    gfx::Size size() const { return frame.size; }
};

} // namespace platform::ui
