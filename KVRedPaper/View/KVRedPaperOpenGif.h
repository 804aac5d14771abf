#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}
namespace platform::gfx {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The opening of a red packet: over a dimmed backdrop nine frames ("repaper_open01" to "…09") follow at
// 0.1 s on the main run loop while the amount grows through the fonts 8, 16, 24, 32 and 40; the
// ninth frame stays until the owner removes the view. The timer holds the view until it stops.
class KVRedPaperOpenGif : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperOpenGif> initWithFrame(
        const platform::gfx::Rect& frame, const std::string& money);
    ~KVRedPaperOpenGif() override;

    const std::shared_ptr<platform::ui::ImageView>& image() const { return image_; }
    const std::shared_ptr<platform::ui::Label>& lab() const { return lab_; }
    // The number of frames shown so far (0 to 9).
    int i() const { return i_; }
    bool isAnimating() const { return timer_ != nullptr; }
    // The name of the frame on show, empty before the first tick.
    const std::string& frameName() const { return frameName_; }

    static constexpr int kFrameCount = 9;
    static constexpr double kFrameInterval = 0.1;

protected:
    explicit KVRedPaperOpenGif(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void tick();

    std::shared_ptr<platform::ui::ImageView> image_;
    std::vector<std::shared_ptr<platform::gfx::Image>> gifArray_;
    int i_ = 0;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::ui::Label> lab_;
    std::string frameName_;
};
