#pragma once

#include <string>

namespace platform::gfx {
class DrawingContext;
}

namespace platform::ui {

// The system's status bar over the top 20 points of the screen image: the network on the left, the
// time of the installed clock in the middle, the battery on the right, in dark (default style) or
// white (light content) marks on no background, nothing at all while the application hides it.
// Pages keep their frames: they already leave the 20 points to it.
class StatusBar {
public:
    static constexpr double kHeight = 20;
    // Draws it over the screen image, whose user space is the screen's points.
    static void draw(gfx::DrawingContext& context, double screenWidth);
    // What it shows now: the time text and the network's name (empty for none).
    static std::string timeText();
    static std::string networkText();
};

} // namespace platform::ui
