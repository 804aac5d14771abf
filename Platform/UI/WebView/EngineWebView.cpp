#include "Platform/UI/WebView/EngineWebView.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageBridge.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/LoopbackProxy.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/WebView/WebEngine.h"

#include <webkit2/webkit2.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::ui {

namespace {

constexpr const char* kMessageChannel = "platformWebView";

// The page-side end of the message channel, the same name the classic kind offers. Each message says
// whether the document had loaded when it was posted (by its load handlers or later), which orders it
// after the delegate's finish. The engine gives its message handlers to every frame of the page, so
// each message carries the view's seal, which only this script (put into the top frame alone) knows:
// a frame of another origin posting on the handler itself is not taken for the page. The handler's
// post is taken before the page's own scripts run.
constexpr const char* kChannelScript = R"JS(
(function(seal) {
  if (window.platformWebView) return;
  var channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.platformWebView;
  if (!channel) return;
  var post = channel.postMessage.bind(channel);
  window.platformWebView = { postMessage: function(text) {
    post({ text: String(text), loaded: document.readyState === 'complete', seal: seal });
  } };
})
)JS";

// The page-side ends of the watching tools' channels, sealed as the bridge's: `platformChannels.<name>`
// posts a text on the tool's channel.
constexpr const char* kToolChannelsScript = R"JS(
(function(seal, names) {
  if (window.platformChannels) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channels = {};
  names.forEach(function(name) {
    var channel = handlers && handlers[name];
    if (!channel) return;
    var post = channel.postMessage.bind(channel);
    channels[name] = function(text) { post({ text: String(text), seal: seal }); };
  });
  Object.defineProperty(window, 'platformChannels', { value: Object.freeze(channels) });
})
)JS";

// A fresh random seal of a view: 32 hexadecimal digits from the system's random source.
std::string makeSeal()
{
    unsigned char bytes[16] = {};
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got > 0)
            filled += std::size_t(got);
        else if (errno != EINTR)
            std::abort(); // no random source: no seal a frame could not guess
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string seal;
    for (unsigned char byte : bytes) {
        seal.push_back(kDigits[byte >> 4]);
        seal.push_back(kDigits[byte & 15]);
    }
    return seal;
}

// What the view shows as text: the title, the body's rendered text, its links, where on the page its
// links, buttons and fields are (their text, or a field's placeholder, and their box in the page's
// coordinates: a link that wraps gives a box per line, so its first line's box does not reach over
// the text beside its second) and where the page is scrolled to (its offset, then its size).
// Reading document.cookie first asks the network process, on the web process's own channel, for the
// page's cookies: the cookies the page's scripts wrote before (sent one way on that channel) are in
// the engine's jar once this answers, so a copy of the jar taken after it holds them.
constexpr const char* kTextScript = R"JS(
void document.cookie,
JSON.stringify({
  title: document.title || '',
  body: document.body ? document.body.innerText : '',
  links: Array.prototype.map.call(document.links || [], function(a) {
    return [String(a.innerText || a.textContent || '').trim(), a.getAttribute('href') || ''];
  }),
  targets: Array.prototype.concat.apply([], Array.prototype.map.call(document.querySelectorAll('a, button, input, textarea, select'), function(e) {
    var text = e.tagName === 'INPUT' || e.tagName === 'TEXTAREA'
      ? (e.type === 'submit' || e.type === 'button' ? e.value : (e.value || e.placeholder || ''))
      : String(e.innerText || e.textContent || '').trim();
    var kind = String(e.type || '').toLowerCase();
    var editable = e.tagName === 'TEXTAREA' || (e.tagName === 'INPUT'
      && ['submit', 'button', 'checkbox', 'radio', 'reset', 'image', 'file', 'hidden', 'range', 'color'].indexOf(kind) < 0);
    var rects = e.tagName === 'A' ? Array.prototype.slice.call(e.getClientRects()) : [e.getBoundingClientRect()];
    return rects.map(function(r) {
      return [text, r.left + window.scrollX, r.top + window.scrollY, r.width, r.height,
        editable && !e.disabled && !e.readOnly];
    });
  })).filter(function(t) { return t[3] > 0 && t[4] > 0; }),
  scroll: [window.scrollX, window.scrollY,
    Math.max(document.documentElement.scrollWidth, document.body ? document.body.scrollWidth : 0),
    Math.max(document.documentElement.scrollHeight, document.body ? document.body.scrollHeight : 0)]
})
)JS";

// A place on a page that takes a finger (a link, a button, a field), as a view the UI driver finds
// by its text. Touches on it are the page's: they go on to the web view at the same points, also
// after the target was replaced (the targets are placed anew with each frame's text, which may come
// between a finger's landing and its lift).
class EngineWebViewTarget : public View {
public:
    static std::shared_ptr<EngineWebViewTarget> create(
        const gfx::Rect& frame, std::string text, bool editable, std::weak_ptr<View> page)
    {
        std::shared_ptr<EngineWebViewTarget> made(new EngineWebViewTarget(frame));
        made->text_ = std::move(text);
        made->editable_ = editable;
        made->page_ = std::move(page);
        return made;
    }
    std::string displayedText() const override { return text_; }
    const std::string& text() const { return text_; }
    void update(const gfx::Rect& frame, std::string text, bool editable)
    {
        setFrame(frame);
        text_ = std::move(text);
        editable_ = editable;
    }
    // A field that takes typing (not a link, a button or a box to tick).
    bool isEditable() const { return editable_; }

protected:
    explicit EngineWebViewTarget(const gfx::Rect& frame)
        : View(frame)
    {
        setBackgroundColor(std::nullopt);
    }
    void touchesBegan(const TouchSet& touches, const Event& event) override
    {
        if (auto page = page_.lock())
            page->touchesBegan(touches, event);
    }
    void touchesMoved(const TouchSet& touches, const Event& event) override
    {
        if (auto page = page_.lock())
            page->touchesMoved(touches, event);
    }
    void touchesEnded(const TouchSet& touches, const Event& event) override
    {
        if (auto page = page_.lock())
            page->touchesEnded(touches, event);
    }
    void touchesCancelled(const TouchSet& touches, const Event& event) override
    {
        if (auto page = page_.lock())
            page->touchesCancelled(touches, event);
    }

private:
    std::string text_;
    bool editable_ = false;
    std::weak_ptr<View> page_;
};

// The page's scrolling, as the platform's scroll view over the page: a finger's drag and fling and the
// wheel move its offset, and the page follows it (each change is asked of the page); the page's own
// scrolling (an anchor, a script, a focused field) comes back as the offset the page reports with its
// text, which the view then takes without asking the page again. Its content is the page's size, and
// the page's links and fields lie in it at their places on the page. It draws nothing of its own (the
// engine's image is under it) and hands its touches on to the page's view, which tells a tap from the
// drag this view takes over.
class EngineWebViewScroller : public ScrollView {
public:
    static std::shared_ptr<EngineWebViewScroller> create(const gfx::Rect& frame)
    {
        std::shared_ptr<EngineWebViewScroller> made(new EngineWebViewScroller(frame));
        made->install();
        return made;
    }
    // Called with the new offset after each change that did not come from the page.
    std::function<void(gfx::Point)> onScroll;
    // Takes the page's own offset.
    void follow(gfx::Point offset)
    {
        following_ = true;
        setContentOffset(offset);
        following_ = false;
    }

protected:
    explicit EngineWebViewScroller(const gfx::Rect& frame)
        : ScrollView(frame)
    {
        setBackgroundColor(std::nullopt);
        // The page's own scrolling stops at its edges: the offset does too, so the two agree.
        setBounces(false);
    }
    void contentOffsetDidChange() override
    {
        if (!following_ && onScroll)
            onScroll(contentOffset());
    }
    void touchesBegan(const TouchSet& touches, const Event& event) override
    {
        if (auto page = superview())
            page->touchesBegan(touches, event);
    }
    void touchesMoved(const TouchSet& touches, const Event& event) override
    {
        if (auto page = superview())
            page->touchesMoved(touches, event);
    }
    void touchesEnded(const TouchSet& touches, const Event& event) override
    {
        if (auto page = superview())
            page->touchesEnded(touches, event);
    }
    void touchesCancelled(const TouchSet& touches, const Event& event) override
    {
        if (auto page = superview())
            page->touchesCancelled(touches, event);
    }

private:
    bool following_ = false;
};

// --- The display ------------------------------------------------------------------------------

struct DisplayState {
    std::once_flag once;
    bool available = false;
    std::string reason;
    pid_t xvfb = -1;
};

