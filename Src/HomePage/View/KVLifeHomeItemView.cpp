/*
 * Supplies the life tab's version of the shared grid: a factory that runs the base set-up, and the
 * click code of a position.
 */
#include "Src/HomePage/View/KVLifeHomeItemView.h"

#include <cstdio>

std::shared_ptr<KVLifeHomeItemView> KVLifeHomeItemView::create()
{
    auto grid = std::shared_ptr<KVLifeHomeItemView>(new KVLifeHomeItemView());
    grid->setUp(0);
    grid->myCollectionView()->setScrollEnabled(false);
    return grid;
}

std::optional<std::string> KVLifeHomeItemView::clickCodeAtPosition(long position) const
{
    if (position < 0 || position >= 35)
        return std::nullopt;
    const long row = position / 5;
    const long column = position % 5;
    // Position 7 is row 1, column 2: 1 + 2 + 4 = 7, giving "101407". Position 9 is column 4: 30 +
    // 1, giving "101431".
    const long number = column < 4 ? 1 + column + 4 * row : 30 + row;
    char code[8];
    std::snprintf(code, sizeof code, "1014%02ld", number);
    return std::string(code);
}
