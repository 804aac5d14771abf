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

// The camera picture of a session: the latest frame the session took, drawn over the layer's
// background as the gravity says and clipped to the bounds. Frames are turned into pictures on the
// thread that delivers them and handed to the main queue, where only the newest still waiting is
// kept; a layer without a frame shows its background (black for a camera that shows nothing).
class CaptureVideoPreviewLayer final : public ContentLayer {
public:
    static std::shared_ptr<CaptureVideoPreviewLayer> create(
        const std::shared_ptr<device::CaptureSession>& session);
    ~CaptureVideoPreviewLayer() override;

    VideoGravity videoGravity() const { return gravity_; }
    void setVideoGravity(VideoGravity gravity) { gravity_ = gravity; }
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
    std::shared_ptr<gfx::Image> current_;
    long shown_ = 0;
    std::shared_ptr<Pending> pending_;
    std::weak_ptr<device::CaptureSession> session_;
};

} // namespace platform::ui
