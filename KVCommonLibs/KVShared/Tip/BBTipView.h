#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The older timed tip: a light rounded box at `posY` over a host view (optionally dimming the host
// with a radial shade), which fades in, stays `showTime` seconds (3, 5, 8 or 12 s for one to four
// lines of text; 0 otherwise unless the caller sets it) and fades out. A touch dismisses it. The tip
// holds its host weakly; a tip whose host has gone shows nothing. Main thread only.
class BBTipView : public platform::ui::View {
public:
    static std::shared_ptr<BBTipView> initWithView(
        const std::shared_ptr<platform::ui::View>& view, std::string message, double posY);
    ~BBTipView() override;

    // The height of the text in the system font of 16 within 260 points, wrapped by character, plus 10.
    static double heightWithMessage(const std::string& message);

    const std::shared_ptr<platform::ui::Label>& label();
    platform::TimerId dlgTimer() const { return dlgTimer_; }
    std::shared_ptr<platform::ui::View> fatherView() const { return fatherView_.lock(); }
    void setFatherView(const std::shared_ptr<platform::ui::View>& view) { fatherView_ = view; }
    double showTime() const { return showTime_; }
    void setShowTime(double seconds) { showTime_ = seconds; }
    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string text);
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool dim);

    void show();
    void dismiss();
    void dismiss(bool animated);

    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

protected:
    explicit BBTipView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void finishDismiss();
    void cancelTimer();

    std::shared_ptr<platform::ui::Label> label_;
    platform::TimerId dlgTimer_ = 0;
    std::weak_ptr<platform::ui::View> fatherView_;
    double showTime_ = 0;
    std::string labelText_;
    double posY_ = 0;
    bool dimBackground_ = true;
    std::shared_ptr<platform::ui::ImageView> backgroundImage_;
    bool dismissing_ = false;
};
