/*
 * Sets the grid up and translates a position into its click code through a fixed table.
 */
#include "Src/HomePage/View/KVHomeHotItemView.h"

std::shared_ptr<KVHomeHotItemView> KVHomeHotItemView::create()
{
    auto grid = std::shared_ptr<KVHomeHotItemView>(new KVHomeHotItemView());
    grid->setUp(2);
    return grid;
}

std::optional<std::string> KVHomeHotItemView::clickCodeAtPosition(long position) const
{
    // The order is not numeric: position 4 gives "080608" and position 5 gives "080605".
    static const char* const codes[]
        = { "080601", "080602", "080603", "080604", "080608", "080605", "080606", "080607", "080609" };
    // Positions below 0 or above 8 have no code.
    if (position < 0 || position >= static_cast<long>(std::size(codes)))
        return std::nullopt;
    return std::string(codes[position]);
}
