#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

struct KeyframeAnimation;

// Shows an image placed by the content mode (scaled to fill by default; not clipped unless
// clipsToBounds). Animation images play frame by frame, timed by the clock: the frame on show is
// worked out from the clock whenever it is asked for. An animated image (frames of its own) plays
// the same way as soon as it is set.
class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(const gfx::Rect& frame = {});
    static std::shared_ptr<ImageView> create(std::shared_ptr<gfx::Image> image);
    ~ImageView() override;

    std::shared_ptr<gfx::Image> image() const { return image_; }
    void setImage(std::shared_ptr<gfx::Image> image);
    std::shared_ptr<gfx::Image> highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<gfx::Image> image)
    {
        highlightedImage_ = std::move(image);
        setNeedsDisplay();
    }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    const std::vector<std::shared_ptr<gfx::Image>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<gfx::Image>> images);
    // Seconds for one pass over the images; 0 means 1/30 s per image.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // 0 repeats for ever.
    long animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(long count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    // False again once the repeat count has played out.
    bool isAnimating() const;

    // Key-frame animations of the content, by key: the one added last shows over the image while it
    // plays. Adding under a key in use replaces (and stops) the one there.
    void addContentsAnimation(std::shared_ptr<KeyframeAnimation> animation, const std::string& key);
    std::shared_ptr<KeyframeAnimation> contentsAnimationForKey(const std::string& key) const;
    std::vector<std::string> contentsAnimationKeys() const;
    void removeContentsAnimationForKey(const std::string& key);
    // Stops them all: each hears didStop with finished false.
    void removeAllContentsAnimations();

    // The picture on show now: the current animation frame, else the (highlighted) image.
    std::shared_ptr<gfx::Image> displayedImage() const;
    // Nothing to draw whatever the clock says: no image, frames or contents animation.
    bool showsNothing() const
    {
        return !image_ && !highlightedImage_ && animationImages_.empty() && contentsAnimations_.empty();
    }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    gfx::Size intrinsicContentSize() const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    // Where an image of the size goes within the bounds for a content mode.
    static gfx::Rect rectForContentMode(ContentMode mode, gfx::Size imageSize, const gfx::Rect& bounds);

protected:
    explicit ImageView(const gfx::Rect& frame);

private:
    struct RunningAnimation {
        std::shared_ptr<KeyframeAnimation> animation;
        double start = 0;
        TimerId timer = 0;
        long serial = 0;
    };
    double passDuration() const;
    void stopContentsAnimation(const std::string& key, bool finished);

    std::shared_ptr<gfx::Image> image_;
    std::shared_ptr<gfx::Image> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<gfx::Image>> animationImages_;
    double animationDuration_ = 0;
    long animationRepeatCount_ = 0;
    bool animating_ = false;
    double animationStart_ = 0;
    double imageSetAt_ = 0;
    std::map<std::string, RunningAnimation> contentsAnimations_;
    long animationSerial_ = 0;
};

} // namespace platform::ui
