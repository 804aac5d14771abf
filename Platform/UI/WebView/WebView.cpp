#include "Platform/UI/WebView/WebView.h"

#include "Platform/Foundation/TextEncoding.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Net/URLSessionDelegate.h"
#include "Platform/Net/URLSessionTask.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace platform::ui {

namespace {

std::mutex& webViewHookMutex()
{
    static std::mutex mutex;
    return mutex;
}
WebView::ContextHook& webViewContextHook()
{
    static WebView::ContextHook hook;
    return hook;
}
WebView::LoadObserver& webViewLoadObserver()
{
    static WebView::LoadObserver observer;
    return observer;
}

std::string webViewLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string webViewDecodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        std::size_t semi = text.find(';', i);
        if (semi == std::string_view::npos || semi - i > 8) {
            out.push_back('&');
            continue;
        }
        std::string_view name = text.substr(i + 1, semi - i - 1);
        if (name == "amp")
            out.push_back('&');
        else if (name == "lt")
            out.push_back('<');
        else if (name == "gt")
            out.push_back('>');
        else if (name == "quot")
            out.push_back('"');
        else if (name == "#39" || name == "apos")
            out.push_back('\'');
        else if (name == "nbsp")
            out.push_back(' ');
        else {
            out.push_back('&');
            continue;
        }
        i = semi;
    }
    return out;
}

std::string webViewCollapseSpace(std::string_view text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

// One tag of the document: its lower-cased name, attributes, and whether it closes.
struct WebViewTag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string attribute(std::string_view key) const
    {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return v;
        return {};
    }
    bool hasAttribute(std::string_view key) const
    {
        for (const auto& entry : attributes)
            if (entry.first == key)
                return true;
        return false;
    }
};

// Reads the tag starting at text[pos] == '<'; answers the position after '>'.
std::size_t webViewReadTag(std::string_view text, std::size_t pos, WebViewTag& tag)
{
    std::size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t nameStart = i;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-'))
        ++i;
    tag.name = webViewLower(text.substr(nameStart, i - nameStart));
    while (i < text.size() && text[i] != '>') {
        if (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '/') {
            ++i;
            continue;
        }
        std::size_t keyStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != '>' && text[i] != '/'
            && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        std::string key = webViewLower(text.substr(keyStart, i - keyStart));
        std::string value;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                char quote = text[i++];
                std::size_t end = text.find(quote, i);
                if (end == std::string_view::npos)
                    end = text.size();
                value = webViewDecodeEntities(text.substr(i, end - i));
                i = std::min(end + 1, text.size());
            } else {
                std::size_t valueStart = i;
                while (
                    i < text.size() && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i])))
                    ++i;
                value = webViewDecodeEntities(text.substr(valueStart, i - valueStart));
            }
        }
        if (!key.empty())
            tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return std::min(i + 1, text.size());
}

} // namespace

// What one document holds, read from its HTML.
struct WebViewParsedDocument {
    struct Script {
        std::string source; // inline text
        std::string src; // address of a linked script
        bool loaded = false;
    };
    std::string title;
    std::string bodyText;
    std::vector<WebView::Link> links;
    std::vector<Script> scripts;
    std::vector<std::string> resources; // images, style sheets, frames