DisplayState& displayState()
{
    static DisplayState* state = new DisplayState;
    return *state;
}

void stopVirtualDisplay()
{
    auto& state = displayState();
    if (state.xvfb > 0) {
        kill(state.xvfb, SIGTERM);
        waitpid(state.xvfb, nullptr, 0);
        state.xvfb = -1;
    }
}

// Starts Xvfb on a free display number it picks itself, and answers ":N".
std::string startVirtualDisplay(std::string& reason)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        reason = "no pipe for the virtual display";
        return {};
    }
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        reason = "cannot start the virtual display";
        return {};
    }
    if (pid == 0) {
        // The display ends with the process that started it, however that ends (a kill leaves no
        // exit handler to stop it). The engine's main thread forks it and lives as long as the process.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        // The child keeps only the write end, as the descriptor Xvfb reports its display on.
        int reportFd = dup(fds[1]);
        std::string fd = std::to_string(reportFd);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    // Xvfb writes the number and a newline once it accepts clients; end of file means it failed.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);
        reason = "no display, and the virtual display (Xvfb) did not start";
        return {};
    }
    displayState().xvfb = pid;
    std::atexit(stopVirtualDisplay);
    return ":" + number;
}

WebKitWebContext* engineContext();

void prepareDisplay()
{
    auto& state = displayState();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::string started = startVirtualDisplay(state.reason);
        if (started.empty())
            return;
        setenv("DISPLAY", started.c_str(), 1);
    }
    // Software rendering on X11: the same pictures on a desktop, a CI machine and a virtual display.
    setenv("GDK_BACKEND", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    // Pages are drawn at the screen's pixel density, so their text is as sharp as the app's own.
    const int density = std::max(1, static_cast<int>(std::ceil(Screen::mainScreen().scale())));
    setenv("GDK_SCALE", std::to_string(density).c_str(), 0);
    if (!gtk_init_check(nullptr, nullptr)) {
        state.reason = std::string("the toolkit cannot open the display ") + (std::getenv("DISPLAY") ?: "");
        return;
    }
    state.available = true;
    // The engine binds its main run loop to the thread that first makes one of its objects: make
    // the context here, on the main thread, before any other use of the shared script library.
    (void)engineContext();
}

// --- The process's engine context -------------------------------------------------------------

// One ephemeral context for the process: cookies, cache and the certificates allowed per host live
// in memory only and end with the process.
WebKitWebContext* engineContext()
{
    static WebKitWebContext* context = [] {
        WebKitWebContext* made = webkit_web_context_new_ephemeral();
        webkit_web_context_set_cache_model(made, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        WebKitWebsiteDataManager* manager = webkit_web_context_get_website_data_manager(made);
        webkit_website_data_manager_set_tls_errors_policy(manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
        // Every request, loopback ones too, goes through the process's proxy and so through the URL
        // loading. Without it the engine loads by itself, and packaged pages come from the network.
        if (auto proxy = web_engine::proxy()) {
            const char* const noExceptions[] = { nullptr };
            WebKitNetworkProxySettings* settings
                = webkit_network_proxy_settings_new(proxy->address().c_str(), noExceptions);
            webkit_website_data_manager_set_network_proxy_settings(
                manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
            webkit_network_proxy_settings_free(settings);
            // The loopback hosts serve pages and their resources alike: their certificates are
            // allowed before any page asks, so a picture from another port is not refused.
            for (const char* host : { "127.0.0.1", "localhost" }) {
                std::string pem = proxy->certificatePEMForHost(host);
                if (GTlsCertificate* certificate
                    = g_tls_certificate_new_from_pem(pem.c_str(), gssize(pem.size()), nullptr)) {
                    webkit_web_context_allow_tls_certificate_for_host(made, certificate, host);
                    g_object_unref(certificate);
                }
            }
        } else {
            PLATFORM_LOG_TEXT(
                LogFlag::Warning, "web engine: no loopback proxy; pages load without the URL loading");
        }
        return made;
    }();
    return context;
}

// Lets the engine take the proxy's certificate for a host it is about to load from, so the first
// load of a host is not refused and retried. Made for secure hosts only; kept for the run.
void allowProxyCertificateFor(const net::URL& url)
{
    static std::set<std::string> allowed;
    auto proxy = web_engine::proxy();
    if (!proxy || url.scheme() != "https" || url.host().empty() || allowed.count(url.host()))
        return;
    std::string pem = proxy->certificatePEMForHost(url.host());
    GTlsCertificate* certificate = g_tls_certificate_new_from_pem(pem.c_str(), gssize(pem.size()), nullptr);
    if (!certificate)
        return;
    webkit_web_context_allow_tls_certificate_for_host(engineContext(), certificate, url.host().c_str());
    g_object_unref(certificate);
    allowed.insert(url.host());
}

// The error the URL loading gave a load the proxy carried, for the address the engine reports.
std::optional<net::URLError> proxyErrorFor(const std::string& address)
{
    auto proxy = web_engine::proxy();
    return proxy ? proxy->takeErrorFor(address) : std::nullopt;
}

WebKitCookieManager* cookieManager()
{
    return webkit_website_data_manager_get_cookie_manager(
        webkit_web_context_get_website_data_manager(engineContext()));
}

std::string takeString(gchar* text)
{
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

WebViewDelegate::NavigationType navigationTypeOf(WebKitNavigationType type)
{
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        return WebViewDelegate::NavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        return WebViewDelegate::NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        return WebViewDelegate::NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
        return WebViewDelegate::NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        return WebViewDelegate::NavigationType::FormResubmitted;
    default:
        return WebViewDelegate::NavigationType::Other;
    }
}

long urlErrorCodeOf(const GError* error)
{
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED:
            return net::URLError::Cancelled;
        case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST:
            return net::URLError::FileDoesNotExist;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
            return net::URLError::UnsupportedURL;
        default:
            return net::URLError::CannotConnectToHost;
        }
    }
    if (error->domain == G_RESOLVER_ERROR)
        return net::URLError::CannotFindHost;
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_TIMED_OUT)
        return net::URLError::TimedOut;
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_CONNECTION_REFUSED)
        return net::URLError::CannotConnectToHost;
    if (error->domain == G_TLS_ERROR)
        return net::URLError::SecureConnectionFailed;
    return net::URLError::CannotConnectToHost;
}

// Whether a server certificate chains to an authority trusted for its host, checked here with the
// authority's own certificates and the host's name (never by ignoring the engine's verdict).
bool certificateChainsTo(GTlsCertificate* certificate, const net::URL& url, const std::string& pem)
{
    if (pem.empty() || !certificate)
        return false;
    GSocketConnectable* identity
        = g_network_address_new(url.host().c_str(), guint16(url.port().value_or(443)));
    bool trusted = false;
    // Each certificate of the authority's PEM text in turn.
    constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    std::size_t start = 0;
    while (!trusted) {
        std::size_t begin = pem.find("-----BEGIN CERTIFICATE-----", start);
        std::size_t end = begin == std::string::npos ? begin : pem.find(kEnd, begin);
        if (end == std::string::npos)
            break;
        std::string one = pem.substr(begin, end + kEnd.size() - begin);
        start = end + kEnd.size();
        GTlsCertificate* authority = g_tls_certificate_new_from_pem(one.c_str(), gssize(one.size()), nullptr);
        if (!authority)
            continue;
        trusted = g_tls_certificate_verify(certificate, identity, authority) == 0;
        g_object_unref(authority);
    }
    g_object_unref(identity);
    return trusted;
}

bool certificateTrustedFor(GTlsCertificate* certificate, const net::URL& url)
{
    return certificateChainsTo(certificate, url,
        net::URLSessionConfiguration::defaultSessionConfiguration().trustedAuthorityPEMForURL(url));
}

// The proxy's own certificate for the host: the real server behind it is checked by the URL loading.
bool isProxyCertificateFor(GTlsCertificate* certificate, const net::URL& url)
{
    auto proxy = web_engine::proxy();
    return proxy && certificateChainsTo(certificate, url, proxy->authorityPEM());
}

// The registered agent as the engine takes it: a semicolon between product tokens (outside a
// comment in parentheses) is refused there, so the token follows a blank instead.
std::string engineAgentText(const std::string& agent)
{
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < agent.size(); ++i) {
        char c = agent[i];
        depth += c == '(' ? 1 : c == ')' && depth > 0 ? -1 : 0;
        if (c == ';' && depth == 0) {
            if (i + 1 < agent.size() && agent[i + 1] == ' ')
                ++i;
            out += ' ';
            continue;
        }
        out += c;
    }
    return out;
}

