#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/ImageView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

// Plays an animated GIF file: every frame and its delay are read from the file, and the frames run
// as a key-frame animation of the view's content (key "gifAnimation"), frame i from the sum of the
// delays before it over the total, with linear timing over the total delay, 30 passes unless told
// otherwise. The view is blank before it starts and after the animation stops for any reason. A file
// without frames, or whose delays add up to nothing, gives nothing to play: starting it does nothing.
// The pixel size becomes the view's size in points.
class KVGifView : public platform::ui::ImageView {
public:
    static constexpr const char* animationKey = "gifAnimation";

    // `fileURL` is a file URL or path; none leaves the view empty.
    static std::shared_ptr<KVGifView> initWithCenter(
        platform::gfx::Point center, const std::optional<std::string>& fileURL);

    // Re-reads a file: arrays, total and size start again from nothing; the frame stays.
    void getGifInfo(const std::optional<std::string>& fileURL);
    static std::vector<std::shared_ptr<platform::gfx::Image>> framesInGif(const std::string& fileURL);
    static std::shared_ptr<platform::gfx::Image> getFirstImageInGif(const std::string& fileURL);
    // Reads the frames, their delays (seconds, as in the file) and optionally their total and the
    // pixel size of the last frame.
    static void getFrameInfo(const std::string& fileURL,
        std::vector<std::shared_ptr<platform::gfx::Image>>& frames, std::vector<double>& delays,
        double* totalTime, double* width, double* height);

    void startGif() { startGifWithRepeatCount(30); }
    // False when there is nothing to play (no frames, or no time to play them in).
    bool startGifWithRepeatCount(double count);
    void stopGif();
    // The end of the animation, however it came: the view goes blank.
    void animationDidStop(bool finished);

    platform::gfx::Size gif_size() const { return gifSize_; }
    void setGif_size(platform::gfx::Size size) { gifSize_ = size; }
    const std::vector<std::shared_ptr<platform::gfx::Image>>& frames() const { return frames_; }
    const std::vector<double>& frameDelayTimes() const { return frameDelayTimes_; }
    double totalTime() const { return totalTime_; }
    // The key times the next start uses.
    std::vector<double> keyTimes() const;

protected:
    KVGifView()
        : ImageView({})
    {
    }

private:
    std::vector<std::shared_ptr<platform::gfx::Image>> frames_;
    std::vector<double> frameDelayTimes_;
    double totalTime_ = 0;
    double width_ = 0;
    double height_ = 0;
    platform::gfx::Size gifSize_;
};
