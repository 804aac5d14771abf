#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class DrawingContext;
class Image;
} // namespace platform::gfx

namespace platform::ui {

class FrameComposer;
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

    // Draws the tree again on the view's kept bitmap at the next snapshot, whatever changed.
    static void invalidateSnapshot(View& view);
    // The composer behind the view's snapshots (null before the first): what its last frame drew.
    static const FrameComposer* snapshotComposer(View& view);

private:
    friend class FrameComposer;
    struct Culling;
    static void drawTree(View& view, gfx::DrawingContext& context, bool isRoot, Culling* culling = nullptr);
};

// Draws view trees frame after frame into one kept bitmap, drawing again only what changed: each
// frame it walks the trees, compares every view's place, clip, style and display requests with the
// frame before and records the drawing of every view whose own drawing it cannot vouch for (a
// recording paints nothing: it is compared with the last one), then draws the trees again clipped
// to the rectangles that changed. Views that went away, moved or changed give their old and new
// rectangles. A label or a plain view is vouched for (every change of what it draws asks for
// display); text drawn by any other view counts as changed in each frame. The first frame, a new
// size or scale, a change that covers most of the frame and invalidate() draw everything. When
// only labels asked for display since the last frame, the frame is drawn without the walk: each
// label clipped to where it was and is, over the colour of the opaque background under it.
class FrameComposer {
public:
    struct Root {
        View* view;
        gfx::Point origin; // where the root's bounds go, in points
    };
    // Drawn over the roots in the frame's points; recorded each frame like a view.
    using Overlay = std::function<void(gfx::DrawingContext&)>;

    FrameComposer();
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // The roots over the background (none: transparent; `coverIfOpaque` views that paint every
    // pixel let the clearing go), then the overlay; pending layouts run first.
    std::shared_ptr<gfx::Image> compose(gfx::Size size, double scale, const std::vector<Root>& roots,
        std::optional<gfx::Color> background, const Overlay& overlay = {});
    void invalidate() { valid_ = false; }

    // Of the last frame, in device pixels: the rectangles drawn again (empty when nothing changed;
    // the whole frame when it was drawn whole).
    const std::vector<gfx::Rect>& damage() const { return damage_; }
    bool wasFullRedraw() const { return full_; }
    // Whether the last frame was drawn without walking the trees: only labels asked for display
    // since the frame before, nothing else changed, and each was drawn again straight into the
    // kept frame over the opaque background under it.
    bool wasShortFrame() const { return short_; }
    // The views whose own drawing ran in the last frame (for checking what a change costs); under a
    // view whose opaque background covers all that changed, only what a view draws over its subviews
    // runs, and it is not counted.
    const std::vector<const View*>& drawnViews() const { return drawn_; }
    std::uint64_t frameCount() const { return frame_; }

private:
    std::shared_ptr<gfx::Image> composeShortFrame(std::uint64_t changes, std::uint64_t displays);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<gfx::Rect> damage_;
    std::vector<const View*> drawn_;
    bool valid_ = false;
    bool full_ = false;
    bool short_ = false;
    std::uint64_t frame_ = 0;
};

} // namespace platform::ui