    static WebViewParsedDocument parse(std::string_view html)
    {
        WebViewParsedDocument doc;
        std::string text;
        std::size_t i = 0;
        const WebView::Link* openLink = nullptr;
        std::size_t linkTextStart = 0;
        while (i < html.size()) {
            if (html[i] != '<') {
                std::size_t next = html.find('<', i);
                if (next == std::string_view::npos)
                    next = html.size();
                text += webViewDecodeEntities(html.substr(i, next - i));
                i = next;
                continue;
            }
            if (html.compare(i, 4, "<!--") == 0) {
                std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            if (i + 1 < html.size() && html[i + 1] == '!') {
                std::size_t end = html.find('>', i);
                i = end == std::string_view::npos ? html.size() : end + 1;
                continue;
            }
            WebViewTag tag;
            std::size_t after = webViewReadTag(html, i, tag);
            if (tag.name.empty()) {
                text.push_back('<');
                ++i;
                continue;
            }
            i = after;
            if (!tag.closing && (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
                std::string closeTag = "</" + tag.name;
                std::string lowered = webViewLower(html.substr(i));
                std::size_t end = lowered.find(closeTag);
                std::string_view content = html.substr(i, end == std::string::npos ? html.size() - i : end);
                if (tag.name == "script") {
                    std::string type = webViewLower(tag.attribute("type"));
                    if (type.empty() || type.find("javascript") != std::string::npos) {
                        Script script;
                        script.src = tag.attribute("src");
                        if (script.src.empty())
                            script.source = std::string(content);
                        doc.scripts.push_back(std::move(script));
                    }
                } else if (tag.name == "title") {
                    doc.title = webViewCollapseSpace(webViewDecodeEntities(content));
                }
                if (end == std::string::npos) {
                    i = html.size();
                } else {
                    std::size_t close = html.find('>', i + end);
                    i = close == std::string_view::npos ? html.size() : close + 1;
                }
                continue;
            }
            if (tag.closing) {
                if (tag.name == "a" && openLink) {
                    auto& link = doc.links.back();
                    link.text = webViewCollapseSpace(text.substr(linkTextStart));
                    // The link shows as its own button, not again in the text.
                    text.resize(linkTextStart);
                    openLink = nullptr;
                }
                if (tag.name == "p" || tag.name == "div" || tag.name == "li" || tag.name == "h1"
                    || tag.name == "h2" || tag.name == "h3" || tag.name == "tr")
                    text.push_back('\n');
                continue;
            }
            if (tag.name == "a" && tag.hasAttribute("href")) {
                doc.links.push_back({ {}, tag.attribute("href") });
                openLink = &doc.links.back();
                linkTextStart = text.size();
            } else if ((tag.name == "img" || tag.name == "iframe") && !tag.attribute("src").empty()) {
                doc.resources.push_back(tag.attribute("src"));
            } else if (tag.name == "link" && !tag.attribute("href").empty()) {
                std::string rel = webViewLower(tag.attribute("rel"));
                if (rel.find("stylesheet") != std::string::npos || rel.find("icon") != std::string::npos)
                    doc.resources.push_back(tag.attribute("href"));
            } else if (tag.name == "br") {
                text.push_back('\n');
            }
        }
        // Body text: one line per block, blanks collapsed.
        std::string body;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::string line = webViewCollapseSpace(std::string_view(text).substr(start, end - start));
            if (!line.empty()) {
                if (!body.empty())
                    body.push_back('\n');
                body += line;
            }
            start = end + 1;
        }
        doc.bodyText = std::move(body);
        return doc;
    }
};

// Set-up of every document context: the page's side of the platform objects.
static const char* const kWebViewPrelude = R"JS(
(function (native) {
  var w = window;
  w.self = w; w.top = w; w.parent = w;
  var listeners = {};
  w.addEventListener = function (type, fn) { (listeners[type] = listeners[type] || []).push(fn); };
  w.removeEventListener = function (type, fn) {
    var l = listeners[type] || []; var i = l.indexOf(fn); if (i >= 0) l.splice(i, 1);
  };
  w.__platformDispatch = function (type) {
    var l = (listeners[type] || []).slice();
    var handler = w['on' + type];
    if (typeof handler === 'function') l.unshift(handler);
    for (var i = 0; i < l.length; i++) { try { l[i].call(w, { type: type }); } catch (e) { native.error(String(e)); } }
  };
  var timers = {};
  var timerSeq = 0;
  function addTimer(fn, ms, repeats, args) {
    var id = ++timerSeq;
    timers[id] = { fn: fn, args: args, repeats: repeats };
    native.addTimer(id, Number(ms) || 0, repeats);
    return id;
  }
  w.setTimeout = function (fn, ms) { return addTimer(fn, ms, false, Array.prototype.slice.call(arguments, 2)); };
  w.setInterval = function (fn, ms) { return addTimer(fn, ms, true, Array.prototype.slice.call(arguments, 2)); };
  w.clearTimeout = w.clearInterval = function (id) {
    if (timers[id]) { delete timers[id]; native.cancelTimer(id); }
  };
  w.__platformFireTimer = function (id) {
    var t = timers[id]; if (!t) return;
    if (!t.repeats) delete timers[id];
    if (typeof t.fn === 'function') t.fn.apply(w, t.args); else eval(String(t.fn));
  };
  w.console = { log: function () { native.log(Array.prototype.join.call(arguments, ' ')); } };
  w.console.info = w.console.warn = w.console.error = w.console.debug = w.console.log;
  w.navigator = { userAgent: native.userAgent(), platform: 'iPhone', language: 'zh-CN' };
  var doc = { title: native.initialTitle(), readyState: 'loading' };
  Object.defineProperty(doc, 'cookie', {
    get: function () { return native.getCookie(); },
    set: function (v) { native.setCookie(String(v)); }
  });
  // The element tree is not built from the markup; a page's script may still make elements and add
  // them to the head or the body (as injected styles are), and read them back.
  function element(tag) {
    var e = { tagName: String(tag).toUpperCase(), nodeType: 1, childNodes: [], firstChild: null, lastChild: null };
    e.appendChild = function (child) {
      e.childNodes.push(child); e.firstChild = e.childNodes[0]; e.lastChild = child; child.parentNode = e;
      return child;
    };
    Object.defineProperty(e, 'textContent', {
      get: function () { return e.childNodes.map(function (c) { return c.textContent; }).join(''); },
      set: function (v) { e.childNodes = []; e.appendChild({ nodeType: 3, textContent: String(v) }); }
    });
    return e;
  }
  var head = element('head');
  var body = element('body');
  body.innerText = native.bodyText();
  doc.documentElement = element('html');
  doc.documentElement.appendChild(head);
  doc.documentElement.appendChild(body);
  doc.head = head;
  doc.body = body;
  doc.createElement = element;
  doc.createTextNode = function (text) { return { nodeType: 3, textContent: String(text) }; };
  doc.getElementById = function () { return null; };
  doc.querySelector = function () { return null; };
  doc.addEventListener = w.addEventListener;
  doc.write = function () {};
  w.document = doc;
  var loc = {};
  function part(name) { return function () { return native.locationPart(name); }; }
  Object.defineProperty(loc, 'href', { get: part('href'), set: function (v) { native.navigate(String(v), false); } });
  ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin'].forEach(function (n) {
    Object.defineProperty(loc, n, { get: part(n) });
  });
  loc.assign = function (v) { native.navigate(String(v), false); };
  loc.replace = function (v) { native.navigate(String(v), true); };
  loc.reload = function () { native.reload(); };
  loc.toString = function () { return native.locationPart('href'); };
  w.location = loc;
  doc.location = loc;
  w.history = { back: function () { native.goBack(); }, length: 1 };
  w.platformWebView = { postMessage: function (text) { native.postMessage(String(text)); } };
  w.alert = function (text) { native.log('alert: ' + text); };
})(__platformNative);
delete __platformNative;
)JS";

