#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/Responder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {
class DrawingContext;
}

namespace platform::ui {

class GestureRecognizer;
class Window;

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Which margins and sizes follow the superview when its size changes.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

// Options of block animations and transitions; the values follow the platform's bit layout.
enum AnimationOptions : unsigned {
    AnimationOptionNone = 0,
    AnimationOptionLayoutSubviews = 1 << 0,
    AnimationOptionAllowUserInteraction = 1 << 1,
    AnimationOptionBeginFromCurrentState = 1 << 2,
    AnimationOptionRepeat = 1 << 3,
    AnimationOptionAutoreverse = 1 << 4,
    AnimationOptionOverrideInheritedDuration = 1 << 5,
    AnimationOptionCurveEaseInOut = 0 << 16,
    AnimationOptionCurveEaseIn = 1 << 16,
    AnimationOptionCurveEaseOut = 2 << 16,
    AnimationOptionCurveLinear = 3 << 16,
    AnimationOptionTransitionNone = 0 << 20,
    AnimationOptionTransitionFlipFromLeft = 1 << 20,
    AnimationOptionTransitionFlipFromRight = 2 << 20,
    AnimationOptionTransitionCurlUp = 3 << 20,
    AnimationOptionTransitionCurlDown = 4 << 20,
    AnimationOptionTransitionCrossDissolve = 5 << 20,
    AnimationOptionTransitionFlipFromTop = 6 << 20,
    AnimationOptionTransitionFlipFromBottom = 7 << 20,
};

using AnimationBlock = std::function<void()>;
using CompletionBlock = std::function<void(bool finished)>;

// A rectangle of the screen that draws itself and holds subviews, as the platform's view does,
// without a display: the renderer draws the tree on request. Geometry is kept as the platform
// keeps it (centre, bounds and transform; the frame is derived), autoresizing masks apply when the
// size changes, and layout passes run on the main run loop or through layoutIfNeeded().
// Made with create(); the superview holds its subviews, every back-link is weak. Main thread only.
class View : public Responder {
public:
    static std::shared_ptr<View> create(const gfx::Rect& frame = {});
    ~View() override;

    std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }

    // Geometry
    gfx::Rect frame() const;
    virtual void setFrame(const gfx::Rect& frame);
    gfx::Rect bounds() const { return bounds_; }
    virtual void setBounds(const gfx::Rect& bounds);
    gfx::Point center() const { return center_; }
    void setCenter(gfx::Point center);
    gfx::AffineTransform transform() const { return transform_; }
    void setTransform(const gfx::AffineTransform& transform);

