#include "Src/UIWebView/KVWebViewProgressView.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView/WebView.h"

using namespace platform;

namespace {

// The app's main window: the lowest visible window of the normal level that holds a page.
std::shared_ptr<ui::ApplicationWindow> progressMainWindow()
{
    for (auto& window : ui::Application::shared().windows()) {
        if (window->isVisible() && window->windowLevel() == ui::WindowLevelNormal
            && window->rootViewController())
            return window;
    }
    return nullptr;
}

} // namespace

KVWebViewProgressView::KVWebViewProgressView(const gfx::Rect& frame)
    : View(frame)
{
}

std::shared_ptr<KVWebViewProgressView> KVWebViewProgressView::create(const gfx::Rect& frame)
{
    std::shared_ptr<KVWebViewProgressView> view(new KVWebViewProgressView(frame));
    view->setUserInteractionEnabled(false);
    view->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    view->progressBarView_ = ui::View::create(view->bounds());
    view->progressBarView_->setAutoresizingMask(
        ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The app window's tint when there is a window, else green.
    const auto window = progressMainWindow();
    view->progressBarView_->setBackgroundColor(
        window ? window->tintColor() : gfx::Color::colorWithRed(0, 1, 0));
    view->addSubview(view->progressBarView_);
    return view;
}

void KVWebViewProgressView::setProgress(float progress, bool animated)
{
    progress_ = progress;
    auto bar = progressBarView_;
    const double width = bounds().size.width * progress;
    ui::View::animateWithDuration(progress > 0 && animated ? barAnimationDuration_ : 0, 0, 0, [bar, width] {
        auto frame = bar->frame();
        frame.size.width = width;
        bar->setFrame(frame);
    });
    if (progress >= 1) {
        ui::View::animateWithDuration(
            animated ? fadeAnimationDuration_ : 0, fadeOutDelay_, 0, [bar] { bar->setAlpha(0); },
            [bar](bool) {
                auto frame = bar->frame();
                frame.size.width = 0;
                bar->setFrame(frame);
            });
    } else {
        ui::View::animateWithDuration(
            animated ? fadeAnimationDuration_ : 0, 0, 0, [bar] { bar->setAlpha(1); });
    }
}

void KVWebViewProgressView::followProgressOf(ui::WebView& webView)
{
    std::weak_ptr<KVWebViewProgressView> weak
        = std::static_pointer_cast<KVWebViewProgressView>(shared_from_this());
    webView.setProgressObserver([weak](double progress) {
        if (auto self = weak.lock())
            self->setProgress(static_cast<float>(progress), true);
    });
}