struct WebView::Impl : public std::enable_shared_from_this<WebView::Impl> {
    std::weak_ptr<WebView> owner;
    net::URLRequest request;
    bool loading = false;
    std::uint64_t generation = 0;
    std::vector<net::URLRequest> backList;
    std::vector<net::URLRequest> forwardList;
    std::unique_ptr<script::ScriptContext> context;
    WebViewParsedDocument document;
    net::URL documentURL;
    std::size_t nextScript = 0;
    std::size_t pendingResources = 0;
    bool scriptsDone = false;
    std::shared_ptr<net::URLSession> session;
    std::shared_ptr<net::URLSessionTask> mainTask;
    std::vector<std::shared_ptr<net::URLSessionTask>> resourceTasks;
    MessageHandler messageHandler;
    std::vector<std::string> userScripts;
    std::map<long long, TimerId> timers;
    std::vector<std::shared_ptr<View>> contentViews;
    // The document's own surface: white, over the view's background, as a page draws over it.
    std::shared_ptr<View> documentView;

    ~Impl() { cancelAll(); }

    void cancelAll()
    {
        for (auto& [id, timer] : timers)
            RunLoop::main().cancelTimer(timer);
        timers.clear();
        if (mainTask)
            mainTask->cancel();
        mainTask.reset();
        for (auto& task : resourceTasks)
            task->cancel();
        resourceTasks.clear();
    }
};

// The session delegate of a web view's document loads: asks the web view before a redirect.
class WebViewSessionDelegate : public net::URLSessionDelegate {
public:
    explicit WebViewSessionDelegate(std::weak_ptr<WebView::Impl> impl)
        : impl_(std::move(impl))
    {
    }
    void willPerformHTTPRedirection(net::URLSession& /*session*/,
        const std::shared_ptr<net::URLSessionTask>& task,
        const std::shared_ptr<const net::HTTPURLResponse>& /*response*/, const net::URLRequest& newRequest,
        RedirectHandler completion) override
    {
        auto impl = impl_.lock();
        auto owner = impl ? impl->owner.lock() : nullptr;
        if (!owner || task != impl->mainTask) {
            completion(newRequest);
            return;
        }
        bool allowed = true;
        if (auto delegate = owner->delegate())
            allowed = delegate->shouldStartLoadWithRequest(
                *owner, newRequest, WebViewDelegate::NavigationType::Other);
        if (allowed) {
            impl->request = newRequest;
            if (!impl->backList.empty())
                impl->backList.back() = newRequest;
            completion(newRequest);
        } else {
            completion(std::nullopt);
            impl->mainTask.reset();
            impl->loading = false;
            impl->generation++;
            task->cancel();
        }
    }

private:
    std::weak_ptr<WebView::Impl> impl_;
};

