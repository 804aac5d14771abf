/*
 * Puts a bundled web page over a window and takes it away again when the page itself asks for it.
 * showOnWindow places the view, viewDidLoad fills it with a web view that has this controller as
 * its delegate, and the page's navigations come back through shouldStartLoadWithRequest. A closing
 * navigation and nextBtnAction both end in dismissView, which slides the view out, removes it and
 * then runs the dismiss block. The animation blocks hold the controller weakly, so its owner must
 * keep it until the block has run.
 */
#include "Src/HomePage/Controller/KVGuidViewController.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"

// The constructor is protected, and shared_from_this() in the later steps needs a shared_ptr
// owner, so guides are made here.
std::shared_ptr<KVGuidViewController> KVGuidViewController::create()
{
    return std::shared_ptr<KVGuidViewController>(new KVGuidViewController());
}

void KVGuidViewController::viewDidLoad()
{
    using namespace platform;
    ViewController::viewDidLoad();
    auto root = view();
    myWebView_ = ui::WebView::create({ { 0, 0 }, root->bounds().size });
    myWebView_->setScalesPageToFit(true);
    myWebView_->setBackgroundColor(gfx::Color::clearColor());
    // Pinned to all four edges.
    myWebView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    myWebView_->setAccessibilityIdentifier("guide.web");
    myWebView_->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(
        std::static_pointer_cast<KVGuidViewController>(shared_from_this())));
    root->addSubview(myWebView_);
    const std::string path = Bundle::main().pathForResource("xuanchuan1", "html", "KVGuideHtml");
    if (path.empty())
        return;
    // The file's own URL is the base address, so relative links to pictures or styles resolve
    // beside the page.
    if (auto bytes = FileManager::contentsAtPath(path))
        myWebView_->loadData(*bytes, "text/html", std::string("UTF-8"), net::URL::fileURL(path));
}

void KVGuidViewController::showOnWindow(const std::shared_ptr<platform::ui::Window>& window)
{
    if (!window)
        return;
    view()->setFrame(platform::ui::Screen::mainScreen().bounds());
    window->addSubview(view());
}

bool KVGuidViewController::shouldStartLoadWithRequest(
    platform::ui::WebView&, const platform::net::URLRequest& request, NavigationType)
{
    const std::string& address = request.url().absoluteString();
    PLATFORM_LOG_DEBUG("guide navigation: %s", address.c_str());
    if (address.find(kCloseMarker) == std::string::npos)
        return true;
    dismissView();
    return false;
}

void KVGuidViewController::nextBtnAction()
{
    dismissView();
}

void KVGuidViewController::dismissView()
{
    std::weak_ptr<KVGuidViewController> weak
        = std::static_pointer_cast<KVGuidViewController>(shared_from_this());
    platform::ui::View::animateWithDuration(
        kSlideDuration,
        [weak] {
            if (auto self = weak.lock()) {
                auto frame = self->view()->frame();
                // Moves relative to the current frame: from x = 0 the view ends at x = -320.
                frame.origin.x -= kSlideDistance;
                self->view()->setFrame(frame);
            }
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            self->view()->removeFromSuperview();
            if (self->dismissBlock_)
                self->dismissBlock_();
        });
}