SoupCookie* soupCookieOf(const net::HTTPCookie& cookie)
{
    // A leading dot is how the engine's cookie jar tells a domain cookie from a host-only one.
    std::string domain = cookie.isHostOnly() ? cookie.domain() : "." + cookie.domain();
    SoupCookie* made = soup_cookie_new(
        cookie.name().c_str(), cookie.value().c_str(), domain.c_str(), cookie.path().c_str(), -1);
    if (cookie.expiresDate()) {
        GDateTime* expires
            = g_date_time_new_from_unix_utc(gint64(cookie.expiresDate()->timeIntervalSince1970()));
        soup_cookie_set_expires(made, expires);
        g_date_time_unref(expires);
    }
    soup_cookie_set_secure(made, cookie.isSecure());
    soup_cookie_set_http_only(made, cookie.isHTTPOnly());
    return made;
}

// The Set-Cookie line of a cookie of the engine's jar. A domain cookie names its domain; a host-only
// one names none, so the shared storage keeps it host-only (the engine's own line names the domain of
// either, which would turn a host-only cookie into a domain cookie of the same name and so into a
// second entry of the engine's jar).
std::string setCookieLineOf(SoupCookie* cookie)
{
    std::string line = std::string(soup_cookie_get_name(cookie)) + "=" + soup_cookie_get_value(cookie);
    if (const char* path = soup_cookie_get_path(cookie); path && *path)
        line += std::string("; Path=") + path;
    const std::string domain = soup_cookie_get_domain(cookie) ?: "";
    if (!domain.empty() && domain[0] == '.')
        line += "; Domain=" + domain.substr(1);
    if (GDateTime* expires = soup_cookie_get_expires(cookie))
        line += "; Expires=" + takeString(soup_date_time_to_string(expires, SOUP_DATE_COOKIE));
    if (soup_cookie_get_secure(cookie))
        line += "; Secure";
    if (soup_cookie_get_http_only(cookie))
        line += "; HttpOnly";
    return line;
}

// The engine's cookie jar, which is one for the process, kept equal to the shared cookie storage: the
// storage is the one truth. A sync copies into the storage what the pages' replies and scripts changed
// in the jar since the last sync, then deletes from the jar what the storage no longer holds (a
// sign-out empties the storage) and puts in what the storage holds that the jar lacks. A jar cookie
// with the value of the last sync is the storage's, however stale, and never goes back: otherwise an
// ended session's cookie, left in the jar, would come back over the new session's at the next copy.
// One sync runs at a time; asked for while one runs, another follows it. Syncs run before a load, at
// a load's end, when the jar changes and when the storage changes. Main thread.
class JarSync {
public:
    static JarSync& shared()
    {
        static JarSync* sync = new JarSync;
        return *sync;
    }

    // Syncs (after the one running, if any), then calls `done`.
    void sync(std::function<void()> done)
    {
        if (done) {
            waiting_.push_back(std::move(done));
            changingRuns_ = 0;
        } else if (changingRuns_ >= kChangingRuns) {
            // Syncs that each changed something, asked for by the changes themselves: the jar and the
            // storage do not settle on one form of some cookie. The next load's sync tries again.
            return;
        }
        if (running_) {
            again_ = true;
            return;
        }
        run();
    }

    // Whether the jar has nothing the storage put in and no sync is under way or asked for.
    bool idleAndEmpty() const { return !running_ && waiting_.empty() && known_.empty(); }

private:
    JarSync()
    {
        g_signal_connect(cookieManager(), "changed", G_CALLBACK(onJarChanged), this);
        // The storage changes on any thread (a reply's cookies are stored on the transport's).
        net::HTTPCookieStorage::shared().addChangeObserver(
            [] { RunLoop::main().post([] { JarSync::shared().sync(nullptr); }); });
    }

    static void onJarChanged(WebKitCookieManager*, gpointer data)
    {
        static_cast<JarSync*>(data)->sync(nullptr);
    }

    // A jar cookie's identity (name, domain as the jar writes it, path) and what it holds.
    static std::string keyOf(SoupCookie* cookie)
    {
        return std::string(soup_cookie_get_name(cookie)) + '\t' + (soup_cookie_get_domain(cookie) ?: "")
            + '\t' + (soup_cookie_get_path(cookie) ?: "");
    }
    static std::string contentOf(SoupCookie* cookie)
    {
        GDateTime* expires = soup_cookie_get_expires(cookie);
        return std::string(soup_cookie_get_value(cookie)) + '\t'
            + (expires ? std::to_string(g_date_time_to_unix(expires)) : "-") + '\t'
            + (soup_cookie_get_secure(cookie) ? "s" : "") + (soup_cookie_get_http_only(cookie) ? "h" : "");
    }

    void run()
    {
        running_ = true;
        again_ = false;
        current_ = std::move(waiting_);
        waiting_.clear();
        RunLoop::beginBackgroundWork();
        webkit_cookie_manager_get_all_cookies(
            cookieManager(), nullptr,
            [](GObject* source, GAsyncResult* result, gpointer) {
                GList* cookies = webkit_cookie_manager_get_all_cookies_finish(
                    WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                JarSync::shared().reconcile(cookies);
                g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
            },
            nullptr);
    }

    void reconcile(GList* jarCookies)
    {
        std::map<std::string, std::pair<std::string, SoupCookie*>> jar;
        for (GList* item = jarCookies; item; item = item->next) {
            auto* cookie = static_cast<SoupCookie*>(item->data);
            std::string key = keyOf(cookie);
            std::string content = contentOf(cookie);
            auto last = known_.find(key);
            if (last == known_.end() || last->second != content) {
                // Changed in the jar since the last sync: offered to the storage as a reply of its own
                // host would set it, so the storage's checks (public suffixes, Secure only over HTTPS)
                // apply as to any reply.
                std::string domain = soup_cookie_get_domain(cookie) ?: "";
                if (!domain.empty() && domain[0] == '.')
                    domain.erase(0, 1);
                std::string scheme = soup_cookie_get_secure(cookie) ? "https" : "http";
                if (auto origin
                    = net::URL::parse(scheme + "://" + domain + (soup_cookie_get_path(cookie) ?: "/")))
                    net::HTTPCookieStorage::shared().setCookiesFromHeaders(
                        { setCookieLineOf(cookie) }, *origin);
                known_[key] = content;
                changes_++;
            }
            jar.emplace(std::move(key), std::make_pair(std::move(content), cookie));
        }
        std::map<std::string, SoupCookie*> wanted;
        for (const auto& cookie : net::HTTPCookieStorage::shared().cookies()) {
            SoupCookie* soup = soupCookieOf(cookie);
            auto [at, added] = wanted.emplace(keyOf(soup), soup);
            if (!added)
                soup_cookie_free(soup);
        }
        pending_ = 1;
        changes_ = 0;
        for (auto& [key, entry] : jar) {
            if (wanted.count(key))
                continue;
            known_.erase(key);
            changes_++;
            pending_++;
            webkit_cookie_manager_delete_cookie(
                cookieManager(), entry.second, nullptr,
                [](GObject* source, GAsyncResult* result, gpointer) {
                    webkit_cookie_manager_delete_cookie_finish(
                        WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                    JarSync::shared().operationDone();
                },
                nullptr);
        }
        for (auto& [key, soup] : wanted) {
            std::string content = contentOf(soup);
            auto inJar = jar.find(key);
            if (inJar == jar.end() || inJar->second.first != content) {
                known_[key] = content;
                changes_++;
                pending_++;
                webkit_cookie_manager_add_cookie(
                    cookieManager(), soup, nullptr,
                    [](GObject* source, GAsyncResult* result, gpointer) {
                        webkit_cookie_manager_add_cookie_finish(
                            WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                        JarSync::shared().operationDone();
                    },
                    nullptr);
            }
            soup_cookie_free(soup);
        }
        operationDone();
    }

    void operationDone()
    {
        if (--pending_ > 0)
            return;
        running_ = false;
        changingRuns_ = changes_ > 0 ? changingRuns_ + 1 : 0;
        auto done = std::move(current_);
        current_.clear();
        // Asked for again while this ran: the next one starts before anyone hears of this one, so its
        // waiters' callbacks find the jar as a sync after their request left it.
        if (again_ || !waiting_.empty())
            run();
        for (auto& call : done)
            call();
        RunLoop::endBackgroundWork();
    }

    // The content of each jar cookie as the last sync left it, by its identity.
    std::map<std::string, std::string> known_;
    std::vector<std::function<void()>> waiting_;
    std::vector<std::function<void()>> current_;
    static constexpr int kChangingRuns = 4;
    int pending_ = 0;
    int changes_ = 0;
    int changingRuns_ = 0;
    bool running_ = false;
    bool again_ = false;
};

// Engine views made and not yet finalized.
std::atomic<int> gLiveEngineViews { 0 };

// Makes the engine's view. Kept a function of its own (never inlined) so the leak checker's
// suppression can name it: the engine keeps a few small objects of every page it sets up for a view
// beyond the view's end, which no call of ours can free. The view itself is counted until the engine
// finalizes it, so a view the app really kept would still show.
[[gnu::noinline]] WebKitWebView* newEngineWebKitView(WebKitUserContentManager* content)
{
    auto* view = WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "web-context", engineContext(), "user-content-manager", content, nullptr));
    ++gLiveEngineViews;
    // Data of the object is let go when it is finalized (a weak reference would hear of the
    // destroy already, which a view still referenced also goes through).
    static const GQuark counted = g_quark_from_static_string("wallet-counted-engine-view");
    g_object_set_qdata_full(G_OBJECT(view), counted, view, [](gpointer) { --gLiveEngineViews; });
    return view;
}

} // namespace

