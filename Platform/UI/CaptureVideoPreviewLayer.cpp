/*
 * Moves camera frames from the thread that delivers them to the main queue and draws the newest
 * one. The session's handler and the block it queues share one Pending object that has room for a
 * single picture, so a burst of frames costs one hand-over. That block calls show(), which stores
 * the picture and tells the process-wide observer; drawContent() later fits and turns the stored
 * picture.
 */
#include "Platform/UI/CaptureVideoPreviewLayer.h"

#include "Platform/Device/Camera.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <mutex>
#include <numbers>

namespace platform::ui {

// The newest converted frame waiting for the main queue, and whether a hand-over is already queued.
struct CaptureVideoPreviewLayer::Pending {
    // Guards both fields below, which the delivering thread and the main queue both change.
    std::mutex mutex;
    std::shared_ptr<gfx::Image> frame;
    bool queued = false;
};

namespace {

std::mutex& previewObserverMutex()
{
    // A local static is built on first use, so the observer can be set during start-up whatever
    // the order of static initialisation.
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& previewObserver()
{
    static std::function<void()> observer;
    return observer;
}

} // namespace

void CaptureVideoPreviewLayer::setFrameObserver(std::function<void()> observer)
{
    std::lock_guard lock(previewObserverMutex());
    previewObserver() = std::move(observer);
}

std::shared_ptr<CaptureVideoPreviewLayer> CaptureVideoPreviewLayer::create(
    const std::shared_ptr<device::CaptureSession>& session)
{
    auto layer = std::shared_ptr<CaptureVideoPreviewLayer>(new CaptureVideoPreviewLayer());
    layer->pending_ = std::make_shared<Pending>();
    layer->session_ = session;
    if (!session)
        return layer;
    // The handler holds the layer weakly, so the session does not keep it alive. Pending is held
    // strongly, so a block still queued after the layer has gone has something valid to lock.
    std::weak_ptr<CaptureVideoPreviewLayer> weak = layer;
    auto pending = layer->pending_;
    session->setPreviewHandler([weak, pending](const std::shared_ptr<const device::VideoFrame>& frame) {
        // Conversion runs before the lock is taken, so the main queue never waits for it.
        auto image = device::imageOfFrame(*frame);
        if (!image)
            return;
        std::lock_guard lock(pending->mutex);
        pending->frame = std::move(image);
        if (pending->queued)
            return; // the queued hand-over takes this newer frame
        pending->queued = true;
        DispatchQueue::main().async([weak, pending] {
            std::shared_ptr<gfx::Image> latest;
            {
                std::lock_guard lock(pending->mutex);
                latest = std::move(pending->frame);
                // Cleared under the same lock that takes the frame, so a later frame queues its
                // own hand-over instead of being stranded. If three frames arrive before this
                // block runs, only the third is shown and the shown count rises by one.
                pending->queued = false;
            }
            if (auto self = weak.lock(); self && latest)
                self->show(std::move(latest));
        });
    });
    return layer;
}

CaptureVideoPreviewLayer::~CaptureVideoPreviewLayer()
{
    if (auto session = session_.lock())
        session->setPreviewHandler({});
}

void CaptureVideoPreviewLayer::show(std::shared_ptr<gfx::Image> frame)
{
    current_ = std::move(frame);
    ++shown_;
    std::function<void()> observer;
    {
        std::lock_guard lock(previewObserverMutex());
        // Copied under the lock but called after it is released, so an observer may call
        // setFrameObserver() without deadlock.
        observer = previewObserver();
    }
    if (observer)
        observer();
}

gfx::Rect CaptureVideoPreviewLayer::placement(gfx::Size picture, gfx::Size bounds, VideoGravity gravity)
{
    // An empty picture has no aspect to keep, and returning here avoids dividing by zero.
    if (gravity == VideoGravity::Resize || picture.width <= 0 || picture.height <= 0)
        return { { 0, 0 }, bounds };
    const double sx = bounds.width / picture.width;
    const double sy = bounds.height / picture.height;
    // The smaller scale fits the picture, the larger one covers the bounds. For 640 by 480 in 320
    // by 480 the scales are 0.5 and 1: fitting gives 320 by 240 at (0, 120), filling gives 640 by
    // 480 at (-160, 0).
    const double s = gravity == VideoGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
    const gfx::Size size { picture.width * s, picture.height * s };
    return { { (bounds.width - size.width) / 2, (bounds.height - size.height) / 2 }, size };
}

void CaptureVideoPreviewLayer::drawContent(gfx::DrawingContext& context) const
{
    if (!current_)
        return;
    const gfx::Rect box = bounds();
    const gfx::Size picture = current_->size();
    const bool upright = orientation_ == VideoOrientation::Portrait;
    // The picture as shown (turned when upright), placed in the bounds.
    const gfx::Size shown = upright ? gfx::Size { picture.height, picture.width } : picture;
    const gfx::Rect rect = placement(shown, box.size, gravity_);
    context.save();
    context.clipToRect(box);
    // Moves the origin to the middle of the target, so the rotation below turns the picture about
    // its own centre.
    context.translate(box.origin.x + rect.origin.x + rect.size.width / 2,
        box.origin.y + rect.origin.y + rect.size.height / 2);
    gfx::Size drawn = rect.size;
    if (upright) {
        context.rotate(std::numbers::pi / 2);
        // The target was computed for the turned picture, so width and height swap back for
        // drawing in rotated axes.
        drawn = { rect.size.height, rect.size.width };
    }
    context.drawImage(*current_, { { -drawn.width / 2, -drawn.height / 2 }, drawn });
    context.restore();
}

} // namespace platform::ui
