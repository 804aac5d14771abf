#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {

class Label;
class TapGestureRecognizer;

// One line of text that scrolls sideways in a loop when it is wider than the view: the text, a gap,
// the text again, moving left at a steady speed; after every whole pass it rests for the pause. Text
// that fits stands still, placed by the alignment. The steps run on clock timers only while the view
// is on a window and has text to move, so an idle or hidden label costs nothing. One tap target:
// the action runs on a tap while taps are on. Main thread.
class ScrollingLabel : public View {
public:
    static std::shared_ptr<ScrollingLabel> create(const gfx::Rect& frame = {});
    ~ScrollingLabel() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextColor(gfx::Color color);
    gfx::Color textColor() const { return textColor_; }
    void setFont(gfx::Font font);
    const gfx::Font& font() const { return font_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    // Points between the end of the text and its repetition.
    void setGap(double gap);
    double gap() const { return gap_; }
    // Seconds of rest between two passes (0: it goes on without stopping).
    void setPause(double seconds) { pause_ = seconds < 0 ? 0 : seconds; }
    double pause() const { return pause_; }
    // Points per second.
    void setSpeed(double pointsPerSecond) { speed_ = pointsPerSecond > 0 ? pointsPerSecond : 30; }
    double speed() const { return speed_; }

    // The one tap target; a new one replaces the old.
    void setTapAction(std::function<void()> action) { tapAction_ = std::move(action); }
    void setTapEnabled(bool enabled);
    bool tapEnabled() const { return tapEnabled_; }

    // How far the text has moved left in the current pass, in points.
    double scrollOffset() const { return offset_; }
    // Whether the text is wider than the view (so it moves).
    bool needsScrolling() const;
    // Whether a step or rest timer is waiting.
    bool isRunning() const { return static_cast<bool>(stepTimer_) || static_cast<bool>(restTimer_); }
    double textWidth() const { return textWidth_; }

    std::string displayedText() const override { return text_; }

protected:
    explicit ScrollingLabel(const gfx::Rect& frame);
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void boundsSizeDidChange(gfx::Size oldSize) override;

private:
    void install();
    void restyle();
    void placeLabels();
    void restart();
    void stopTimers();
    void startStepping();
    void step();

    std::string text_;
    gfx::Color textColor_ = gfx::Color::blackColor();
    gfx::Font font_ = gfx::Font::systemFontOfSize(17);
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    double gap_ = 40;
    double pause_ = 0;
    double speed_ = 30;
    double offset_ = 0;
    double textWidth_ = 0;
    bool tapEnabled_ = true;
    std::function<void()> tapAction_;
    std::shared_ptr<View> strip_;
    std::shared_ptr<Label> first_;
    std::shared_ptr<Label> second_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::shared_ptr<Timer> stepTimer_;
    std::shared_ptr<Timer> restTimer_;
};

} // namespace platform::ui
