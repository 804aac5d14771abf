#pragma once

#include <compare>

namespace platform::ui {

// A row (or item) in a section of a table or collection view.
struct IndexPath {
    long section = 0;
    long row = 0;

    constexpr IndexPath() = default;
    constexpr IndexPath(long row, long section)
        : section(section)
        , row(row)
    {
    }
    static constexpr IndexPath indexPathForRow(long row, long section) { return { row, section }; }
    static constexpr IndexPath indexPathForItem(long item, long section) { return { item, section }; }
    constexpr long item() const { return row; }

    friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;
    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

} // namespace platform::ui