int EngineWebView::liveEngineViews()
{
    return gLiveEngineViews.load();
}

// --- The engine of one view ---------------------------------------------------------------------

struct EngineWebView::Engine : public std::enable_shared_from_this<EngineWebView::Engine> {
    EngineWebView* owner = nullptr;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    GCancellable* cancellable = nullptr;

    net::URLRequest request;
    bool loading = false;
    bool failed = false;
    bool committed = false;
    // Load starts handed to the engine whose start the delegate has already allowed.
    int allowedStarts = 0;
    std::uint64_t generation = 0;
    static constexpr int kRestarts = 2;
    // The address loaded again (its certificate checked and allowed, or the engine dropped it), for
    // the one retry this causes.
    std::string retryURL;
    bool retrying = false;
    // The scheme of the main document's last navigation step, for redirects.
    std::string navigationScheme;
    // Main-frame navigations let go (the view's own loads, allowed policy answers, back, forward,
    // reload), counted to tell a load a newer one replaced from one the engine dropped on its own;
    // `startedAt` is the count when the current load started.
    std::uint64_t navigations = 0;
    std::uint64_t startedAt = 0;
    bool stopped = false;
    // Restarts of the view's own load after the engine dropped it unasked.
    int restarts = 0;

    MessageHandler messageHandler;
    ProgressObserver progressObserver;
    std::vector<std::string> userScripts;
    // What the page-side ends put into every message (see kChannelScript).
    const std::string seal = makeSeal();
    // The watching tools' own channels (each heard by a signal handler of its own) and script groups.
    struct Channel {
        Engine* engine = nullptr;
        std::string name;
        MessageHandler handler;
        gulong signal = 0;
    };
    std::map<std::string, std::unique_ptr<Channel>> channels;
    std::map<std::string, std::vector<std::string>> scriptGroups;
    // Messages the loaded page posted before the delegate heard of the finish (the page's text and
    // cookies are read in between), at most kHeldMessages of them.
    static constexpr std::size_t kHeldMessages = 256;
    std::vector<std::pair<std::string, ScriptMessageSender>> heldMessages;

    std::shared_ptr<gfx::Image> image;
    std::uint64_t frames = 0;
    double copySeconds = 0;
    // Whether the last tap put the page's focus in a field (the view is then a text input).
    bool editing = false;
    bool copyPosted = false;
    bool textRefreshRunning = false;
    bool textRefreshAgain = false;
    std::string titleText;
    std::string body;
    std::vector<Link> pageLinks;

    struct Evaluation {
        EvaluationCompletion completion;
    };
    std::map<std::uint64_t, Evaluation> evaluations;
    std::uint64_t nextEvaluation = 1;
    int cookieOperations = 0;
    bool counted = false;

    ~Engine() = default;

    std::shared_ptr<WebViewDelegate> delegate() const { return owner ? owner->callDelegate() : nullptr; }

    // Loads and evaluations in flight are background work, so the manual clock waits for them.
    void updateWork()
    {
        bool busy = loading || !evaluations.empty() || cookieOperations > 0 || repaintAwaited;
        if (busy && !counted)
            RunLoop::beginBackgroundWork();
        else if (!busy && counted)
            RunLoop::endBackgroundWork();
        counted = busy;
    }

