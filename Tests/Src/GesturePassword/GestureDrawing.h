#pragma once

#include "Platform/Testing/UI/UIDriver.h"
#include "Src/GesturePassword/View/SPLockScreen.h"

#include <cmath>
#include <string>
#include <vector>

namespace gesturetest {

// The screen path of a pattern text ("1236": cells 1, 2, 3, 6 as the keeper numbers them) on a pad:
// from cell centre to cell centre in steps of at most 8 points, as a finger moves.
inline std::vector<platform::gfx::Point> patternPath(const SPLockScreen& pad, const std::string& pattern)
{
    std::vector<platform::gfx::Point> path;
    for (char digit : pattern) {
        const auto centre = pad.convertPointToView(pad.centerOfCell(digit - '1'), nullptr);
        if (path.empty()) {
            path.push_back(centre);
            continue;
        }
        const auto from = path.back();
        const double dx = centre.x - from.x;
        const double dy = centre.y - from.y;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / 8)));
        for (int i = 1; i <= steps; ++i)
            path.push_back({ from.x + dx * i / steps, from.y + dy * i / steps });
    }
    // A little further inside the last cell, so the finger moved at least once even for one cell.
    if (path.size() == 1)
        path.push_back({ path.back().x + 12, path.back().y });
    return path;
}

inline bool drawPattern(
    platform::testing::UIDriver& driver, const SPLockScreen& pad, const std::string& pattern)
{
    return driver.drag(patternPath(pad, pattern)) != nullptr;
}

} // namespace gesturetest
