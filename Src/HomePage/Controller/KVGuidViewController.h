#pragma once

#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView/WebView.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Window;
}

// A guide that shows the local web page "KVGuideHtml/xuanchuan1.html" from the app's resources, fitted
// to the screen and not scrolling. The page closes the guide by navigating to an address holding
// "PlumraGuide": that navigation is refused and the guide slides 320 points to the left in 0.6 s, is
// removed and runs its dismiss block. Every other navigation is allowed. Not presented: it adds its
// view to a window. Main thread.
class KVGuidViewController : public platform::ui::ViewController, public platform::ui::WebViewDelegate {
public:
    static std::shared_ptr<KVGuidViewController> create();

    static constexpr const char* kCloseMarker = "PlumraGuide";
    static constexpr double kSlideDuration = 0.6;
    static constexpr double kSlideDistance = 320;

    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    // Sizes the view to the main screen and adds it to the window.
    void showOnWindow(const std::shared_ptr<platform::ui::Window>& window);
    void nextBtnAction();
    void dismissView();

    const std::shared_ptr<platform::ui::WebView>& myWebView() const { return myWebView_; }

    bool shouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::net::URLRequest& request,
        NavigationType type) override;

protected:
    KVGuidViewController() = default;
    void viewDidLoad() override;

private:
    std::function<void()> dismissBlock_;
    std::shared_ptr<platform::ui::WebView> myWebView_;
};
