#pragma once

#include "Platform/UI/ContentLayer.h"

#include <functional>
#include <memory>

namespace platform::device {
class CaptureSession;
}

namespace platform::ui {

enum class VideoGravity {
    Resize, // stretched over the bounds
    ResizeAspect, // whole, centred, black bars where the aspects differ
    ResizeAspectFill, // covering the bounds, centred, the overflow cut off
};

// Which way the camera's frames are shown. The sensor lies on its side: its frames are landscape with
// their top along the phone's right edge, so an upright phone shows them turned a quarter clockwise
// (a frame point (x, y) of a W-wide, H-high frame lands at (H - y, x) before scaling).
enum class VideoOrientation { Portrait, LandscapeRight };

// The camera picture of a session: the latest frame the session took, turned as the orientation
// says and drawn over the layer's background as the gravity says, clipped to the bounds. Frames are turned
// into pictures on the thread that delivers them and handed to the main queue, where only the newest still
// waiting is kept; a layer without a frame shows its background (black for a camera that shows nothing).
class CaptureVideoPreviewLayer final : public ContentLayer {
public:
    static std::shared_ptr<CaptureVideoPreviewLayer> create(
        const std::shared_ptr<device::CaptureSession>& session);
    ~CaptureVideoPreviewLayer() override;

    VideoGravity videoGravity() const { return gravity_; }
    void setVideoGravity(VideoGravity gravity) { gravity_ = gravity; }
    VideoOrientation videoOrientation() const { return orientation_; }
    void setVideoOrientation(VideoOrientation orientation) { orientation_ = orientation; }
    // The frame shown now; none before the first.
    const std::shared_ptr<gfx::Image>& currentFrame() const { return current_; }
    long framesShown() const { return shown_; }
    // Called on the main queue each time a new frame is shown (the host redraws its screen).
    static void setFrameObserver(std::function<void()> observer);

    // Where a picture of the given size lands in bounds of the given size under a gravity.
    static gfx::Rect placement(gfx::Size picture, gfx::Size bounds, VideoGravity gravity);

protected:
    void drawContent(gfx::DrawingContext& context) const override;

private:
    CaptureVideoPreviewLayer() = default;
    struct Pending;
    void show(std::shared_ptr<gfx::Image> frame);

    VideoGravity gravity_ = VideoGravity::ResizeAspect;
    VideoOrientation orientation_ = VideoOrientation::Portrait;
    std::shared_ptr<gfx::Image> current_;
    long shown_ = 0;
    std::shared_ptr<Pending> pending_;
    std::weak_ptr<device::CaptureSession> session_;
};

} // namespace platform::ui
