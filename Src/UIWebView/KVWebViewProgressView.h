#pragma once

#include "Platform/UI/View.h"

namespace platform::ui {
class WebView;
}

// A thin bar that shows how far a web page has loaded: its width follows the progress, and it fades
// out once the page is complete. Available to web pages; it takes no touches.
class KVWebViewProgressView : public platform::ui::View {
public:
    static std::shared_ptr<KVWebViewProgressView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::View>& progressBarView() const { return progressBarView_; }
    double barAnimationDuration() const { return barAnimationDuration_; }
    void setBarAnimationDuration(double seconds) { barAnimationDuration_ = seconds; }
    double fadeAnimationDuration() const { return fadeAnimationDuration_; }
    void setFadeAnimationDuration(double seconds) { fadeAnimationDuration_ = seconds; }
    double fadeOutDelay() const { return fadeOutDelay_; }
    void setFadeOutDelay(double seconds) { fadeOutDelay_ = seconds; }
    float progress() const { return progress_; }

    void setProgress(float progress) { setProgress(progress, false); }
    void setProgress(float progress, bool animated);
    // Follows a web view's load progress from now on, animated (a web view of a kind that reports
    // none leaves the bar where it is). The web view does not keep the bar alive.
    void followProgressOf(platform::ui::WebView& webView);

protected:
    explicit KVWebViewProgressView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::View> progressBarView_;
    double barAnimationDuration_ = 0.27;
    double fadeAnimationDuration_ = 0.27;
    double fadeOutDelay_ = 0.1;
    float progress_ = 0;
};