struct WebViewEngine {
    static void tellLoad(WebView& view, WebView::LoadEvent event, const net::URLError* error)
    {
        WebView::LoadObserver observer;
        {
            std::lock_guard lock(webViewHookMutex());
            observer = webViewLoadObserver();
        }
        if (observer)
            observer(view, event, error);
    }

    static net::URLRequest prepared(const net::URLRequest& request)
    {
        net::URLRequest out = request;
        if (!out.valueForHTTPHeaderField("User-Agent"))
            out.setValueForHTTPHeaderField(WebView::currentUserAgent(), "User-Agent");
        return out;
    }

    static void start(
        WebView& view, net::URLRequest request, WebViewDelegate::NavigationType type, bool addToHistory)
    {
        auto& impl = *view.impl_;
        if (auto delegate = view.delegate())
            if (!delegate->shouldStartLoadWithRequest(view, request, type))
                return;
        impl.cancelAll();
        impl.generation++;
        impl.request = request;
        if (addToHistory) {
            impl.backList.push_back(request);
            impl.forwardList.clear();
        }
        impl.loading = true;
        if (auto delegate = view.delegate())
            delegate->webViewDidStartLoad(view);
        tellLoad(view, WebView::LoadEvent::Started, nullptr);
        if (!impl.session) {
            auto config = net::URLSessionConfiguration::defaultSessionConfiguration();
            impl.session
                = net::URLSession::create(config, std::make_shared<WebViewSessionDelegate>(view.impl_));
        }
        std::uint64_t generation = impl.generation;
        std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
        impl.mainTask = impl.session->dataTask(prepared(request),
            [weakImpl, generation](const Data& data, const std::shared_ptr<const net::URLResponse>& response,
                const net::URLError* error) {
                auto impl = weakImpl.lock();
                auto owner = impl ? impl->owner.lock() : nullptr;
                if (!owner || impl->generation != generation)
                    return;
                impl->mainTask.reset();
                if (error) {
                    failed(*owner, *error);
                    return;
                }
                net::URL url = response ? response->url() : impl->request.url();
                arrived(*owner, std::string(data.begin(), data.end()), url);
            });
        impl.mainTask->resume();
    }

    static void failed(WebView& view, const net::URLError& error)
    {
        view.impl_->loading = false;
        if (auto delegate = view.delegate())
            delegate->didFailLoadWithError(view, error);
        tellLoad(view, WebView::LoadEvent::Failed, &error);
    }

    static void arrived(WebView& view, const std::string& html, const net::URL& url)
    {
        auto& impl = *view.impl_;
        impl.document = WebViewParsedDocument::parse(html);
        impl.documentURL = url;
        makeContext(view);
        impl.nextScript = 0;
        impl.scriptsDone = false;
        impl.pendingResources = 0;
        std::uint64_t generation = impl.generation;
        std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
        for (const auto& resource : impl.document.resources) {
            auto resolved = net::URL::parse(resource, url);
            if (!resolved || (resolved->scheme() != "http" && resolved->scheme() != "https"))
                continue;
            net::URLRequest request(*resolved);
            request.setValueForHTTPHeaderField(url.absoluteString(), "Referer");
            impl.pendingResources++;
            auto task = impl.session->dataTask(prepared(request),
                [weakImpl, generation](
                    const Data&, const std::shared_ptr<const net::URLResponse>&, const net::URLError*) {
                    auto impl = weakImpl.lock();
                    auto owner = impl ? impl->owner.lock() : nullptr;
                    if (!owner || impl->generation != generation)
                        return;
                    impl->pendingResources--;
                    finishIfDone(*owner);
                });
            impl.resourceTasks.push_back(task);
            task->resume();
        }
        view.setNeedsLayout();
        rebuildContent(view);
        runScripts(view);
    }

