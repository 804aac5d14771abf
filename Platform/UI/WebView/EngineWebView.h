#pragma once

#include "Platform/UI/WebView/WebView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

namespace platform::ui {

class ScrollView;

// The web view over a real web engine (WebKitGTK): pages are laid out with their style sheets and
// images, run their scripts (DOM, fetch, FormData) in the engine's web process, and take taps and
// typing. The engine draws into an offscreen widget; each time it draws, its pixels are copied into
// this view's image at the view's size. The engine's main-thread work runs on the platform's main
// run loop, so its events arrive as tasks there. A tap on the page reaches it as the mouse's press and
// release where the finger went down, once it lifts; a drag scrolls it (see scrollView()).
//
// What differs from the classic kind, by the nature of a separate web process:
// - evaluation answers later (evaluateJavaScript with a completion); the synchronous form and
//   scriptContext() have nothing to offer and answer empty;
// - page timers run on real time in the web process, while native timers keep the platform clock;
//   a load or evaluation in flight counts as background work, so a run of the main loop under the
//   manual clock waits for it (in real time) before moving the clock on;
// - request() is the request last handed to loadRequest, not the page showing after in-page
//   navigation (URL() of the engine is committedURL()).
// Networking follows the URL loading's rules: server certificates are verified, an authority the
// URL session configuration trusts counts only for its own hosts; plain HTTP only to loopback and
// the exception hosts; no step from HTTPS down to HTTP. The engine keeps no data on disk, and its
// cookie jar follows the platform's shared cookie storage, the one truth: before each load, at its end
// and at each change of either, what the pages changed in the jar goes into the storage and the jar is
// then made equal to the storage (so a cookie the storage deleted, at a sign-out, leaves the jar too).
//
// Main thread only. The engine needs a display: isAvailable() finds one, or starts a virtual one.
class EngineWebView : public WebView {
public:
    // Whether the engine can run in this process. Without a display it starts a virtual one (Xvfb)
    // once; answers false, with the reason, when there is none to be had.
    static bool isAvailable(std::string* reason = nullptr);
    // Makes the view; the engine must be available.
    static std::shared_ptr<EngineWebView> create(const gfx::Rect& frame = {});
    ~EngineWebView() override;

    std::shared_ptr<EngineWebView> sharedEngineWebView()
    {
        return std::static_pointer_cast<EngineWebView>(sharedView());
    }

    void loadRequest(const net::URLRequest& request) override;
    void loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL) override;
    const net::URLRequest& request() const override;
    bool isLoading() const override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    void goBack() override;
    void goForward() override;
    void reload() override;
    void stopLoading() override;
    std::string stringByEvaluatingJavaScriptFromString(std::string_view script) override;
    void evaluateJavaScript(std::string_view script, EvaluationCompletion completion) override;
    script::ScriptContext* scriptContext() const override { return nullptr; }
    // Messages of the main frame's scripts (`window.platformWebView.postMessage(text)`), with the
    // address the engine reports for the main frame when the message arrives; a message that
    // arrives while a navigation away is under way is dropped.
    void setMessageHandler(MessageHandler handler) override;
    void setProgressObserver(ProgressObserver observer) override;
    // Injected at the start of every main-frame document, before its own scripts, in order.
    void addUserScript(std::string script) override;
    bool offersScriptContexts() const override { return false; }
    // The sender is the main frame's address as the engine reports it; a text arriving while a
    // navigation away is under way, or one not posted through the top frame's `platformChannels`,
    // is dropped. Names are letters, digits and '_', never the bridge's.
    bool setScriptMessageChannel(const std::string& name, MessageHandler handler) override;
    // After the scripts added, groups in the order of their names.
    void setUserScriptGroup(const std::string& group, std::vector<std::string> scripts) override;
    std::string title() const override;
    const std::string& bodyText() const override;
    const std::vector<Link>& links() const override;
    void followLink(const std::string& href) override;
    // The page's rendered text (its title and the body's innerText, as of the last frame).
    std::string displayedText() const override;

    // The address the engine shows (after redirects and in-page navigation).
    net::URL committedURL() const override;
    // The engine's load progress, 0 to 1.
    double estimatedProgress() const;
    // The engine's own agent text, before the app adds its product token.
    static std::string engineUserAgent();
    // How many of the engine's own views exist now, over all EngineWebViews: one each, until the
    // engine has finalized the view of one that went away.
    static int liveEngineViews();

    // The last image copied from the engine, at the view's size in points; nullptr before the first
    // frame. frameCount() counts the copies.
    std::shared_ptr<gfx::Image> screenImage() const;
    std::uint64_t frameCount() const;
    // Seconds spent copying those frames out of the engine's drawing, summed (for the benchmark).
    double frameCopySeconds() const;
    // The page's scrolling: a drag on the page and the wheel over it move this view's offset and the
    // page follows; its content size and offset follow the page's own scrolling as of the last frame.
    // The page's links and fields lie in it at their places on the page.
    std::shared_ptr<ScrollView> scrollView() const;

    bool canBecomeFirstResponder() const override { return true; }
    // A text input (the keyboard comes up) while a tap has put the page's focus in one of its fields;
    // a tap elsewhere on the page lets the keyboard go.
    bool isTextInput() const override;
    // Committed text goes into the focused field as the engine's insert-text command; Backspace and
    // Return go as keys.
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    struct Engine;

protected:
    explicit EngineWebView(const gfx::Rect& frame);
    void layoutSubviews() override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    std::shared_ptr<Engine> engine_;
};

} // namespace platform::ui