    // Appearance
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    std::optional<gfx::Color> backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::optional<gfx::Color> color)
    {
        backgroundColor_ = color;
        noteDrawingChange();
    }
    gfx::Color tintColor() const; // inherited from the superviews when not set
    void setTintColor(std::optional<gfx::Color> color) { tintColor_ = color; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }
    // Asks for the view's drawing to be drawn again: the renderer's next frame redraws its rectangle
    // (a view whose drawing the renderer does not vouch for is compared frame by frame anyway).
    // Counted, so a view's redraws can be checked.
    void setNeedsDisplay();
    unsigned long displayRequestCount() const { return displayRequests_; }
    // When this view or a view under it last changed how it is drawn (its place, style, display
    // requests or subviews), on the clock of change epochs: a renderer that saw the same value
    // knows the subtree draws as it did.
    std::uint64_t subtreeChangeStamp() const { return subtreeChange_; }
    // Starts a new change epoch (a renderer does before and after it looks at a tree), so changes
    // made after it get a stamp it has not seen.
    static void advanceChangeEpoch();
    // Records that the view's drawing changed, for the renderer's next frame.
    void noteDrawingChange();
    // How many drawing changes other than display requests were made (a place, a style, subviews,
    // a view gone), and how many display requests, by any view: a renderer that finds the first
    // count as it last saw it knows that only display requests came since, and can ask which views
    // made the last few.
    static std::uint64_t drawingChangeCount();
    static std::uint64_t displayRequestTotal();
    // The view that made display request number `serial` (counted from 1) while it is one of the
    // last keptDisplayRequests; null otherwise. A view gone since counts as a change of the other kind.
    static View* displayRequester(std::uint64_t serial);
    static constexpr std::uint64_t keptDisplayRequests = 8;

    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    // Autoresizing and layout
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    // Marks the view for layout; a pass over its window runs on the main run loop soon after.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out this view (when marked) and then its subviews, top down.
    void layoutIfNeeded();
    virtual gfx::Size sizeThatFits(gfx::Size size) const;
    void sizeToFit();
    // The size the view would like with no constraint; (-1, -1) when it has none.
    virtual gfx::Size intrinsicContentSize() const { return { -1, -1 }; }

    // Hierarchy
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<Window> window() const;
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, long index);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    void exchangeSubviewAtIndex(long index1, long index2);
    bool isDescendantOfView(const View* view) const;
    // This view or the first descendant with the tag, depth first.
    std::shared_ptr<View> viewWithTag(long tag);

    // Coordinate conversion. A null view means the window (the root of the tree, when it is no window).
    gfx::Point convertPointToView(gfx::Point point, const View* view) const;
    gfx::Point convertPointFromView(gfx::Point point, const View* view) const;
    gfx::Rect convertRectToView(const gfx::Rect& rect, const View* view) const;
    gfx::Rect convertRectFromView(const gfx::Rect& rect, const View* view) const;

    // Hit testing: the deepest visible, interactive view under the point (in this view's coordinates).
    virtual std::shared_ptr<View> hitTest(gfx::Point point, const Event* event);
    virtual bool pointInside(gfx::Point point, const Event* event) const;

    // Gesture recognizers attached to this view; the view holds them.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const
    {
        return gestureRecognizers_;
    }
    // Asked (of the touched view) before a recognizer leaves the Possible state; false makes it fail.
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);

    // Accessibility (the UI test driver finds views by these)
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier)
    {
        accessibilityIdentifier_ = std::move(identifier);
    }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setAccessibilityElement(bool element) { accessibilityElement_ = element; }
    // The text a view shows (a label's text, a button's current title ...) for finding views by text.
    virtual std::string displayedText() const { return {}; }

    // Responder chain: the owning view controller, when one set itself, else the superview.
    std::shared_ptr<Responder> nextResponder() const override;
    // A view controller registers itself on its root view so it comes next in the chain.
    void setViewControllerResponder(std::weak_ptr<Responder> controller)
    {
        viewController_ = std::move(controller);
    }
    std::shared_ptr<Responder> viewControllerResponder() const { return viewController_.lock(); }
    // Resigns the first responder when it is this view or one of its descendants.
    bool endEditing(bool force);

    // Drawing: the renderer calls drawRect in the view's own coordinates after the background.
    virtual void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect);
    // Drawn after the subviews, inside the clip, in the same coordinates (a scroll view's indicators).
    virtual void drawOverSubviews(gfx::DrawingContext& context) const { (void)context; }

    // Block animations. The model values take their final values at once; the completion runs with
    // finished = true once delay + duration have passed on the clock (a main run-loop timer), or with
    // false when the animation is removed first. Repeating animations complete only when removed.
    static void animateWithDuration(
        double duration, AnimationBlock animations, CompletionBlock completion = {});
    static void animateWithDuration(double duration, double delay, unsigned options,
        AnimationBlock animations, CompletionBlock completion = {});
    // Spring animations behave like plain ones here.
    static void animateWithDuration(double duration, double delay, double dampingRatio, double velocity,
        unsigned options, AnimationBlock animations, CompletionBlock completion = {});
    static void animate(double duration, double delay, unsigned options, AnimationBlock animations,
        CompletionBlock completion = {})
    {
        animateWithDuration(duration, delay, options, std::move(animations), std::move(completion));
    }
    // Key frames: inside the animations block, addKeyframe adds steps at relative times; each
    // step's changes apply at once, in order, and the completion runs after delay + duration.
    static void animateKeyframesWithDuration(double duration, double delay, unsigned options,
        AnimationBlock animations, CompletionBlock completion = {});
    static void addKeyframeWithRelativeStartTime(
        double relativeStart, double relativeDuration, AnimationBlock animations);
    static void transitionWithView(const std::shared_ptr<View>& view, double duration, unsigned options,
        AnimationBlock animations, CompletionBlock completion = {});
    // Puts toView in fromView's place in its superview (fromView is removed), then completes.
    static void transitionFromView(const std::shared_ptr<View>& fromView, const std::shared_ptr<View>& toView,
        double duration, unsigned options, CompletionBlock completion = {});
    static void performWithoutAnimation(const AnimationBlock& actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // True while an animations block runs.
    static bool isInAnimationBlock();
    // Ends every running animation that changed this view: their completions run with finished = false.
    void removeAllAnimations();
    // True while an animation that changed this view has not completed.
    bool hasRunningAnimations() const;

protected:
    explicit View(const gfx::Rect& frame);

    virtual void layoutSubviews() { }
    virtual void willMoveToSuperview(const std::shared_ptr<View>& newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() { }
    virtual void willMoveToWindow(const std::shared_ptr<Window>& newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(const std::shared_ptr<View>& subview) { (void)subview; }
    virtual void willRemoveSubview(const std::shared_ptr<View>& subview) { (void)subview; }
    // Called after the bounds' size changed (before subviews are autoresized).
    virtual void boundsSizeDidChange(gfx::Size oldSize) { (void)oldSize; }
    // A window is the root of its tree; Window overrides this.
    virtual bool isWindow() const { return false; }

private:
    friend class Window;
    void sizeDidChange(gfx::Size oldSize);
    void autoresize(gfx::Size oldSuperSize, gfx::Size newSuperSize);
    void insertAt(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview(bool notify);
    void propagateWindow(
        const std::shared_ptr<Window>& oldWindow, const std::shared_ptr<Window>& newWindow, bool after);
    // Where the layer's anchor point lies from the bounds' origin, in points.
    gfx::Point anchorOffset() const;
    gfx::Point convertToSuperview(gfx::Point point) const;
    gfx::Point convertFromSuperview(gfx::Point point) const;
    gfx::Point convertToRoot(gfx::Point point) const;
    gfx::Point convertFromRoot(gfx::Point point) const;
    const View* root() const;
    void noteAnimatedChange();
    void stampSubtreeChange();

    gfx::Point center_;
    gfx::Rect bounds_;
    gfx::AffineTransform transform_;
    double alpha_ = 1;
    bool hidden_ = false;
    bool opaque_ = true;
    std::optional<gfx::Color> backgroundColor_;
    std::optional<gfx::Color> tintColor_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Layer layer_;
    long tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    bool subtreeNeedsLayout_ = true; // this view or one under it waits for layout
    std::weak_ptr<View> superview_;
    View* parent_ = nullptr; // the superview, for walking up without locking
    std::uint64_t subtreeChange_ = 0;
    std::weak_ptr<Window> window_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::weak_ptr<Responder> viewController_;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
    bool accessibilityElement_ = false;
    unsigned long displayRequests_ = 0;
};

} // namespace platform::ui