    static void makeContext(WebView& view)
    {
        auto& impl = *view.impl_;
        impl.context = std::make_unique<script::ScriptContext>();
        auto& ctx = *impl.context;
        std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
        std::uint64_t generation = impl.generation;
        auto alive = [weakImpl, generation]() -> std::shared_ptr<WebView> {
            auto impl = weakImpl.lock();
            if (!impl || impl->generation != generation)
                return nullptr;
            return impl->owner.lock();
        };
        ctx.defineFunction("__platformNative.userAgent",
            [](const std::vector<Value>&) { return Value(WebView::currentUserAgent()); });
        std::string title = impl.document.title;
        ctx.defineFunction(
            "__platformNative.initialTitle", [title](const std::vector<Value>&) { return Value(title); });
        std::string body = impl.document.bodyText;
        ctx.defineFunction(
            "__platformNative.bodyText", [body](const std::vector<Value>&) { return Value(body); });
        net::URL url = impl.documentURL;
        ctx.defineFunction("__platformNative.getCookie", [url](const std::vector<Value>&) {
            std::string text;
            for (const auto& cookie : net::HTTPCookieStorage::shared().cookiesForURL(url)) {
                if (cookie.isHTTPOnly())
                    continue;
                if (!text.empty())
                    text += "; ";
                text += cookie.name() + "=" + cookie.value();
            }
            return Value(text);
        });
        ctx.defineFunction("__platformNative.setCookie", [url](const std::vector<Value>& args) {
            if (!args.empty() && args[0].isString())
                net::HTTPCookieStorage::shared().setCookiesFromHeaders({ args[0].string() }, url);
            return Value();
        });
        ctx.defineFunction("__platformNative.locationPart", [url](const std::vector<Value>& args) {
            std::string name = args.empty() ? "href" : args[0].string();
            std::string port = url.port() ? ":" + std::to_string(*url.port()) : "";
            if (name == "protocol")
                return Value(url.scheme() + ":");
            if (name == "hostname")
                return Value(url.host());
            if (name == "host")
                return Value(url.host() + port);
            if (name == "port")
                return Value(url.port() ? std::to_string(*url.port()) : "");
            if (name == "pathname")
                return Value(url.percentEncodedPath().empty() ? "/" : url.percentEncodedPath());
            if (name == "search")
                return Value(url.query() ? "?" + *url.query() : "");
            if (name == "hash")
                return Value(url.fragment() ? "#" + *url.fragment() : "");
            if (name == "origin")
                return Value(url.scheme() + "://" + url.host() + port);
            return Value(url.absoluteString());
        });
        ctx.defineFunction("__platformNative.navigate", [alive](const std::vector<Value>& args) {
            if (args.empty())
                return Value();
            std::string href = args[0].description();
            bool replace = args.size() > 1 && args[1].boolValue();
            std::weak_ptr<WebView> weakView;
            if (auto view = alive())
                weakView = view->sharedWebView();
            RunLoop::main().post([weakView, href, replace] {
                if (auto view = weakView.lock())
                    navigateFromScript(*view, href, replace);
            });
            return Value();
        });
        ctx.defineFunction("__platformNative.reload", [alive](const std::vector<Value>&) {
            std::weak_ptr<WebView> weakView;
            if (auto view = alive())
                weakView = view->sharedWebView();
            RunLoop::main().post([weakView] {
                if (auto view = weakView.lock())
                    view->reload();
            });
            return Value();
        });
        ctx.defineFunction("__platformNative.goBack", [alive](const std::vector<Value>&) {
            std::weak_ptr<WebView> weakView;
            if (auto view = alive())
                weakView = view->sharedWebView();
            RunLoop::main().post([weakView] {
                if (auto view = weakView.lock())
                    view->goBack();
            });
            return Value();
        });
        ctx.defineFunction("__platformNative.addTimer", [alive, weakImpl](const std::vector<Value>& args) {
            auto view = alive();
            if (!view || args.size() < 3)
                return Value();
            long long id = args[0].integerValue();
            double seconds = std::max(0.0, args[1].doubleValue() / 1000.0);
            bool repeats = args[2].boolValue();
            std::weak_ptr<WebView> weakView = view->sharedWebView();
            TimerId timer = RunLoop::main().addTimer(seconds, repeats, [weakView, id, repeats] {
                auto view = weakView.lock();
                if (!view || !view->impl_->context)
                    return;
                if (!repeats)
                    view->impl_->timers.erase(id);
                auto result = view->impl_->context->call("__platformFireTimer", { Value(id) });
                if (!result.ok)
                    PLATFORM_LOG_TEXT(LogFlag::Debug, "web page timer: " + result.error);
            });
            view->impl_->timers[id] = timer;
            return Value();
        });
        ctx.defineFunction("__platformNative.cancelTimer", [alive](const std::vector<Value>& args) {
            auto view = alive();
            if (!view || args.empty())
                return Value();
            auto found = view->impl_->timers.find(args[0].integerValue());
            if (found != view->impl_->timers.end()) {
                RunLoop::main().cancelTimer(found->second);
                view->impl_->timers.erase(found);
            }
            return Value();
        });
        ctx.defineFunction("__platformNative.log", [](const std::vector<Value>& args) {
            PLATFORM_LOG_TEXT(
                LogFlag::Debug, "web page: " + (args.empty() ? std::string() : args[0].description()));
            return Value();
        });
        ctx.defineFunction("__platformNative.error", [](const std::vector<Value>& args) {
            PLATFORM_LOG_TEXT(
                LogFlag::Debug, "web page error: " + (args.empty() ? std::string() : args[0].description()));
            return Value();
        });
        ctx.defineFunction("__platformNative.postMessage", [alive](const std::vector<Value>& args) {
            auto view = alive();
            if (!view || args.empty())
                return Value();
            std::weak_ptr<WebView> weakView = view->sharedWebView();
            std::string message = args[0].description();
            RunLoop::main().post([weakView, message] {
                auto view = weakView.lock();
                if (view && view->impl_->messageHandler)
                    view->impl_->messageHandler(*view, message);
            });
            return Value();
        });
        auto prelude = ctx.evaluate(kWebViewPrelude, "prelude");
        if (!prelude.ok)
            PLATFORM_LOG_TEXT(LogFlag::Error, "web view prelude: " + prelude.error);
        WebView::ContextHook hook;
        {
            std::lock_guard lock(webViewHookMutex());
            hook = webViewContextHook();
        }
        if (hook)
            hook(view, ctx);
        for (const auto& script : impl.userScripts) {
            auto result = ctx.evaluate(script, "user script");
            if (!result.ok)
                PLATFORM_LOG_TEXT(LogFlag::Debug, "web view user script: " + result.error);
        }
    }

