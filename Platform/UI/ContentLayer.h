#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/LayerAnimation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class DrawingContext;
class Image;
} // namespace platform::gfx

namespace platform::ui {

// The plain sublayer of a view's layer: a rectangle placed by position (its anchor point in the
// view's coordinates), transform and opacity, filled with a background colour and showing an image
// as its contents, stretched over its bounds. Shape, text and gradient layers draw their own content
// over that. Animations added to it change only what is drawn (the presentation); the model values
// stay as set. They run on the main loop's clock; a layer that goes away takes its timers with it
// and tells no one.
//
// Key paths every layer animates: "opacity", "transform.rotation", "transform.scale" (numbers) and
// "position" (a point); each kind of layer adds its own.
class ContentLayer : public std::enable_shared_from_this<ContentLayer> {
public:
    static std::shared_ptr<ContentLayer> create();
    virtual ~ContentLayer();
    ContentLayer(const ContentLayer&) = delete;
    ContentLayer& operator=(const ContentLayer&) = delete;

    // The frame is the bounds placed by position and anchor point (without the transform).
    gfx::Rect frame() const;
    void setFrame(const gfx::Rect& frame);
    gfx::Rect bounds() const { return bounds_; }
    void setBounds(const gfx::Rect& bounds) { bounds_ = bounds; }
    gfx::Point position() const { return position_; }
    void setPosition(gfx::Point position) { position_ = position; }
    gfx::Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(gfx::Point point) { anchorPoint_ = point; }
    gfx::AffineTransform transform() const { return transform_; }
    void setTransform(const gfx::AffineTransform& transform) { transform_ = transform; }
    double opacity() const { return opacity_; }
    void setOpacity(double opacity) { opacity_ = opacity; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    std::optional<gfx::Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<gfx::Color> color) { backgroundColor_ = color; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }

    // The image shown over the background, stretched to the bounds; none shows nothing.
    const std::shared_ptr<gfx::Image>& contents() const { return contents_; }
    void setContents(std::shared_ptr<gfx::Image> image) { contents_ = std::move(image); }
    // Pixels per point the content was meant for. Kept for callers: the renderer draws everything
    // at the scale it renders at, so it changes nothing drawn.
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double scale) { contentsScale_ = scale; }

    // Animations by key; adding under a key in use stops the old one (finished false). An animation
    // of a key path this layer does not animate, or with a value of the wrong kind, is refused
    // (false) and nobody is told.
    bool addAnimation(LayerAnimation animation, const std::string& key);
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    const LayerAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;

    // The value of a key path as drawn now: the model value with the running animations applied.
    LayerAnimationValue presentationValue(const std::string& keyPath) const;
    // The model value of a key path; none for a key path the layer does not animate.
    virtual std::optional<LayerAnimationValue> modelValue(const std::string& keyPath) const;
    // The transform as drawn: the model transform with animated rotation and scale applied.
    gfx::AffineTransform presentationTransform() const;

    // Draws the presentation of the layer into the context, whose user space is its superlayer's.
    void draw(gfx::DrawingContext& context) const;

protected:
    ContentLayer() = default;
    // The layer's own content over background and contents, in its bounds coordinates, with the
    // opacity already applied.
    virtual void drawContent(gfx::DrawingContext& context) const { (void)context; }

private:
    struct Running {
        LayerAnimation animation;
        double begin = 0;
        std::uint64_t startTimer = 0;
        std::uint64_t stopTimer = 0;
        long serial = 0;
    };
    void started(const std::string& key, long serial);
    void finish(const std::string& key, long serial);
    void stop(Running& running, bool finished);
    bool accepts(const LayerAnimation& animation) const;

    gfx::Rect bounds_;
    gfx::Point position_;
    gfx::Point anchorPoint_ { 0.5, 0.5 };
    gfx::AffineTransform transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    std::optional<gfx::Color> backgroundColor_;
    double cornerRadius_ = 0;
    std::shared_ptr<gfx::Image> contents_;
    double contentsScale_ = 1;
    std::vector<std::pair<std::string, Running>> animations_; // in the order added
    long nextSerial_ = 1;
};

} // namespace platform::ui
