/*
 * Turns a GIF file into parallel lists of frames and delays and plays them as one key-frame
 * animation on the view's contents. getFrameInfo does the decoding for the other entry points and
 * only appends and adds, so callers pass it empty lists and a zero total. keyTimes derives each
 * frame's start from the delays, and startGifWithRepeatCount joins those starts with the frames.
 * The animation's stop callback leads back to the view and blanks it.
 */
#include "KVCommonLibs/KVShared/ImageView/KVGifView.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/UI/KeyframeAnimation.h"

using namespace platform;

namespace {

std::string pathOf(const std::string& fileURL)
{
    constexpr std::string_view prefix = "file://";
    return fileURL.rfind(prefix, 0) == 0 ? fileURL.substr(prefix.size()) : fileURL;
}

} // namespace

void KVGifView::getFrameInfo(const std::string& fileURL, std::vector<std::shared_ptr<gfx::Image>>& frames,
    std::vector<double>& delays, double* totalTime, double* width, double* height)
{
    auto data = FileManager::contentsAtPath(pathOf(fileURL));
    // A file that yields no data leaves the lists and the totals as they were.
    if (!data)
        return;
    for (const auto& frame : gfx::ImageCodec::decode(*data)) {
        auto image = gfx::Image::fromPixels(frame.width, frame.height, frame.pixels.data(), 1.0);
        // Skipping before either list grows keeps frames and delays the same length, and keeps a
        // dropped frame's delay out of the total.
        if (!image)
            continue;
        frames.push_back(image);
        PLATFORM_LOG_VERBOSE("kCGImagePropertyGIFDictionary {DelayTime = %g; }", frame.fileDelay);
        if (width && height) {
            *width = frame.width;
            *height = frame.height;
        }
        delays.push_back(frame.fileDelay);
        if (totalTime)
            *totalTime += frame.fileDelay;
    }
}

std::shared_ptr<KVGifView> KVGifView::initWithCenter(
    gfx::Point center, const std::optional<std::string>& fileURL)
{
    auto view = std::shared_ptr<KVGifView>(new KVGifView());
    if (fileURL)
        getFrameInfo(*fileURL, view->frames_, view->frameDelayTimes_, &view->totalTime_, &view->width_,
            &view->height_);
    // The frame sets the size at the origin and the centre then moves it; in the other order the
    // centre would be lost.
    view->setFrame({ 0, 0, view->width_, view->height_ });
    view->setCenter(center);
    view->gifSize_ = { view->width_, view->height_ };
    return view;
}

void KVGifView::getGifInfo(const std::optional<std::string>& fileURL)
{
    frames_.clear();
    frameDelayTimes_.clear();
    totalTime_ = 0;
    width_ = 0;
    height_ = 0;
    if (fileURL)
        getFrameInfo(*fileURL, frames_, frameDelayTimes_, &totalTime_, &width_, &height_);
    gifSize_ = { width_, height_ };
}

std::vector<std::shared_ptr<gfx::Image>> KVGifView::framesInGif(const std::string& fileURL)
{
    std::vector<std::shared_ptr<gfx::Image>> frames;
    std::vector<double> delays;
    getFrameInfo(fileURL, frames, delays, nullptr, nullptr, nullptr);
    return frames;
}

std::shared_ptr<gfx::Image> KVGifView::getFirstImageInGif(const std::string& fileURL)
{
    auto frames = framesInGif(fileURL);
    // The whole file is decoded even for this one picture; null means it held no usable frame.
    return frames.empty() ? nullptr : frames.front()->imageWithScale(1.0);
}

std::vector<double> KVGifView::keyTimes() const
{
    std::vector<double> times;
    if (!(totalTime_ > 0))
        return times;
    double current = 0;
    for (double delay : frameDelayTimes_) {
        // Delays of 0.1, 0.2 and 0.1 seconds total 0.4 and give 0, 0.25 and 0.75, so the last
        // frame holds for the remaining quarter.
        times.push_back(static_cast<float>(current / totalTime_));
        current += delay;
    }
    return times;
}

bool KVGifView::startGifWithRepeatCount(double count)
{
    // Key times divide by the total: a file with no frames or no time has nothing to play.
    if (frames_.empty() || !(totalTime_ > 0))
        return false;
    auto animation = std::make_shared<ui::KeyframeAnimation>();
    animation->keyPath = "contents";
    animation->keyTimes = keyTimes();
    animation->values = frames_;
    animation->timingFunction = ui::AnimationTimingFunction::Linear;
    animation->duration = totalTime_;
    animation->repeatCount = count;
    // Captured weakly so that a running animation does not keep the view alive through its own
    // callback.
    std::weak_ptr<View> weakSelf = sharedView();
    animation->didStop = [weakSelf](bool finished) {
        if (auto self = std::static_pointer_cast<KVGifView>(weakSelf.lock()))
            self->animationDidStop(finished);
    };
    addContentsAnimation(animation, animationKey);
    return true;
}

void KVGifView::stopGif()
{
    removeAllContentsAnimations();
}

void KVGifView::animationDidStop(bool)
{
    setImage(nullptr);
}