    static void runScripts(WebView& view)
    {
        auto& impl = *view.impl_;
        std::uint64_t generation = impl.generation;
        while (impl.nextScript < impl.document.scripts.size()) {
            auto& script = impl.document.scripts[impl.nextScript];
            if (!script.src.empty() && !script.loaded) {
                auto resolved = net::URL::parse(script.src, impl.documentURL);
                if (!resolved) {
                    impl.nextScript++;
                    continue;
                }
                net::URLRequest request(*resolved);
                request.setValueForHTTPHeaderField(impl.documentURL.absoluteString(), "Referer");
                std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
                std::size_t index = impl.nextScript;
                auto task = impl.session->dataTask(prepared(request),
                    [weakImpl, generation, index](const Data& data,
                        const std::shared_ptr<const net::URLResponse>&, const net::URLError* error) {
                        auto impl = weakImpl.lock();
                        auto owner = impl ? impl->owner.lock() : nullptr;
                        if (!owner || impl->generation != generation
                            || index >= impl->document.scripts.size())
                            return;
                        auto& script = impl->document.scripts[index];
                        script.loaded = true;
                        if (!error)
                            script.source.assign(data.begin(), data.end());
                        runScripts(*owner);
                    });
                impl.resourceTasks.push_back(task);
                task->resume();
                return;
            }
            std::string source = script.source;
            impl.nextScript++;
            auto result = impl.context->evaluate(source, impl.documentURL.absoluteString());
            if (!result.ok)
                PLATFORM_LOG_TEXT(LogFlag::Debug, "web page script: " + result.error);
            if (impl.generation != generation)
                return;
        }
        impl.scriptsDone = true;
        impl.context->evaluate(
            "document.readyState = 'interactive'; __platformDispatch('DOMContentLoaded');");
        if (impl.generation != generation)
            return;
        finishIfDone(view);
    }

    static void finishIfDone(WebView& view)
    {
        auto& impl = *view.impl_;
        if (!impl.loading || !impl.scriptsDone || impl.pendingResources > 0)
            return;
        impl.resourceTasks.clear();
        std::uint64_t generation = impl.generation;
        impl.context->evaluate("document.readyState = 'complete'; __platformDispatch('load');");
        if (impl.generation != generation)
            return;
        impl.loading = false;
        view.setNeedsLayout();
        rebuildContent(view);
        if (auto delegate = view.delegate())
            delegate->webViewDidFinishLoad(view);
        tellLoad(view, WebView::LoadEvent::Finished, nullptr);
    }

    static void navigateFromScript(WebView& view, const std::string& href, bool replace)
    {
        auto& impl = *view.impl_;
        auto resolved = net::URL::parse(href, impl.documentURL);
        if (!resolved)
            return;
        net::URLRequest request(*resolved);
        if (replace && !impl.backList.empty()) {
            impl.backList.pop_back();
        }
        start(view, request, WebViewDelegate::NavigationType::Other, true);
    }