    void make(const gfx::Rect& frame)
    {
        content = webkit_user_content_manager_new();
        view = newEngineWebKitView(content);
        WebKitSettings* settings = webkit_web_view_get_settings(view);
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        webkit_settings_set_enable_developer_extras(settings, FALSE);
        webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
        // A page that names no character set is read as UTF-8, as the text kind reads it (packaged
        // files come without one).
        webkit_settings_set_default_charset(settings, "utf-8");
        window = gtk_offscreen_window_new();
        resize(frame.size);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        cancellable = g_cancellable_new();

        webkit_user_content_manager_register_script_message_handler(content, kMessageChannel);
        g_signal_connect(content, "script-message-received::platformWebView", G_CALLBACK(onMessage), this);
        g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view, "notify::estimated-load-progress", G_CALLBACK(onProgress), this);
        g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
        g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(onTLSErrors), this);
        g_signal_connect(window, "damage-event", G_CALLBACK(onDamage), this);
        // A cookie a page's script sets reaches the engine's jar on the engine's own time, which may be
        // long after the load: the process's jar sync hears of each change.
        JarSync::shared();
        installUserScripts();
    }

    void destroy()
    {
        owner = nullptr;
        // Evaluations still waiting answer with an error now; their late answers find nothing.
        auto waiting = std::move(evaluations);
        evaluations.clear();
        for (auto& [id, evaluation] : waiting)
            if (evaluation.completion)
                evaluation.completion({}, std::string("the page went away before the script answered"));
        g_cancellable_cancel(cancellable);
        g_signal_handlers_disconnect_by_data(view, this);
        g_signal_handlers_disconnect_by_data(content, this);
        for (auto& [name, channel] : channels)
            g_signal_handler_disconnect(content, channel->signal);
        channels.clear();
        g_signal_handlers_disconnect_by_data(window, this);
        gtk_widget_destroy(window);
        g_object_unref(content);
        g_object_unref(cancellable);
        loading = false;
        cookieOperations = 0;
        repaintDone();
        updateWork();
    }

    void resize(gfx::Size size)
    {
        int width = std::max(1, int(size.width + 0.5));
        int height = std::max(1, int(size.height + 0.5));
        gtk_widget_set_size_request(GTK_WIDGET(view), width, height);
        gtk_window_resize(GTK_WINDOW(window), width, height);
    }

    void installUserScripts()
    {
        webkit_user_content_manager_remove_all_scripts(content);
        auto add = [this](const std::string& source) {
            WebKitUserScript* script
                = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
            webkit_user_content_manager_add_script(content, script);
            webkit_user_script_unref(script);
        };
        add(std::string(kChannelScript) + "(" + Value(seal).toJSON() + ");");
        for (auto& script : userScripts)
            add(script);
        if (!channels.empty()) {
            std::string names;
            for (auto& [name, channel] : channels)
                names += (names.empty() ? "" : ",") + Value(name).toJSON();
            add(std::string(kToolChannelsScript) + "(" + Value(seal).toJSON() + ", [" + names + "]);");
        }
        for (auto& [group, scripts] : scriptGroups)
            for (auto& script : scripts)
                add(script);
    }

    bool setChannel(const std::string& name, MessageHandler handler)
    {
        // The name goes into a signal's detail and the page's global: letters, digits and '_' only.
        if (name.empty() || name == kMessageChannel || !std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalnum((unsigned char)c) || c == '_';
            }))
            return false;
        auto found = channels.find(name);
        if (found != channels.end()) {
            if (handler) {
                found->second->handler = std::move(handler);
                return true;
            }
            g_signal_handler_disconnect(content, found->second->signal);
            webkit_user_content_manager_unregister_script_message_handler(content, name.c_str());
            channels.erase(found);
            installUserScripts();
            return true;
        }
        if (!handler)
            return true;
        if (!webkit_user_content_manager_register_script_message_handler(content, name.c_str()))
            return false;
        auto channel = std::make_unique<Channel>();
        channel->engine = this;
        channel->name = name;
        channel->handler = std::move(handler);
        channel->signal = g_signal_connect(content, ("script-message-received::" + name).c_str(),
            G_CALLBACK(onChannelMessage), channel.get());
        channels.emplace(name, std::move(channel));
        installUserScripts();
        return true;
    }

    // A text on a tool's channel, with the main frame's address as the engine reports it (never an
    // address the page sends); dropped while a navigation away is under way.
    static void onChannelMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
    {
        auto* channel = static_cast<Channel*>(data);
        Engine* self = channel->engine;
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        if (!self->owner || !channel->handler || !value)
            return;
        auto text = self->sealedText(value, nullptr);
        if (!text)
            return;
        auto sender = self->messageSender();
        if (!sender)
            return;
        auto handler = channel->handler;
        handler(*self->owner, *text, *sender);
    }

    // The text of a message the page-side end posted: an object of the text and the view's seal (and,
    // when `loaded` is asked for, whether the document had loaded). Anything else is not the page's.
    std::optional<std::string> sealedText(JSCValue* value, bool* loaded) const
    {
        if (!jsc_value_is_object(value))
            return std::nullopt;
        auto property = [value](const char* name) {
            return std::unique_ptr<JSCValue, void (*)(gpointer)>(
                jsc_value_object_get_property(value, name), g_object_unref);
        };
        auto sealed = property("seal");
        if (!sealed || !jsc_value_is_string(sealed.get())
            || takeString(jsc_value_to_string(sealed.get())) != seal)
            return std::nullopt;
        auto body = property("text");
        if (!body || !jsc_value_is_string(body.get()))
            return std::nullopt;
        if (loaded) {
            auto state = property("loaded");
            *loaded = state && jsc_value_to_boolean(state.get());
        }
        return takeString(jsc_value_to_string(body.get()));
    }

    // Who posted a message arriving now: the main frame's address as the engine reports it; nobody
    // while a navigation away is under way (the message belongs to a page that is leaving).
    std::optional<ScriptMessageSender> messageSender() const
    {
        if (loading && !committed)
            return std::nullopt;
        auto url = net::URL::parse(webkit_web_view_get_uri(view) ?: "");
        if (!url)
            return std::nullopt;
        return ScriptMessageSender { *url, true };
    }

    // --- loading

    // Makes the engine's jar equal to the shared storage (see JarSync), then starts the load.
    void startAfterCookies(std::function<void()> start)
    {
        if (JarSync::shared().idleAndEmpty() && net::HTTPCookieStorage::shared().cookies().empty()) {
            start();
            return;
        }
        std::weak_ptr<Engine> weak = weak_from_this();
        const std::uint64_t started = generation;
        cookieOperations++;
        updateWork();
        JarSync::shared().sync([weak, started, start = std::move(start)] {
            auto engine = weak.lock();
            if (!engine || !engine->owner)
                return;
            engine->cookieOperations--;
            if (started == engine->generation)
                start();
            engine->updateWork();
        });
    }

    // Copies what the pages changed in the engine's jar into the shared storage (see JarSync), then
    // goes on.
    void copyCookiesBack(std::function<void()> then)
    {
        std::weak_ptr<Engine> weak = weak_from_this();
        cookieOperations++;
        updateWork();
        JarSync::shared().sync([weak, then = std::move(then)] {
            auto engine = weak.lock();
            if (!engine || !engine->owner)
                return;
            engine->cookieOperations--;
            if (then)
                then();
            engine->updateWork();
        });
    }

    // Back, forward and reload: a navigation through the engine's own history, which counts as one,
    // ends a stop, and wakes the engine's loop to run it.
    void navigateHistory(void (*step)(WebKitWebView*))
    {
        navigations++;
        stopped = false;
        step(view);
    }

    void loadEngineRequest(const net::URLRequest& request)
    {
        navigations++;
        // The engine loads documents from native code by address only (GET); forms post from the page.
        WebKitURIRequest* engineRequest = webkit_uri_request_new(request.url().absoluteString().c_str());
        webkit_web_view_load_request(view, engineRequest);
        g_object_unref(engineRequest);
    }

    // Plain HTTP only to loopback and the exception hosts, as in the URL loading.
    static bool transportAllows(const net::URL& url)
    {
        return url.scheme() != "http"
            || net::URLSessionConfiguration::defaultSessionConfiguration().allowsInsecureHTTPLoads(url);
    }

    void fail(const net::URLError& error)
    {
        if (failed)
            return;
        failed = true;
        loading = false;
        if (auto d = delegate())
            d->didFailLoadWithError(*owner, error);
        deliverHeldMessages();
        updateWork();
    }

    static gboolean onDecidePolicy(
        WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        if (!self->owner || type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return FALSE;
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* engineRequest = webkit_navigation_action_get_request(action);
        std::string address = webkit_uri_request_get_uri(engineRequest);
        auto url = net::URL::parse(address);
        if (!url) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        net::URLRequest request(*url);
        if (const char* method = webkit_uri_request_get_http_method(engineRequest))
            request.setHTTPMethod(method);
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && url->scheme() != "about"
            && url->scheme() != "data") {
            // The URL loading's transport rules hold for the engine's documents too.
            bool insecure = !transportAllows(*url);
            // The engine already shows the redirect's target as its address: compare with the
            // scheme of the step before.
            bool redirect = webkit_navigation_action_is_redirect(action);
            bool downgrade = redirect && url->scheme() == "http" && self->navigationScheme == "https";
            self->navigationScheme = url->scheme();
            allowProxyCertificateFor(*url);
            if (insecure || downgrade) {
                webkit_policy_decision_ignore(decision);
                self->fail(
                    net::URLError(net::URLError::AppTransportSecurityRequiresSecureConnection, {}, *url));
                return TRUE;
            }
        }
        bool allowed = true;
        if (self->retryURL == address) {
            // The retry after a certificate was checked and allowed; the delegate said yes already.
            self->retryURL.clear();
        } else if (self->allowedStarts > 0) {
            // A load handed over by loadRequest or loadHTMLString, asked there already.
            self->allowedStarts--;
        } else if (auto d = self->delegate()) {
            auto navigationType = webkit_navigation_action_is_redirect(action)
                ? WebViewDelegate::NavigationType::Other
                : navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
            allowed = d->shouldStartLoadWithRequest(*self->owner, request, navigationType);
        }
        if (!self->owner)
            return TRUE;
        if (allowed) {
            if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
                // Pages open in this view: there is no second window.
                webkit_policy_decision_ignore(decision);
                self->loadEngineRequest(request);
            } else {
                if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
                    self->navigations++;
                webkit_policy_decision_use(decision);
            }
        } else {
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        if (!self->owner)
            return;
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            self->loading = true;
            self->failed = false;
            self->committed = false;
            self->startedAt = self->navigations;
            // Messages held for a finish belong to the page this load replaces.
            self->heldMessages.clear();
            self->updateWork();
            if (self->retrying) {
                // The retry (after a checked certificate or a drop): the delegate heard this load start
                // already.
                self->retrying = false;
                break;
            }
            if (auto d = self->delegate())
                d->webViewDidStartLoad(*self->owner);
            break;
        case WEBKIT_LOAD_COMMITTED:
            self->committed = true;
            break;
        case WEBKIT_LOAD_REDIRECTED:
            // The redirect's policy answer let the same load go on.
            self->startedAt = self->navigations;
            break;
        case WEBKIT_LOAD_FINISHED: {
            if (self->retrying)
                break;
            if (self->failed) {
                self->loading = false;
                self->updateWork();
                break;
            }
            std::weak_ptr<Engine> weak = self->weak_from_this();
            // The page's text is read, then its cookies (those its scripts wrote included, see the
            // text script) are copied into the shared storage, before the delegate hears of the finish.
            self->refreshText([weak] {
                auto engine = weak.lock();
                if (!engine || !engine->owner)
                    return;
                engine->copyCookiesBack([weak] {
                    auto engine = weak.lock();
                    if (!engine || !engine->owner)
                        return;
                    engine->loading = false;
                    if (auto d = engine->delegate())
                        d->webViewDidFinishLoad(*engine->owner);
                    engine->deliverHeldMessages();
                    engine->updateWork();
                });
            });
            break;
        }
        }
    }

    static void onProgress(WebKitWebView* webView, GParamSpec*, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        if (self->owner && self->progressObserver)
            self->progressObserver(webkit_web_view_get_estimated_load_progress(webView));
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        // The attempt refused for its certificate ends here while its retry is on its way.
        if (!self->owner || self->retrying)
            return TRUE;
        // A navigation a policy answer stopped, or one replaced by the next, is no failure.
        const bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)
            || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        if (cancelled && self->navigations == self->startedAt && !self->stopped) {
            // Cancelled with nothing newer let go and no stop asked: the engine dropped the load by
            // itself (seen right after a refused certificate, when the next load goes to another
            // site). The view's own load starts again; otherwise, or once restarts are used up, the
            // delegate hears of it instead of waiting for a finish that will not come.
            std::string address = uri ? uri : "";
            if (self->restarts < kRestarts && address == self->request.url().absoluteString()) {
                self->restarts++;
                self->retryURL = address;
                self->retrying = true;
                webkit_web_view_load_uri(self->view, address.c_str());
                return TRUE;
            }
            self->fail(net::URLError(net::URLError::Cancelled, error->message, net::URL::parse(address)));
            return TRUE;
        }
        if (cancelled
            || g_error_matches(
                error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
            self->failed = true;
            self->loading = false;
            self->updateWork();
            return TRUE;
        }
        // A load the proxy carried ends with the URL loading's own error (an untrusted server, a
        // refused plain address ...), not the closed connection the engine saw.
        if (auto carried = proxyErrorFor(uri ? uri : "")) {
            self->fail(*carried);
            return TRUE;
        }
        self->fail(net::URLError(urlErrorCodeOf(error), error->message, net::URL::parse(uri ? uri : "")));
        return TRUE;
    }

    static gboolean onTLSErrors(
        WebKitWebView*, gchar* failingURI, GTlsCertificate* certificate, GTlsCertificateFlags, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        if (!self->owner)
            return TRUE;
        auto url = net::URL::parse(failingURI ? failingURI : "");
        if (url && (certificateTrustedFor(certificate, *url) || isProxyCertificateFor(certificate, *url))) {
            webkit_web_context_allow_tls_certificate_for_host(
                engineContext(), certificate, url->host().c_str());
            self->retryURL = failingURI;
            // The refused attempt still ends; its end is not the page's (the retry's start clears it).
            self->retrying = true;
            webkit_web_view_load_uri(self->view, failingURI);
            return TRUE;
        }
        self->fail(net::URLError(net::URLError::ServerCertificateUntrusted, {}, url));
        return TRUE;
    }

    static void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        JSCValue* value = webkit_javascript_result_get_js_value(result);
        if (!self->owner || !self->messageHandler || !value)
            return;
        bool afterLoad = false;
        auto sealed = self->sealedText(value, &afterLoad);
        if (!sealed)
            return;
        std::string text = std::move(*sealed);
        auto found = self->messageSender();
        if (!found)
            return;
        ScriptMessageSender sender = std::move(*found);
        if (afterLoad && self->loading) {
            // Posted once the page had loaded (by its load handlers) while the delegate has not heard of
            // the finish yet: it hears of the finish first, as the page saw it, so what the finish
            // resets (a bar button) stays as the page set it.
            if (self->heldMessages.size() < kHeldMessages)
                self->heldMessages.emplace_back(std::move(text), std::move(sender));
            return;
        }
        auto handler = self->messageHandler;
        handler(*self->owner, text, sender);
    }

    // Delivers the messages held while the finish was on its way.
    void deliverHeldMessages()
    {
        auto held = std::move(heldMessages);
        heldMessages.clear();
        for (auto& [text, sender] : held) {
            // A load the delegate started meanwhile leaves them to a page that is going.
            if (!owner || !messageHandler || (loading && !committed))
                return;
            auto handler = messageHandler;
            handler(*owner, text, sender);
        }
    }

    // --- the screen image

    static gboolean onDamage(GtkWidget*, GdkEvent*, gpointer data)
    {
        auto* self = static_cast<Engine*>(data);
        if (self->copyPosted || !self->owner)
            return FALSE;
        self->copyPosted = true;
        std::weak_ptr<Engine> weak = self->weak_from_this();
        RunLoop::main().post([weak] {
            if (auto engine = weak.lock())
                engine->copyFrame();
        });
        return FALSE;
    }

    void copyFrame()
    {
        copyPosted = false;
        if (!owner)
            return;
        cairo_surface_t* surface = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window));
        if (!surface)
            return;
        const auto started = std::chrono::steady_clock::now();
        const int density = std::max(1, gtk_widget_get_scale_factor(window));
        int width = gtk_widget_get_allocated_width(window);
        int height = gtk_widget_get_allocated_height(window);
        cairo_surface_t* copy
            = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * density, height * density);
        cairo_t* cr = cairo_create(copy);
        // The window's surface carries its density as its device scale: pixels are copied one to one.
        cairo_scale(cr, density, density);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(copy);
        image = gfx::ImageBridge::fromSurface(copy, density);
        copySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        frames++;
        owner->setNeedsDisplay();
        repaintDone();
        refreshText(nullptr);
    }

    // Reads the page's text for displayedText(); one read at a time, the last change read again.
    void refreshText(std::function<void()> then)
    {
        if (textRefreshRunning && !then) {
            textRefreshAgain = true;
            return;
        }
        textRefreshRunning = true;
        std::weak_ptr<Engine> weak = weak_from_this();
        const std::uint64_t scrollsBefore = scrollsAsked;
        evaluate(kTextScript,
            [weak, then, scrollsBefore](const std::string& result, const std::optional<std::string>& error) {
                auto engine = weak.lock();
                if (!engine)
                    return;
                engine->textRefreshRunning = false;
                if (!error) {
                    if (auto parsed = Value::fromJSON(result); parsed && parsed->isDictionary()) {
                        engine->titleText = (*parsed)["title"].string();
                        engine->body = (*parsed)["body"].string();
                        engine->pageLinks.clear();
                        for (auto& link : (*parsed)["links"].arrayItems())
                            engine->pageLinks.push_back({ link[0].string(), link[1].string() });
                        engine->placeTargets((*parsed)["targets"]);
                        engine->placeScroll((*parsed)["scroll"], scrollsBefore);
                    }
                }
                if (then)
                    then();
                if (engine->textRefreshAgain && engine->owner) {
                    engine->textRefreshAgain = false;
                    engine->refreshText(nullptr);
                }
            });
    }

    std::vector<std::shared_ptr<EngineWebViewTarget>> targets;
    std::shared_ptr<EngineWebViewScroller> scroller;

    // The targets are kept from frame to frame, each moved to its place anew: a finger that landed
    // on one keeps it (the touch holds its view only weakly), and a target left over while a finger is
    // down is kept until it lifts.
    std::vector<std::shared_ptr<EngineWebViewTarget>> retiredTargets;
    void placeTargets(const Value& found)
    {
        if (!owner || !scroller) {
            for (auto& target : targets)
                target->removeFromSuperview();
            targets.clear();
            return;
        }
        const auto& items = found.arrayItems();
        std::size_t index = 0;
        for (auto& item : items) {
            gfx::Rect frame { item[1].doubleValue(), item[2].doubleValue(), item[3].doubleValue(),
                item[4].doubleValue() };
            const bool editable = item[5].isBool() && item[5].boolValue();
            if (index < targets.size()) {
                targets[index]->update(frame, item[0].string(), editable);
            } else {
                auto target
                    = EngineWebViewTarget::create(frame, item[0].string(), editable, owner->sharedView());
                scroller->addSubview(target);
                targets.push_back(std::move(target));
            }
            index++;
        }
        while (targets.size() > index) {
            targets.back()->removeFromSuperview();
            if (touching)
                retiredTargets.push_back(targets.back());
            targets.pop_back();
        }
    }

    // The page's size and offset as it reported them: the scroller's content takes the size, and the
    // offset unless a finger or the wheel is moving it, or a scroll asked of the page since the report
    // was taken has not been answered (the report is older than it).
    void placeScroll(const Value& scroll, std::uint64_t scrollsBefore)
    {
        if (!owner || !scroller || !scroll.isArray() || scroll.size() < 4)
            return;
        const gfx::Size size = scroller->bounds().size;
        scroller->setContentSize({ std::max(size.width, scroll[2].doubleValue()),
            std::max(size.height, scroll[3].doubleValue()) });
        if (scroller->isTracking() || scroller->isDragging() || scroller->isDecelerating() || scrollRunning
            || scrollWanted || scrollsBefore != scrollsAsked)
            return;
        const gfx::Point offset { scroll[0].doubleValue(), scroll[1].doubleValue() };
        if (offset.x != scroller->contentOffset().x || offset.y != scroller->contentOffset().y)
            scroller->follow(offset);
    }

    // The page is scrolled to where the scroller's offset went, one request at a time, the latest
    // offset asked again when it moved on meanwhile.
    gfx::Point scrollTarget;
    std::uint64_t scrollsAsked = 0;
    bool scrollRunning = false;
    bool scrollWanted = false;
    void scrollPage(gfx::Point to)
    {
        scrollTarget = to;
        scrollWanted = true;
        scrollsAsked++;
        if (!scrollRunning)
            sendScroll();
    }
    void sendScroll()
    {
        scrollRunning = true;
        scrollWanted = false;
        std::weak_ptr<Engine> weak = weak_from_this();
        // Answers 1 when the page moved: the engine then draws it at its new place.
        evaluate("(function () { var x = window.scrollX, y = window.scrollY; window.scrollTo("
                + Value(scrollTarget.x).toJSON() + ", " + Value(scrollTarget.y).toJSON()
                + "); return window.scrollX !== x || window.scrollY !== y ? 1 : 0; })()",
            [weak](const std::string& moved, const std::optional<std::string>&) {
                auto engine = weak.lock();
                if (!engine)
                    return;
                engine->scrollRunning = false;
                if (moved == "1")
                    engine->awaitRepaint();
                if (engine->scrollWanted && engine->owner)
                    engine->sendScroll();
            });
    }

    // A scroll is done when the engine has drawn the page at its new place: until its next frame is
    // copied the scroll counts as work in flight, so a picture taken once the main loop is idle shows
    // the scrolled page. The engine draws after every move; the bound only keeps a lost frame from
    // holding the loop for good.
    static constexpr guint kRepaintBoundMilliseconds = 2000;
    bool repaintAwaited = false;
    guint repaintBound = 0;
    void awaitRepaint()
    {
        repaintAwaited = true;
        if (repaintBound)
            g_source_remove(repaintBound);
        std::weak_ptr<Engine> weak = weak_from_this();
        repaintBound = g_timeout_add_full(
            G_PRIORITY_DEFAULT, kRepaintBoundMilliseconds,
            [](gpointer data) -> gboolean {
                auto* held = static_cast<std::weak_ptr<Engine>*>(data);
                if (auto engine = held->lock()) {
                    engine->repaintBound = 0;
                    engine->repaintDone();
                }
                return G_SOURCE_REMOVE;
            },
            new std::weak_ptr<Engine>(weak),
            [](gpointer data) { delete static_cast<std::weak_ptr<Engine>*>(data); });
        updateWork();
    }
    void repaintDone()
    {
        if (!repaintAwaited)
            return;
        repaintAwaited = false;
        if (repaintBound) {
            g_source_remove(repaintBound);
            repaintBound = 0;
        }
        updateWork();
    }

    // The finger on the page: where it went down, and whether it has moved too far for a tap since.
    gfx::Point touchStart;
    bool touching = false;
    bool touchMovedAway = false;
    static constexpr double kTapSlop = 10;

    // After input, the page's answer to it (a click handler, a navigation it starts) is work in
    // flight until the engine has answered a round trip behind it.
    void settle() { evaluate("0", nullptr); }

    // --- evaluation

    void evaluate(std::string_view script, EvaluationCompletion completion)
    {
        std::uint64_t id = nextEvaluation++;
        evaluations[id] = { std::move(completion) };
        updateWork();
        struct Pending {
            std::weak_ptr<Engine> engine;
            std::uint64_t id;
        };
        std::string source(script);
        webkit_web_view_evaluate_javascript(
            view, source.c_str(), gssize(source.size()), nullptr, nullptr, cancellable,
            [](GObject* object, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
                GError* error = nullptr;
                JSCValue* value
                    = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(object), result, &error);
                std::string text;
                std::optional<std::string> message;
                if (value) {
                    if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value))
                        text = takeString(jsc_value_to_string(value));
                    g_object_unref(value);
                } else {
                    message = error ? error->message : "the script failed";
                }
                if (error)
                    g_error_free(error);
                auto engine = pending->engine.lock();
                if (!engine || !engine->owner)
                    return; // answered with an error when the page went away
                auto found = engine->evaluations.find(pending->id);
                if (found == engine->evaluations.end())
                    return;
                EvaluationCompletion completion = std::move(found->second.completion);
                engine->evaluations.erase(found);
                if (completion)
                    completion(text, message);
                engine->updateWork();
            },
            new Pending { weak_from_this(), id });
    }

    // --- input

    GdkEvent* pointerEvent(GdkEventType type, gfx::Point point)
    {
        GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view));
        GdkEvent* event = gdk_event_new(type);
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(view));
        GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
        gdk_event_set_device(event, pointer);
        if (type == GDK_MOTION_NOTIFY) {
            event->motion.window = GDK_WINDOW(g_object_ref(target));
            event->motion.x = point.x;
            event->motion.y = point.y;
            event->motion.x_root = point.x;
            event->motion.y_root = point.y;
            event->motion.time = GDK_CURRENT_TIME;
            event->motion.state = pressed ? GDK_BUTTON1_MASK : 0;
        } else {
            event->button.window = GDK_WINDOW(g_object_ref(target));
            event->button.button = 1;
            event->button.x = point.x;
            event->button.y = point.y;
            event->button.x_root = point.x;
            event->button.y_root = point.y;
            event->button.time = GDK_CURRENT_TIME;
            event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        }
        return event;
    }

    void sendPointer(GdkEventType type, gfx::Point point)
    {
        if (!gtk_widget_get_window(GTK_WIDGET(view)))
            return;
        GdkEvent* event = pointerEvent(type, point);
        gtk_widget_event(GTK_WIDGET(view), event);
        gdk_event_free(event);
        if (type == GDK_BUTTON_RELEASE)
            settle();
    }

    void sendKey(guint keyval)
    {
        GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view));
        if (!target)
            return;
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(view));
        GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        guint16 code = 0;
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count)
            && count > 0)
            code = guint16(keys[0].keycode);
        g_free(keys);
        for (GdkEventType type : { GDK_KEY_PRESS, GDK_KEY_RELEASE }) {
            GdkEvent* event = gdk_event_new(type);
            event->key.window = GDK_WINDOW(g_object_ref(target));
            event->key.keyval = keyval;
            event->key.hardware_keycode = code;
            event->key.time = GDK_CURRENT_TIME;
            gdk_event_set_device(event, keyboard);
            gtk_widget_event(GTK_WIDGET(view), event);
            gdk_event_free(event);
        }
        settle();
    }

    bool pressed = false;
};

