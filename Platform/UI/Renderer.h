#pragma once

#include <memory>
#include <string>

namespace platform::gfx {
class DrawingContext;
class Image;
} // namespace platform::gfx

namespace platform::ui {

class View;

// Draws a view tree into a bitmap the way the screen would show it: each view's shadow,
// background (with rounded corners), its own drawing, clipping, its layer's shape sublayers,
// subviews, then border; alpha
// and transforms apply to whole subtrees. Hidden views are skipped. A pending layout runs first.
// It is how the app host and tests look at a page.
class Renderer {
public:
    // Pixels per point of snapshots when no scale is given (the screen's scale; 2 by default).
    static double defaultScale();
    static void setDefaultScale(double scale);

    // The view's bounds at the scale (<= 0 means the default scale).
    static std::shared_ptr<gfx::Image> snapshot(View& view, double scale = 0);
    // Writes a snapshot as PNG; false when it cannot be written.
    static bool savePNG(View& view, const std::string& path, double scale = 0);
    // Draws the view (its bounds at the context's origin) into an existing context.
    static void render(View& view, gfx::DrawingContext& context);

private:
    static void drawTree(View& view, gfx::DrawingContext& context, bool isRoot);
};

} // namespace platform::ui
