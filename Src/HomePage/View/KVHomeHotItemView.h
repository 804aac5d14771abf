#pragma once

#include "Src/HomePage/View/KVItemGridView.h"

// The home tab's item grid: at most two rows (items past the tenth are never shown), the bottom line
// on the last row only, click codes "080601" ... "080609" for the first nine positions.
class KVHomeHotItemView : public KVItemGridView {
public:
    static std::shared_ptr<KVHomeHotItemView> create();
    std::optional<std::string> clickCodeAtPosition(long position) const override;

protected:
    KVHomeHotItemView() = default;
    long maximumRows() const override { return 2; }
    bool showsTopLine(long) const override { return false; }
    bool showsBottomLine(long section) const override { return section + 1 == sectionCount(); }
};