// --- EngineWebView ------------------------------------------------------------------------------

bool EngineWebView::isAvailable(std::string* reason)
{
    auto& state = displayState();
    std::call_once(state.once, prepareDisplay);
    if (!state.available && reason)
        *reason = state.reason;
    return state.available;
}

std::string EngineWebView::engineUserAgent()
{
    static const std::string agent = [] {
        WebKitSettings* settings = webkit_settings_new();
        std::string text = webkit_settings_get_user_agent(settings);
        g_object_unref(settings);
        return text;
    }();
    return agent;
}

EngineWebView::EngineWebView(const gfx::Rect& frame)
    : WebView(frame)
    , engine_(std::make_shared<Engine>())
{
}

std::shared_ptr<EngineWebView> EngineWebView::create(const gfx::Rect& frame)
{
    std::string reason;
    if (!isAvailable(&reason))
        PLATFORM_LOG_ERROR("web engine unavailable: %s", reason.c_str());
    std::shared_ptr<EngineWebView> view(new EngineWebView(frame));
    view->engine_->owner = view.get();
    view->engine_->make(frame);
    auto scroller = EngineWebViewScroller::create({ { 0, 0 }, frame.size });
    std::weak_ptr<Engine> weak = view->engine_;
    scroller->onScroll = [weak](gfx::Point offset) {
        if (auto engine = weak.lock(); engine && engine->owner)
            engine->scrollPage(offset);
    };
    view->engine_->scroller = scroller;
    view->addSubview(scroller);
    webkit_settings_set_user_agent(
        webkit_web_view_get_settings(view->engine_->view), engineAgentText(currentUserAgent()).c_str());
    return view;
}

