#pragma once

#include "Src/HomePage/View/KVItemGridView.h"

// The life tab's item grid: as many rows as the items need, no scrolling, the top line on the first
// row and the bottom line on every row; positions 0 to 34 report "1014" followed by 1 + 4r ... 4 + 4r
// for the first four tiles of row r and 30 + r for the fifth.
class KVLifeHomeItemView : public KVItemGridView {
public:
    static std::shared_ptr<KVLifeHomeItemView> create();
    std::optional<std::string> clickCodeAtPosition(long position) const override;

protected:
    KVLifeHomeItemView() = default;
    long maximumRows() const override { return 0; }
    bool showsTopLine(long section) const override { return section == 0; }
    bool showsBottomLine(long) const override { return true; }
};