    static void rebuildContent(WebView& view)
    {
        auto& impl = *view.impl_;
        for (auto& subview : impl.contentViews)
            subview->removeFromSuperview();
        impl.contentViews.clear();
        if (!impl.documentView) {
            impl.documentView = View::create(view.bounds());
            impl.documentView->setBackgroundColor(gfx::Color::whiteColor());
            impl.documentView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
            view.addSubview(impl.documentView);
        }
        impl.documentView->setFrame(view.bounds());
        View& host = *impl.documentView;
        double width = view.bounds().size.width;
        double y = 8;
        auto addLabel = [&](const std::string& text, gfx::Font font, gfx::Color color) {
            auto label = Label::create(gfx::Rect { { 12, y }, { std::max(0.0, width - 24), 0 } });
            label->setNumberOfLines(0);
            label->setFont(font);
            label->setTextColor(color);
            label->setText(text);
            auto size = label->sizeThatFits({ std::max(0.0, width - 24), 10000 });
            label->setFrame(gfx::Rect { { 12, y }, { std::max(0.0, width - 24), size.height } });
            y += size.height + 6;
            host.addSubview(label);
            impl.contentViews.push_back(label);
        };
        std::string title = view.title();
        if (!title.empty())
            addLabel(title, gfx::Font::boldSystemFontOfSize(18), gfx::Color::blackColor());
        if (!impl.request.url().absoluteString().empty())
            addLabel(impl.request.url().absoluteString(), gfx::Font::systemFontOfSize(11),
                gfx::Color::grayColor());
        if (!impl.document.bodyText.empty())
            addLabel(impl.document.bodyText, gfx::Font::systemFontOfSize(14), gfx::Color::darkGrayColor());
        std::weak_ptr<WebView> weakView = view.sharedWebView();
        for (const auto& link : impl.document.links) {
            std::string text = link.text.empty() ? link.href : link.text;
            auto button = Button::create(gfx::Rect { { 12, y }, { std::max(0.0, width - 24), 30 } });
            button->setTitle(text);
            button->setTitleColor(gfx::Color::fromHex(0x1a6fd8));
            button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
            button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
            std::string href = link.href;
            button->addAction(
                [weakView, href](Control&) {
                    if (auto view = weakView.lock())
                        view->followLink(href);
                },
                ControlEventTouchUpInside);
            y += 34;
            host.addSubview(button);
            impl.contentViews.push_back(button);
        }
    }
};

WebView::WebView(const gfx::Rect& frame)
    : View(frame)
    , impl_(std::make_shared<Impl>())
{
    setBackgroundColor(gfx::Color::whiteColor());
    setClipsToBounds(true);
}

std::shared_ptr<WebView> WebView::create(const gfx::Rect& frame)
{
    std::shared_ptr<WebView> view(new WebView(frame));
    view->impl_->owner = view;
    return view;
}

WebView::~WebView()
{
    impl_->cancelAll();
    if (impl_->session)
        impl_->session->invalidateAndCancel();
}

const net::URLRequest& WebView::request() const
{
    return impl_->request;
}
bool WebView::isLoading() const
{
    return impl_->loading;
}
bool WebView::canGoBack() const
{
    return impl_->backList.size() > 1;
}
bool WebView::canGoForward() const
{
    return !impl_->forwardList.empty();
}
script::ScriptContext* WebView::scriptContext() const
{
    return impl_->context.get();
}
void WebView::setMessageHandler(MessageHandler handler)
{
    impl_->messageHandler = std::move(handler);
}
void WebView::addUserScript(std::string script)
{
    impl_->userScripts.push_back(std::move(script));
}
const std::string& WebView::bodyText() const
{
    return impl_->document.bodyText;
}
const std::vector<WebView::Link>& WebView::links() const
{
    return impl_->document.links;
}

void WebView::loadRequest(const net::URLRequest& request)
{
    WebViewEngine::start(*this, request, WebViewDelegate::NavigationType::Other, true);
}

void WebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL)
{
    net::URL url = baseURL.value_or(net::URL::parse("about:blank").value_or(net::URL()));
    net::URLRequest request(url);
    if (auto delegate = this->delegate())
        if (!delegate->shouldStartLoadWithRequest(*this, request, WebViewDelegate::NavigationType::Other))
            return;
    impl_->cancelAll();
    impl_->generation++;
    impl_->request = request;
    impl_->backList.push_back(request);
    impl_->forwardList.clear();
    impl_->loading = true;
    if (!impl_->session)
        impl_->session = net::URLSession::create(net::URLSessionConfiguration::defaultSessionConfiguration(),
            std::make_shared<WebViewSessionDelegate>(impl_));
    if (auto delegate = this->delegate())
        delegate->webViewDidStartLoad(*this);
    WebViewEngine::tellLoad(*this, LoadEvent::Started, nullptr);
    WebViewEngine::arrived(*this, html, url);
}

void WebView::loadData(const Data& data, const std::string& mimeType,
    const std::optional<std::string>& textEncodingName, const std::optional<net::URL>& baseURL)
{
    auto encoding = textEncodingName ? TextEncoding::fromName(*textEncodingName) : std::nullopt;
    std::string text = TextEncoding::decode(data, encoding.value_or(TextEncoding::UTF8)).value_or("");
    std::string type = mimeType.substr(0, mimeType.find(';'));
    for (auto& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!type.empty() && type.back() == ' ')
        type.pop_back();
    if (type == "text/html") {
        loadHTMLString(text, baseURL);
        return;
    }
    // Other text is shown as it is: nothing in it is markup or script.
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += c;
        }
    }
    loadHTMLString("<html><head></head><body><pre>" + escaped + "</pre></body></html>", baseURL);
}

void WebView::goBack()
{
    if (impl_->backList.size() < 2)
        return;
    impl_->forwardList.push_back(impl_->backList.back());
    impl_->backList.pop_back();
    net::URLRequest previous = impl_->backList.back();
    WebViewEngine::start(*this, previous, WebViewDelegate::NavigationType::BackForward, false);
}

void WebView::goForward()
{
    if (impl_->forwardList.empty())
        return;
    net::URLRequest next = impl_->forwardList.back();
    impl_->forwardList.pop_back();
    impl_->backList.push_back(next);
    WebViewEngine::start(*this, next, WebViewDelegate::NavigationType::BackForward, false);
}

void WebView::reload()
{
    if (impl_->request.url().absoluteString().empty())
        return;
    net::URLRequest current = impl_->request;
    WebViewEngine::start(*this, current, WebViewDelegate::NavigationType::Reload, false);
}

void WebView::stopLoading()
{
    impl_->cancelAll();
    impl_->generation++;
    impl_->loading = false;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(std::string_view script)
{
    if (!impl_->context)
        return {};
    auto result = impl_->context->evaluate(script, "evaluate");
    if (!result.ok) {
        PLATFORM_LOG_TEXT(LogFlag::Debug, "web view evaluation: " + result.error);
        return {};
    }
    return result.text;
}

std::string WebView::title() const
{
    if (!impl_->context)
        return {};
    Value title = impl_->context->value("document.title");
    return title.isString() ? title.string() : title.isNull() ? std::string() : title.description();
}

void WebView::followLink(const std::string& href)
{
    if (href.rfind("javascript:", 0) == 0) {
        stringByEvaluatingJavaScriptFromString(net::URL::percentDecode(href.substr(11)));
        return;
    }
    auto resolved = net::URL::parse(href, impl_->documentURL);
    if (!resolved)
        return;
    WebViewEngine::start(
        *this, net::URLRequest(*resolved), WebViewDelegate::NavigationType::LinkClicked, true);
}

std::string WebView::platformUserAgent()
{
    return "Mozilla/5.0 (iPhone; CPU iPhone OS 9_3 like Mac OS X) AppleWebKit/601.1.46 (KHTML, like Gecko) "
           "Mobile/13E230";
}

std::string WebView::currentUserAgent()
{
    Value agent = UserDefaults::standard().objectForKey("UserAgent");
    if (agent.isString() && !agent.string().empty())
        return agent.string();
    return platformUserAgent();
}

void WebView::setContextHook(ContextHook hook)
{
    std::lock_guard lock(webViewHookMutex());
    webViewContextHook() = std::move(hook);
}

void WebView::setLoadObserver(LoadObserver observer)
{
    std::lock_guard lock(webViewHookMutex());
    webViewLoadObserver() = std::move(observer);
}

std::string WebView::displayedText() const
{
    std::string text = title();
    if (!impl_->request.url().absoluteString().empty())
        text += (text.empty() ? "" : "\n") + impl_->request.url().absoluteString();
    return text;
}

void WebView::layoutSubviews()
{
    View::layoutSubviews();
}

void WebView::drawRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    View::drawRect(context, rect);
}

} // namespace platform::ui