EngineWebView::~EngineWebView()
{
    engine_->destroy();
}

void EngineWebView::loadRequest(const net::URLRequest& request)
{
    if (auto d = callDelegate())
        if (!d->shouldStartLoadWithRequest(*this, request, WebViewDelegate::NavigationType::Other))
            return;
    auto& engine = *engine_;
    engine.request = request;
    engine.generation++;
    engine.failed = false;
    engine.stopped = false;
    engine.restarts = 0;
    if (!Engine::transportAllows(request.url())) {
        // Refused before the engine hears of it; the answer comes as a load's would, later.
        std::weak_ptr<Engine> weak = engine_;
        net::URLError error(net::URLError::AppTransportSecurityRequiresSecureConnection, {}, request.url());
        RunLoop::main().post([weak, error] {
            if (auto engine = weak.lock(); engine && engine->owner)
                engine->fail(error);
        });
        return;
    }
    engine.loading = true;
    engine.updateWork();
    // The agent registered by the app may have changed since the view was made.
    webkit_settings_set_user_agent(
        webkit_web_view_get_settings(engine.view), engineAgentText(currentUserAgent()).c_str());
    std::weak_ptr<Engine> weak = engine_;
    engine.startAfterCookies([weak, request] {
        auto engine = weak.lock();
        if (!engine || !engine->owner)
            return;
        engine->allowedStarts = 1;
        engine->loadEngineRequest(request);
    });
}

void EngineWebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL)
{
    net::URL url = baseURL.value_or(net::URL::parse("about:blank").value_or(net::URL()));
    net::URLRequest request(url);
    if (auto d = callDelegate())
        if (!d->shouldStartLoadWithRequest(*this, request, WebViewDelegate::NavigationType::Other))
            return;
    auto& engine = *engine_;
    engine.request = request;
    engine.generation++;
    engine.allowedStarts = 1;
    engine.loading = true;
    engine.failed = false;
    engine.stopped = false;
    engine.navigations++;
    engine.updateWork();
    std::string base = url.absoluteString();
    webkit_web_view_load_html(engine.view, html.c_str(), base.empty() ? nullptr : base.c_str());
}

const net::URLRequest& EngineWebView::request() const
{
    return engine_->request;
}

bool EngineWebView::isLoading() const
{
    return engine_->loading;
}

bool EngineWebView::canGoBack() const
{
    return webkit_web_view_can_go_back(engine_->view);
}

bool EngineWebView::canGoForward() const
{
    return webkit_web_view_can_go_forward(engine_->view);
}

void EngineWebView::goBack()
{
    engine_->navigateHistory(webkit_web_view_go_back);
}

void EngineWebView::goForward()
{
    engine_->navigateHistory(webkit_web_view_go_forward);
}

void EngineWebView::reload()
{
    engine_->navigateHistory(webkit_web_view_reload);
}

void EngineWebView::stopLoading()
{
    engine_->stopped = true;
    webkit_web_view_stop_loading(engine_->view);
}

std::string EngineWebView::stringByEvaluatingJavaScriptFromString(std::string_view script)
{
    (void)script;
    PLATFORM_LOG_WARNING("synchronous evaluation asked of a web view whose pages run in another process");
    return {};
}

void EngineWebView::evaluateJavaScript(std::string_view script, EvaluationCompletion completion)
{
    engine_->evaluate(script, std::move(completion));
}

void EngineWebView::setMessageHandler(MessageHandler handler)
{
    engine_->messageHandler = std::move(handler);
}

void EngineWebView::setProgressObserver(ProgressObserver observer)
{
    engine_->progressObserver = std::move(observer);
}

void EngineWebView::addUserScript(std::string script)
{
    engine_->userScripts.push_back(std::move(script));
    engine_->installUserScripts();
}

bool EngineWebView::setScriptMessageChannel(const std::string& name, MessageHandler handler)
{
    return engine_->setChannel(name, std::move(handler));
}

void EngineWebView::setUserScriptGroup(const std::string& group, std::vector<std::string> scripts)
{
    if (scripts.empty())
        engine_->scriptGroups.erase(group);
    else
        engine_->scriptGroups[group] = std::move(scripts);
    engine_->installUserScripts();
}

std::string EngineWebView::title() const
{
    return engine_->titleText;
}

const std::string& EngineWebView::bodyText() const
{
    return engine_->body;
}

const std::vector<WebView::Link>& EngineWebView::links() const
{
    return engine_->pageLinks;
}

void EngineWebView::followLink(const std::string& href)
{
    // As a tap on the link: the page's own click handling and the LinkClicked question.
    std::string script = "(function(h){var a=Array.prototype.find.call(document.links,function(l){"
                         "return l.getAttribute('href')===h;});if(a){a.click();return true;}return false;})("
        + Value(href).toJSON() + ")";
    evaluateJavaScript(script, nullptr);
}

std::string EngineWebView::displayedText() const
{
    std::string text = engine_->titleText;
    if (!engine_->body.empty())
        text += (text.empty() ? "" : "\n") + engine_->body;
    return text;
}

net::URL EngineWebView::committedURL() const
{
    const char* uri = webkit_web_view_get_uri(engine_->view);
    return net::URL::parse(uri ? uri : "").value_or(net::URL());
}

double EngineWebView::estimatedProgress() const
{
    return webkit_web_view_get_estimated_load_progress(engine_->view);
}

std::shared_ptr<gfx::Image> EngineWebView::screenImage() const
{
    return engine_->image;
}

std::uint64_t EngineWebView::frameCount() const
{
    return engine_->frames;
}

double EngineWebView::frameCopySeconds() const
{
    return engine_->copySeconds;
}

std::shared_ptr<ScrollView> EngineWebView::scrollView() const
{
    return engine_->scroller;
}

void EngineWebView::layoutSubviews()
{
    View::layoutSubviews();
    engine_->resize(bounds().size);
    if (auto& scroller = engine_->scroller) {
        const gfx::Point offset = scroller->contentOffset();
        scroller->setFrame(bounds());
        scroller->setBounds({ offset, bounds().size });
        const gfx::Size content = scroller->contentSize();
        scroller->setContentSize(
            { std::max(content.width, bounds().size.width), std::max(content.height, bounds().size.height) });
    }
}

void EngineWebView::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    View::drawRect(context, rect);
    if (engine_->image)
        context.drawImage(*engine_->image, gfx::Rect { { 0, 0 }, engine_->image->size() });
}

void EngineWebView::insertText(const std::string& text)
{
    if (text == "\n") {
        engine_->sendKey(GDK_KEY_Return);
        return;
    }
    webkit_web_view_execute_editing_command_with_argument(engine_->view, "InsertText", text.c_str());
    engine_->settle();
}

void EngineWebView::deleteBackward()
{
    engine_->sendKey(GDK_KEY_BackSpace);
}

bool EngineWebView::isTextInput() const
{
    return engine_->editing;
}

// A finger on the page is a tap or a drag, as on a phone: the page hears of a tap when the finger
// lifts where it went down (the mouse's press and release at that point), and of a drag nothing, since
// the scroller takes it over and scrolls the page (a press held while the finger moved would select
// the page's text instead).
void EngineWebView::touchesBegan(const TouchSet& touches, const Event& event)
{
    (void)event;
    if (touches.empty())
        return;
    engine_->touchStart = touches.front()->locationInView(this);
    engine_->touching = true;
    engine_->touchMovedAway = false;
}

void EngineWebView::touchesMoved(const TouchSet& touches, const Event& event)
{
    (void)event;
    if (touches.empty() || !engine_->touching)
        return;
    const gfx::Point point = touches.front()->locationInView(this);
    if (std::hypot(point.x - engine_->touchStart.x, point.y - engine_->touchStart.y) > Engine::kTapSlop)
        engine_->touchMovedAway = true;
}

void EngineWebView::touchesEnded(const TouchSet& touches, const Event& event)
{
    (void)event;
    engine_->retiredTargets.clear();
    if (touches.empty() || !std::exchange(engine_->touching, false) || engine_->touchMovedAway)
        return;
    const gfx::Point point = engine_->touchStart;
    // The keyboard is the page's while the tap lands in one of its fields, as on a phone: a tap on a
    // link, a button or the page itself lets it go. The fields lie in the scroller at their page places.
    const gfx::Point offset = engine_->scroller ? engine_->scroller->contentOffset() : gfx::Point {};
    const gfx::Point onPage { point.x + offset.x, point.y + offset.y };
    bool field = false;
    for (const auto& target : engine_->targets) {
        if (target->isEditable() && target->frame().contains(onPage))
            field = true;
    }
    engine_->editing = field;
    if (field)
        becomeFirstResponder();
    else if (isFirstResponder())
        resignFirstResponder();
    engine_->sendPointer(GDK_MOTION_NOTIFY, point);
    engine_->pressed = true;
    engine_->sendPointer(GDK_BUTTON_PRESS, point);
    engine_->sendPointer(GDK_BUTTON_RELEASE, point);
    engine_->pressed = false;
}

void EngineWebView::touchesCancelled(const TouchSet& touches, const Event& event)
{
    (void)touches;
    (void)event;
    // The scroller took the finger (a drag): the page hears nothing of it.
    engine_->touching = false;
    engine_->retiredTargets.clear();
}

} // namespace platform::ui
