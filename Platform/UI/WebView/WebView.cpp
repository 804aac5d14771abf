/*
 * Fetches a page through a URL session, runs its scripts against a small set of window and
 * document objects, and shows its title, address, text and links as labels and buttons. A
 * navigation goes from WebViewEngine::start through the session delegate, which gathers the bytes,
 * to arrived, runScripts and finishIfDone; loadHTMLString has its markup already and joins at
 * arrived. WebView::Impl holds the shared state, and callbacks reach it through weak pointers. Its
 * generation number rises with a navigation or a stop, and callbacks for scripts, resources and
 * page requests compare it with the number they captured, so late results of an earlier document
 * are dropped.
 */
#include "Platform/UI/WebView/WebView.h"

#include "Platform/UI/WebView/WebViewParsedDocument.h"

#include "Platform/Foundation/Clock.h"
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
#include <cmath>
#include <map>
#include <mutex>

namespace platform::ui {

namespace {

// Guards the interceptor below. setDelegateInterceptor writes it and setDelegate copies it out
// under this lock, so the two may run on different threads.
std::mutex& webViewHookMutex()
{
    static std::mutex mutex;
    return mutex;
}
// One interceptor for the whole process, not one per view. The reference is returned without a
// lock, so a caller must hold webViewHookMutex for as long as it reads or writes through it.
WebView::DelegateInterceptor& webViewDelegateInterceptor()
{
    static WebView::DelegateInterceptor interceptor;
    return interceptor;
}

// Used to compare hosts, header names and content types without regard to case. The lambda takes
// an unsigned char because std::tolower is undefined for the negative values a plain char can
// have.
std::string webViewLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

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
  // An uncaught script error, as a page sees it: window.onerror(message, source, line, column, error)
  // first (answering true marks it handled), then the 'error' listeners with the error event.
  var reporting = false;
  function reportError(e) {
    if (reporting) { native.error(String(e)); return; }
    reporting = true;
    var message, source = '', line = 0, column = 0;
    try { message = String(e); } catch (x) { message = 'Script error.'; }
    if (e !== null && (typeof e === 'object' || typeof e === 'function')) {
      source = e.sourceURL ? String(e.sourceURL) : '';
      line = Number(e.line) || 0;
      column = Number(e.column) || 0;
    }
    var event = { type: 'error', message: message, filename: source, lineno: line, colno: column, error: e,
      defaultPrevented: false, preventDefault: function () { this.defaultPrevented = true; } };
    var handled = false;
    try {
      if (typeof w.onerror === 'function') handled = w.onerror.call(w, message, source, line, column, e) === true;
    } catch (inner) { native.error(String(inner)); }
    var l = (listeners.error || []).slice();
    for (var i = 0; i < l.length; i++) { try { l[i].call(w, event); } catch (inner) { native.error(String(inner)); } }
    reporting = false;
    if (!handled && !event.defaultPrevented) native.error(message + ' (' + source + ':' + line + ':' + column + ')');
  }
  w.__platformReportError = reportError;
  w.__platformDispatch = function (type) {
    var l = (listeners[type] || []).slice();
    var handler = w['on' + type];
    if (typeof handler === 'function') l.unshift(handler);
    for (var i = 0; i < l.length; i++) { try { l[i].call(w, { type: type, target: w }); } catch (e) { reportError(e); } }
  };
  // The page's clock is the platform's: Date and performance read it.
  var PlatformDate = Date;
  function PageDate() {
    if (!new.target) return new PlatformDate(native.now()).toString();
    return Reflect.construct(PlatformDate, arguments.length ? arguments : [native.now()], new.target);
  }
  PageDate.prototype = PlatformDate.prototype;
  PageDate.now = function () { return native.now(); };
  PageDate.parse = PlatformDate.parse;
  PageDate.UTC = PlatformDate.UTC;
  Object.defineProperty(PlatformDate.prototype, 'constructor', { value: PageDate, writable: true, configurable: true });
  w.Date = PageDate;
  var timingNames = ['navigationStart', 'unloadEventStart', 'unloadEventEnd', 'redirectStart', 'redirectEnd',
    'fetchStart', 'domainLookupStart', 'domainLookupEnd', 'connectStart', 'connectEnd', 'secureConnectionStart',
    'requestStart', 'responseStart', 'responseEnd', 'domLoading', 'domInteractive', 'domContentLoadedEventStart',
    'domContentLoadedEventEnd', 'domComplete', 'loadEventStart', 'loadEventEnd'];
  var timing = {};
  timingNames.forEach(function (name) {
    Object.defineProperty(timing, name, { enumerable: true, get: function () { return native.timing(name); } });
  });
  timing.toJSON = function () { var o = {}; timingNames.forEach(function (n) { o[n] = timing[n]; }); return o; };
  var navigation = { TYPE_NAVIGATE: 0, TYPE_RELOAD: 1, TYPE_BACK_FORWARD: 2, TYPE_RESERVED: 255 };
  ['type', 'redirectCount'].forEach(function (name) {
    Object.defineProperty(navigation, name, { enumerable: true, get: function () { return native.timing(name); } });
  });
  w.performance = { timing: timing, navigation: navigation,
    now: function () { return native.now() - timing.navigationStart; } };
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
    try { if (typeof t.fn === 'function') t.fn.apply(w, t.args); else (0, eval)(String(t.fn)); } catch (e) { reportError(e); }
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

  // XMLHttpRequest over the web view's URL session, asynchronous only; the native side keeps the page's
  // origin rules (http(s) only, cross-origin replies must allow the page's origin).
  var requests = {};
  var requestSeq = 0;
  var forbiddenHeaders = ['accept-charset', 'accept-encoding', 'access-control-request-headers',
    'access-control-request-method', 'connection', 'content-length', 'cookie', 'cookie2', 'date', 'dnt', 'expect',
    'host', 'keep-alive', 'origin', 'referer', 'te', 'trailer', 'transfer-encoding', 'upgrade', 'via'];
  function domError(name, text) { var e = new Error(text); e.name = name; return e; }
  function XMLHttpRequest() {
    this.readyState = 0; this.status = 0; this.statusText = ''; this.responseText = ''; this.response = '';
    this.responseURL = ''; this.responseType = ''; this.timeout = 0; this.withCredentials = false;
    this.onreadystatechange = null; this.onload = null; this.onerror = null; this.onabort = null;
    this.ontimeout = null; this.onloadstart = null; this.onloadend = null; this.onprogress = null;
    this.upload = { addEventListener: function () {}, removeEventListener: function () {} };
    this.__listeners = {}; this.__headers = []; this.__responseHeaders = []; this.__id = 0; this.__sending = false;
  }
  var states = { UNSENT: 0, OPENED: 1, HEADERS_RECEIVED: 2, LOADING: 3, DONE: 4 };
  Object.keys(states).forEach(function (n) { XMLHttpRequest[n] = states[n]; XMLHttpRequest.prototype[n] = states[n]; });
  var xp = XMLHttpRequest.prototype;
  xp.addEventListener = function (type, fn) {
    if (typeof fn === 'function') (this.__listeners[type] = this.__listeners[type] || []).push(fn);
  };
  xp.removeEventListener = function (type, fn) {
    var l = this.__listeners[type] || []; var i = l.indexOf(fn); if (i >= 0) l.splice(i, 1);
  };
  function fire(request, type, loaded) {
    var event = { type: type, target: request, currentTarget: request, loaded: loaded || 0,
      total: loaded || 0, lengthComputable: !!loaded };
    var l = (request.__listeners[type] || []).slice();
    var handler = request['on' + type];
    if (typeof handler === 'function') l.unshift(handler);
    for (var i = 0; i < l.length; i++) { try { l[i].call(request, event); } catch (e) { reportError(e); } }
  }
  function setState(request, state) { request.readyState = state; fire(request, 'readystatechange'); }
  function clearResponse(request) {
    request.status = 0; request.statusText = ''; request.responseText = ''; request.response = '';
    request.responseURL = ''; request.__responseHeaders = [];
  }
  function forget(request) {
    if (request.__id) { delete requests[request.__id]; native.requestAbort(request.__id); request.__id = 0; }
  }
  xp.open = function (method, url, async) {
    if (arguments.length < 2) throw new TypeError('open needs a method and a URL');
    if (async === false) throw domError('InvalidAccessError', 'synchronous requests are not supported');
    var m = String(method);
    var upper = m.toUpperCase();
    if (upper === 'CONNECT' || upper === 'TRACE' || upper === 'TRACK') throw domError('SecurityError', 'method ' + m);
    if (['DELETE', 'GET', 'HEAD', 'OPTIONS', 'POST', 'PUT', 'PATCH'].indexOf(upper) >= 0) m = upper;
    forget(this);
    this.__method = m; this.__url = String(url); this.__headers = []; this.__sending = false;
    clearResponse(this);
    setState(this, 1);
  };
  xp.setRequestHeader = function (name, value) {
    if (this.readyState !== 1 || this.__sending) throw domError('InvalidStateError', 'the request is not opened');
    var n = String(name), lower = n.toLowerCase();
    if (forbiddenHeaders.indexOf(lower) >= 0 || lower.indexOf('proxy-') === 0 || lower.indexOf('sec-') === 0) return;
    for (var i = 0; i < this.__headers.length; i++)
      if (this.__headers[i][0].toLowerCase() === lower) { this.__headers[i][1] += ', ' + String(value); return; }
    this.__headers.push([n, String(value)]);
  };
  xp.send = function (body) {
    if (this.readyState !== 1 || this.__sending) throw domError('InvalidStateError', 'the request is not opened');
    var method = this.__method;
    var text = (method === 'GET' || method === 'HEAD' || body === undefined || body === null) ? null : String(body);
    this.__sending = true;
    var id = ++requestSeq;
    this.__id = id;
    requests[id] = this;
    native.requestSend(id, method, this.__url, this.__headers, text, Number(this.timeout) || 0, !!this.withCredentials);
    fire(this, 'loadstart');
  };
  xp.abort = function () {
    var active = this.__sending;
    forget(this);
    this.__sending = false;
    if (active && this.readyState >= 1 && this.readyState <= 3) {
      clearResponse(this);
      setState(this, 4);
      fire(this, 'abort');
      fire(this, 'loadend');
    }
    if (this.readyState === 4) this.readyState = 0;
  };
  xp.getResponseHeader = function (name) {
    if (this.readyState < 2) return null;
    var lower = String(name).toLowerCase(), found = null;
    this.__responseHeaders.forEach(function (h) {
      if (h[0].toLowerCase() === lower) found = found === null ? h[1] : found + ', ' + h[1];
    });
    return found;
  };
  xp.getAllResponseHeaders = function () {
    if (this.readyState < 2) return '';
    return this.__responseHeaders.map(function (h) { return h[0].toLowerCase() + ': ' + h[1] + '\r\n'; }).join('');
  };
  xp.overrideMimeType = function () {};
  w.XMLHttpRequest = XMLHttpRequest;
  w.__platformRequestDone = function (id, outcome) {
    var request = requests[id];
    if (!request) return;
    delete requests[id];
    request.__id = 0;
    request.__sending = false;
    if (outcome.failure) {
      clearResponse(request);
      setState(request, 4);
      fire(request, outcome.failure === 'timeout' ? 'timeout' : 'error');
      fire(request, 'loadend');
      return;
    }
    request.status = outcome.status;
    request.statusText = outcome.statusText;
    request.responseURL = outcome.url;
    request.__responseHeaders = outcome.headers;
    setState(request, 2);
    var body = outcome.body;
    request.responseText = body;
    request.response = body;
    if (request.responseType === 'json') { try { request.response = JSON.parse(body); } catch (e) { request.response = null; } }
    setState(request, 3);
    fire(request, 'progress', body.length);
    setState(request, 4);
    fire(request, 'load', body.length);
    fire(request, 'loadend', body.length);
  };
})(__platformNative);
delete __platformNative;
)JS";

// The marks of one document's load in milliseconds of the platform clock since 1970, as the page's
// performance.timing shows them; 0 for a mark not reached (or not made: no unload of an earlier page is
// timed). The transport does not report its name lookup and connection steps apart, so those marks
// fall on the moment the request was handed to the loading system, as they do for a reused connection.
struct WebViewLoadTiming {
    // Zero doubles as the "not yet" flag inside the loader too: didReceiveResponse tests
    // requestStart against 0, and mainTaskEnded does the same with responseStart, before they fill
    // in a missing mark.
    long long navigationStart = 0, unloadEventStart = 0, unloadEventEnd = 0, redirectStart = 0,
              redirectEnd = 0, fetchStart = 0, domainLookupStart = 0, domainLookupEnd = 0, connectStart = 0,
              connectEnd = 0, secureConnectionStart = 0, requestStart = 0, responseStart = 0, responseEnd = 0,
              domLoading = 0, domInteractive = 0, domContentLoadedEventStart = 0,
              domContentLoadedEventEnd = 0, domComplete = 0, loadEventStart = 0, loadEventEnd = 0;
    int type = 0; // 0 navigate, 1 reload, 2 back or forward
    int redirectCount = 0;
    // Whether the address now being fetched is https. transportStarted reads it, so it has to be
    // set before that call, both at the start and after a redirect.
    bool secure = false;

    // The clock counts in seconds and the page in milliseconds, so 12.3456 becomes 12346 after
    // rounding. The page's Date.now reads this same function, which keeps its own times comparable
    // with the marks.
    static long long now() { return std::llround(Clock::current().now() * 1000.0); }
    // Looks a mark up by the name the page's script uses. The prelude's getters call it at each
    // read, so a script sees marks that were set after its context was made.
    Value mark(const std::string& name) const
    {
        // Pointers to members tie each name to a field, not to an object, so one static table
        // serves every load; this->*member then reads the field of the load at hand.
        static const std::pair<const char*, long long WebViewLoadTiming::*> kMarks[] = {
            { "navigationStart", &WebViewLoadTiming::navigationStart },
            { "unloadEventStart", &WebViewLoadTiming::unloadEventStart },
            { "unloadEventEnd", &WebViewLoadTiming::unloadEventEnd },
            { "redirectStart", &WebViewLoadTiming::redirectStart },
            { "redirectEnd", &WebViewLoadTiming::redirectEnd },
            { "fetchStart", &WebViewLoadTiming::fetchStart },
            { "domainLookupStart", &WebViewLoadTiming::domainLookupStart },
            { "domainLookupEnd", &WebViewLoadTiming::domainLookupEnd },
            { "connectStart", &WebViewLoadTiming::connectStart },
            { "connectEnd", &WebViewLoadTiming::connectEnd },
            { "secureConnectionStart", &WebViewLoadTiming::secureConnectionStart },
            { "requestStart", &WebViewLoadTiming::requestStart },
            { "responseStart", &WebViewLoadTiming::responseStart },
            { "responseEnd", &WebViewLoadTiming::responseEnd },
            { "domLoading", &WebViewLoadTiming::domLoading },
            { "domInteractive", &WebViewLoadTiming::domInteractive },
            { "domContentLoadedEventStart", &WebViewLoadTiming::domContentLoadedEventStart },
            { "domContentLoadedEventEnd", &WebViewLoadTiming::domContentLoadedEventEnd },
            { "domComplete", &WebViewLoadTiming::domComplete },
            { "loadEventStart", &WebViewLoadTiming::loadEventStart },
            { "loadEventEnd", &WebViewLoadTiming::loadEventEnd },
        };
        for (const auto& [key, member] : kMarks)
            if (name == key)
                return Value(this->*member);
        // The next two belong to performance.navigation rather than performance.timing, but the
        // prelude asks for them through the same native function.
        if (name == "type")
            return Value(static_cast<long long>(type));
        if (name == "redirectCount")
            return Value(static_cast<long long>(redirectCount));
        // An unknown name gives an empty Value and no error.
        return Value();
    }
    // The request was handed to the loading system: it goes out from here.
    void transportStarted()
    {
        // The clock is read once so that the marks are equal. At 5000 the five marks become 5000,
        // and secureConnectionStart is 5000 for https or 0 otherwise. A redirect calls this again,
        // so the marks end up describing the last hop.
        long long at = now();
        domainLookupStart = domainLookupEnd = connectStart = connectEnd = requestStart = at;
        secureConnectionStart = secure ? at : 0;
    }
};

// The state of one web view, kept apart from the view in a shared object so that network and run
// loop callbacks can hold it weakly and find out whether it still exists.
struct WebView::Impl : public std::enable_shared_from_this<WebView::Impl> {
    // Filled in by WebView::create, since the view has no shared pointer while its constructor
    // runs. It is weak because the view owns this object. Callbacks take an expired owner to mean
    // that the view is gone and do nothing.
    std::weak_ptr<WebView> owner;
    // The address being loaded or shown. It runs ahead of documentURL while a navigation is under
    // way, and an allowed redirect replaces it.
    net::URLRequest request;
    bool loading = false;
    // Raised when a navigation starts, when one is stopped and when a redirect is refused. A
    // callback that captured an older number belongs to a document that is no longer current.
    std::uint64_t generation = 0;
    // The last entry is the current page, not the one before it. After loading A and then B it
    // holds A, B; going back moves B to forwardList and leaves A as the current entry.
    std::vector<net::URLRequest> backList;
    // Works as a stack: the last entry is the next page forward. Loading a new page empties it.
    std::vector<net::URLRequest> forwardList;
    // Null until the first document arrives. The old context stays in place while the next
    // document is being fetched, and makeContext then replaces it.
    std::unique_ptr<script::ScriptContext> context;
    WebViewParsedDocument document;
    // The address the shown document came from. Relative links, scripts and page requests are
    // resolved against it, and cookies and origin checks use it as well.
    net::URL documentURL;
    // Index of the next script to run. runScripts leaves and re-enters around each external
    // script, so its place in the list has to be kept here.
    std::size_t nextScript = 0;
    // Resources still being fetched, scripts not included. The load event waits until this is back
    // to zero.
    std::size_t pendingResources = 0;
    bool scriptsDone = false;
    // Made by the first load and reused by later ones; the view's destructor invalidates it.
    std::shared_ptr<net::URLSession> session;
    // Doubles as an identity check: the session delegate compares the task it is told about with
    // this one, and ignores callbacks from script, resource and page request tasks or from an
    // earlier navigation.
    std::shared_ptr<net::URLSessionTask> mainTask;
    Data mainData; // the document's bytes as they arrive
    // Shared because the script context keeps its own pointer to the marks it was made with, and
    // may still read them after a new navigation has put a fresh set here.
    std::shared_ptr<WebViewLoadTiming> timing = std::make_shared<WebViewLoadTiming>();
    // Holds the fetches of external scripts as well as those of resources, so that cancelAll can
    // stop both.
    std::vector<std::shared_ptr<net::URLSessionTask>> resourceTasks;
    // The page's XMLHttpRequests in flight, by the page's number for them.
    std::map<long long, std::shared_ptr<net::URLSessionTask>> pageRequests;
    MessageHandler messageHandler;
    // Run in the order they were added, in each new context, after the prelude and before the
    // page's own scripts.
    std::vector<std::string> userScripts;
    // Maps the page's timer number, which the prelude counts up, to the run loop's own identifier.
    std::map<long long, TimerId> timers;
    // The labels and buttons of the last rebuildContent, kept so that the next rebuild can take
    // them out again.
    std::vector<std::shared_ptr<View>> contentViews;
    // The document's own surface: white, over the view's background, as a page draws over it.
    std::shared_ptr<View> documentView;

    ~Impl() { cancelAll(); }

    // Stops the timers and the network work of the current document, but leaves the generation,
    // the context and the history alone. Callers that go on to another document raise the
    // generation themselves. A second call finds the containers empty and does nothing.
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
        for (auto& [id, task] : pageRequests)
            task->cancel();
        pageRequests.clear();
    }
    // A fresh set of marks for a navigation starting now.
    void beginTiming(WebViewDelegate::NavigationType navigationType, bool secure)
    {
        // A new object rather than a reset of the old one: the previous document's context still
        // points to the old marks, and clearing them in place would change what its scripts read.
        timing = std::make_shared<WebViewLoadTiming>();
        timing->navigationStart = WebViewLoadTiming::now();
        // Link clicks and other loads both count as 0, since the page's
        // performance.navigation.type has no value of its own for them.
        timing->type = navigationType == WebViewDelegate::NavigationType::Reload ? 1
            : navigationType == WebViewDelegate::NavigationType::BackForward     ? 2
                                                                                 : 0;
        timing->secure = secure;
    }
};

// The session delegate of a web view's document loads: asks the web view before a redirect.
class WebViewSessionDelegate : public net::URLSessionDelegate {
public:
    explicit WebViewSessionDelegate(std::weak_ptr<WebView::Impl> impl)
        : impl_(std::move(impl))
    {
    }
    // Decides whether a redirect is followed. For the main document the view's delegate is asked;
    // redirects of other tasks go ahead unasked, since the delegate rules on documents and not on
    // their parts.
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
        // With no delegate set the redirect is allowed.
        bool allowed = true;
        if (auto delegate = owner->callDelegate())
            allowed = delegate->shouldStartLoadWithRequest(
                *owner, newRequest, WebViewDelegate::NavigationType::Other);
        if (allowed) {
            // The view now stands for the new address, so reload will fetch that one. The current
            // history entry is replaced as well: with A, B in the list and B redirecting to C it
            // becomes A, C, and coming back to this entry goes to C directly.
            impl->request = newRequest;
            if (!impl->backList.empty())
                impl->backList.back() = newRequest;
            auto& timing = *impl->timing;
            // The first redirect dates redirectStart to the original fetch; each one moves
            // redirectEnd and fetchStart to now. A fetch at 100 with redirects at 150 and 210 ends
            // with redirectStart 100, redirectEnd 210, fetchStart 210 and a count of 2.
            if (timing.redirectCount++ == 0)
                timing.redirectStart = timing.fetchStart;
            timing.redirectEnd = timing.fetchStart = WebViewLoadTiming::now();
            // Must come before transportStarted, which uses it to decide whether
            // secureConnectionStart gets a time. A redirect from http to https turns that mark on.
            timing.secure = newRequest.url().scheme() == "https";
            timing.transportStarted();
            completion(newRequest);
        } else {
            completion(std::nullopt);
            // Cleared before the cancel, so that the end of this task fails the identity check in
            // mainTaskEnded. The delegate refused the address itself and is not also told of a
            // failed load.
            impl->mainTask.reset();
            impl->loading = false;
            impl->generation++;
            task->cancel();
        }
    }

    void didReceiveResponse(net::URLSession& /*session*/, const std::shared_ptr<net::URLSessionTask>& task,
        const std::shared_ptr<const net::URLResponse>& /*response*/, ResponseHandler completion) override
    {
        // Tasks with their own completion handler may pass through here too; only the main
        // document's marks and buffer are touched. The status code is not looked at.
        auto impl = impl_.lock();
        if (impl && task == impl->mainTask) {
            // A fallback: start stamps these marks before it resumes the task, so they are
            // normally set by now.
            if (impl->timing->requestStart == 0)
                impl->timing->transportStarted();
            impl->timing->responseStart = WebViewLoadTiming::now();
            // The buffer is emptied so that it holds the body of this response alone, with no
            // bytes left from an earlier one.
            impl->mainData.clear();
        }
        completion(ResponseDisposition::Allow);
    }
    void didReceiveData(net::URLSession& /*session*/, const std::shared_ptr<net::URLSessionTask>& task,
        const Data& data) override
    {
        // The body may come in several pieces, which are joined here in order of arrival. The task
        // check keeps the late bytes of a cancelled navigation out of the new document.
        auto impl = impl_.lock();
        if (impl && task == impl->mainTask)
            impl->mainData.insert(impl->mainData.end(), data.begin(), data.end());
    }
    // Defined further down, because its body needs WebViewEngine to be complete.
    void didCompleteWithError(net::URLSession& session, const std::shared_ptr<net::URLSessionTask>& task,
        const net::URLError* error) override;

private:
    // Weak because Impl owns the session that this delegate is given to; a strong pointer back
    // could keep both alive after the view is gone.
    std::weak_ptr<WebView::Impl> impl_;
};

// The steps of a page load as static functions. It has no state of its own; what one step leaves
// for the next is kept in the view's Impl.
struct WebViewEngine {
    // Gives a request the view's agent text unless it already names one, as a page's own request
    // may. It works on a copy, so the request kept in history stays as it was given, and a reload
    // picks up an agent text changed in the meantime.
    static net::URLRequest prepared(const net::URLRequest& request)
    {
        net::URLRequest out = request;
        if (!out.valueForHTTPHeaderField("User-Agent"))
            out.setValueForHTTPHeaderField(WebView::currentUserAgent(), "User-Agent");
        return out;
    }

    // The common road of requests, links, reloads and moves through history. The request is taken
    // by value because callers may pass one that is stored in the state changed below.
    static void start(
        WebView& view, net::URLRequest request, WebViewDelegate::NavigationType type, bool addToHistory)
    {
        auto& impl = *view.impl_;
        // Asked before this function changes anything, so a refusal here leaves the current
        // document and its tasks running.
        if (auto delegate = view.callDelegate())
            if (!delegate->shouldStartLoadWithRequest(view, request, type))
                return;
        impl.cancelAll();
        // Raised after the old work is cancelled and before new work starts: callbacks of the old
        // document now mismatch, and those created from here on capture the new number.
        impl.generation++;
        impl.request = request;
        // False for back, forward and reload, which have already put the lists in the state they
        // need or do not change them at all.
        if (addToHistory) {
            impl.backList.push_back(request);
            impl.forwardList.clear();
        }
        // Set before webViewDidStartLoad, so that a delegate asking isLoading in that call gets
        // true.
        impl.loading = true;
        impl.beginTiming(type, request.url().scheme() == "https");
        if (auto delegate = view.callDelegate())
            delegate->webViewDidStartLoad(view);
        // The session is made once, on the first load. It gets a weak pointer to Impl through its
        // delegate.
        if (!impl.session) {
            auto config = net::URLSessionConfiguration::defaultSessionConfiguration();
            impl.session
                = net::URLSession::create(config, std::make_shared<WebViewSessionDelegate>(view.impl_));
        }
        // The document comes through the session's delegate, which marks its response's start and end.
        impl.mainData.clear();
        // Stored before the resume, since the delegate recognises the main document by comparing
        // against this field. No completion handler is given; the bytes collect in mainData
        // instead.
        impl.mainTask = impl.session->dataTask(prepared(request));
        impl.timing->fetchStart = WebViewLoadTiming::now();
        // Marked before the resume: the request may be on its way before resume returns.
        impl.timing->transportStarted();
        impl.mainTask->resume();
    }

    // Takes over when the main document's transfer ends, well or badly. Other tasks and replaced
    // main tasks fall out at the first check.
    static void mainTaskEnded(
        WebView::Impl& impl, const std::shared_ptr<net::URLSessionTask>& task, const net::URLError* error)
    {
        auto owner = impl.owner.lock();
        if (!owner || task != impl.mainTask)
            return;
        impl.mainTask.reset();
        impl.timing->responseEnd = WebViewLoadTiming::now();
        // A load that ended without a response has no start mark; it takes the end time, so that
        // the response appears to last zero milliseconds rather than to begin at 0.
        if (impl.timing->responseStart == 0)
            impl.timing->responseStart = impl.timing->responseEnd;
        if (error) {
            failed(*owner, *error);
            return;
        }
        auto response = task->response();
        // After redirects the response's address is the final one, and it becomes the base for
        // relative addresses. Without a response the requested address is used.
        net::URL url = response ? response->url() : impl.request.url();
        Data data = std::move(impl.mainData);
        // A moved-from container is valid but its content is unspecified, so it is cleared
        // explicitly.
        impl.mainData.clear();
        arrived(*owner, std::string(data.begin(), data.end()), url);
    }

    // Loading is turned off before the delegate is told, so it may start another load from this
    // call. The previous document and its context are left as they were.
    static void failed(WebView& view, const net::URLError& error)
    {
        view.impl_->loading = false;
        if (auto delegate = view.callDelegate())
            delegate->didFailLoadWithError(view, error);
    }

    // Turns markup into a running document. Both the fetched pages and loadHTMLString come through
    // here; the session must exist by now, since resources and scripts are fetched with it.
    static void arrived(WebView& view, const std::string& html, const net::URL& url)
    {
        auto& impl = *view.impl_;
        // The document and its address are set before makeContext, which copies the title, the
        // body text and the address into the new context.
        impl.document = WebViewParsedDocument::parse(html);
        impl.documentURL = url;
        impl.timing->domLoading = WebViewLoadTiming::now();
        makeContext(view);
        // These three belong to the document just parsed and must be reset before the first fetch
        // or script, as finishIfDone judges by them.
        impl.nextScript = 0;
        impl.scriptsDone = false;
        impl.pendingResources = 0;
        std::uint64_t generation = impl.generation;
        std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
        for (const auto& resource : impl.document.resources) {
            // Addresses that do not resolve and schemes other than http and https, such as data:,
            // are skipped. They are not counted either, so they do not hold up the load event.
            auto resolved = net::URL::parse(resource, url);
            if (!resolved || (resolved->scheme() != "http" && resolved->scheme() != "https"))
                continue;
            net::URLRequest request(*resolved);
            request.setValueForHTTPHeaderField(url.absoluteString(), "Referer");
            // Counted before the task is resumed. The count is unsigned, so a completion that came
            // before this step would wrap it around instead of reaching zero.
            impl.pendingResources++;
            auto task = impl.session->dataTask(prepared(request),
                [weakImpl, generation](
                    const Data&, const std::shared_ptr<const net::URLResponse>&, const net::URLError*) {
                    // The bytes are not used, and a failed fetch counts as finished just like a
                    // good one: a missing image does not keep the page from completing. While
                    // scripts are still to run, finishIfDone returns without doing anything.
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
        // Shown before the scripts run, so that text and links are there even while an external
        // script is being fetched. finishIfDone rebuilds the content again at the end.
        rebuildContent(view);
        runScripts(view);
    }

    // The reason phrase a browser shows as statusText.
    static std::string reasonPhrase(int status)
    {
        static const std::map<int, const char*> kPhrases = { { 200, "OK" }, { 201, "Created" },
            { 202, "Accepted" }, { 204, "No Content" }, { 206, "Partial Content" },
            { 301, "Moved Permanently" }, { 302, "Found" }, { 303, "See Other" }, { 304, "Not Modified" },
            { 307, "Temporary Redirect" }, { 308, "Permanent Redirect" }, { 400, "Bad Request" },
            { 401, "Unauthorized" }, { 403, "Forbidden" }, { 404, "Not Found" },
            { 405, "Method Not Allowed" }, { 408, "Request Timeout" }, { 409, "Conflict" },
            { 413, "Payload Too Large" }, { 429, "Too Many Requests" }, { 500, "Internal Server Error" },
            { 502, "Bad Gateway" }, { 503, "Service Unavailable" }, { 504, "Gateway Timeout" } };
        // The phrase comes from the table and not from the reply. A status that is not listed,
        // such as 418, gives an empty text.
        auto found = kPhrases.find(status);
        return found == kPhrases.end() ? std::string() : found->second;
    }

    // "scheme://host[:port]" of a page, "null" for one without a network origin (about:, file:, data:).
    static std::string pageOrigin(const net::URL& url)
    {
        if (url.scheme() != "http" && url.scheme() != "https")
            return "null";
        // The host is lowercased and the scheme's standard port left out, because the text is
        // compared as a whole with Access-Control-Allow-Origin. On https, host Shop with port 443
        // ends in "shop", and with port 8443 in "shop:8443".
        std::string origin = url.scheme() + "://" + webViewLower(url.host());
        int standardPort = url.scheme() == "https" ? 443 : 80;
        if (url.effectivePort() != standardPort)
            origin += ":" + std::to_string(url.effectivePort());
        return origin;
    }

    // Compares scheme, host and effective port, so a port written out as 443 on https equals one
    // left off. A page without a network origin is not even the same origin as itself, which puts
    // its requests under the cross-origin rules.
    static bool samePageOrigin(const net::URL& a, const net::URL& b)
    {
        return (a.scheme() == "http" || a.scheme() == "https") && a.scheme() == b.scheme()
            && webViewLower(a.host()) == webViewLower(b.host()) && a.effectivePort() == b.effectivePort();
    }

    // A cross-origin request goes out only as a simple one (no preflight is made): GET, HEAD or POST
    // with the headers and content types a form could send.
    static bool isSimpleRequest(const std::string& method, const net::HTTPHeaderFields& headers)
    {
        // The comparison is exact. The prelude has already put the usual method names in capitals,
        // so "get" from a script arrives as "GET".
        if (method != "GET" && method != "HEAD" && method != "POST")
            return false;
        for (const auto& [name, value] : headers) {
            std::string lower = webViewLower(name);
            if (lower == "accept" || lower == "accept-language" || lower == "content-language")
                continue;
            if (lower == "content-type") {
                // Parameters and trailing spaces do not count: "Text/Plain ; charset=UTF-8" is
                // reduced to "text/plain" and passes, while "application/json" falls through to
                // the refusal. Without a semicolon, find gives npos and substr takes the whole
                // value.
                std::string type = webViewLower(value.substr(0, value.find(';')));
                while (!type.empty() && type.back() == ' ')
                    type.pop_back();
                if (type == "application/x-www-form-urlencoded" || type == "multipart/form-data"
                    || type == "text/plain")
                    continue;
            }
            return false;
        }
        return true;
    }

    // The one way a result gets back to the page's XMLHttpRequest. A result for a document that
    // has been navigated away from is dropped here, so callers need not check first.
    static void finishPageRequest(
        std::weak_ptr<WebView::Impl> weakImpl, std::uint64_t generation, long long id, Value outcome)
    {
        auto impl = weakImpl.lock();
        if (!impl || impl->generation != generation || !impl->context)
            return;
        // Removed before the page is called, since its handlers may send further requests at once.
        // A refused request was not entered in the map, and erasing its number has no effect.
        impl->pageRequests.erase(id);
        // Errors thrown by the page's handlers are caught and reported inside the prelude; what is
        // logged below is a failure of the call itself.
        auto result = impl->context->call("__platformRequestDone", { Value(id), std::move(outcome) });
        if (!result.ok)
            PLATFORM_LOG_TEXT(LogFlag::Debug, "web page request: " + result.error);
    }

    // Whether a cross-origin reply lets the page read it: its Access-Control-Allow-Origin names the
    // page's origin (or "*" for a request without credentials), and one with credentials also says
    // Access-Control-Allow-Credentials: true.
    static bool replyAllowsOrigin(
        const net::HTTPURLResponse& reply, const std::string& origin, bool withCredentials)
    {
        auto allowed = reply.valueForHTTPHeaderField("Access-Control-Allow-Origin");
        if (!allowed)
            return false;
        // "*" is accepted only when no credentials were sent. With credentials the reply has to
        // name the origin exactly, and a missing Allow-Credentials header compares unequal to
        // "true".
        if (!withCredentials)
            return *allowed == "*" || *allowed == origin;
        return *allowed == origin
            && reply.valueForHTTPHeaderField("Access-Control-Allow-Credentials") == "true";
    }

    // The names of a request's header fields that a cross-origin request must have allowed first.
    static std::vector<std::string> unsafeHeaderNames(const net::HTTPHeaderFields& headers)
    {
        std::vector<std::string> names;
        for (const auto& field : headers) {
            // Each field is tested alone and with GET, a method that passes, so the answer depends
            // on the field by itself. Accept together with X-Token gives just "x-token"; a
            // Content-Type of application/json gives "content-type".
            net::HTTPHeaderFields one;
            one.set(field.first, field.second);
            if (!isSimpleRequest("GET", one))
                names.push_back(webViewLower(field.first));
        }
        return names;
    }

    // Whether a preflight's reply allows the method and the header fields.
    static bool preflightAllows(const net::HTTPURLResponse& reply, const std::string& method,
        const std::vector<std::string>& headerNames, const std::string& origin, bool withCredentials)
    {
        // The reply to the OPTIONS request must itself be a success and must allow the origin
        // before its lists are worth reading.
        if (reply.statusCode() < 200 || reply.statusCode() > 299
            || !replyAllowsOrigin(reply, origin, withCredentials))
            return false;
        // Splits a comma-separated header and trims spaces around the items: "GET, PUT" gives GET
        // and PUT. The comma added at the end flushes the last item, and a header that is absent
        // gives an empty list.
        auto listed = [](const std::optional<std::string>& text) {
            std::vector<std::string> items;
            std::string item;
            for (char c : text.value_or("") + ",") {
                if (c == ',') {
                    while (!item.empty() && item.back() == ' ')
                        item.pop_back();
                    if (!item.empty())
                        items.push_back(item);
                    item.clear();
                } else if (c != ' ' || !item.empty()) {
                    item.push_back(c);
                }
            }
            return items;
        };
        auto methods = listed(reply.valueForHTTPHeaderField("Access-Control-Allow-Methods"));
        // GET, HEAD and POST need not be listed. Other methods must be, in the same case, or be
        // covered by "*", which counts only for a request without credentials.
        bool methodAllowed = method == "GET" || method == "HEAD" || method == "POST"
            || std::find(methods.begin(), methods.end(), method) != methods.end()
            || (!withCredentials && std::find(methods.begin(), methods.end(), "*") != methods.end());
        if (!methodAllowed)
            return false;
        auto allowedHeaders = listed(reply.valueForHTTPHeaderField("Access-Control-Allow-Headers"));
        // Header names have no fixed case, and those in headerNames are lowercase already, so the
        // reply's list is lowered to match.
        for (auto& name : allowedHeaders)
            name = webViewLower(name);
        bool anyHeader = !withCredentials
            && std::find(allowedHeaders.begin(), allowedHeaders.end(), "*") != allowedHeaders.end();
        // One name that is not covered is enough to refuse the whole request.
        for (const auto& name : headerNames)
            if (!anyHeader
                && std::find(allowedHeaders.begin(), allowedHeaders.end(), name) == allowedHeaders.end())
                return false;
        return true;
    }

    // What the page's request saw, for __platformRequestDone.
    static Value pageRequestOutcome(const Data& data, const std::shared_ptr<const net::URLResponse>& response,
        const net::URLError* error, bool shared)
    {
        // Builds what the prelude's completion function reads: either a failure word alone, or the
        // status, address, headers and body.
        Value outcome = Value::dictionary();
        auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
        // A timeout is told apart because the page has a separate event for it. Other errors, and
        // a response that is not HTTP, are reported as "error".
        if (error || !http) {
            outcome.set(
                "failure", Value(error && error->code() == net::URLError::TimedOut ? "timeout" : "error"));
            return outcome;
        }
        // The page sees the same plain "error" as for a network failure, with no status or
        // headers, so it learns nothing about a reply it may not read. The actual cause goes to
        // the log.
        if (!shared) {
            PLATFORM_LOG_TEXT(LogFlag::Debug, "web page request: the reply is not shared with the page");
            outcome.set("failure", Value("error"));
            return outcome;
        }
        outcome.set("status", Value(static_cast<long long>(http->statusCode())));
        outcome.set("statusText", Value(reasonPhrase(http->statusCode())));
        outcome.set("url", Value(http->url().absoluteString()));
        // Each header is a two-item array of name and value, the shape getResponseHeader and
        // getAllResponseHeaders index into.
        Value fields = Value::array();
        for (const auto& [name, value] : http->allHeaderFields()) {
            Value field = Value::array();
            field.append(Value(name));
            field.append(Value(value));
            fields.append(std::move(field));
        }
        outcome.set("headers", std::move(fields));
        outcome.set("body", Value(std::string(data.begin(), data.end())));
        return outcome;
    }

    // An XMLHttpRequest of the page. Only http(s) addresses are loaded, never a plain-HTTP one from an
    // HTTPS page. A cross-origin request carries the page's Origin and no stored cookies unless it asks
    // for credentials; one that is not a simple request goes out only after a preflight (OPTIONS) allowed
    // its method and header fields; and its reply must allow the page's origin, as a browser's sharing
    // rules ask. Every end is told to the page asynchronously.
    static void sendPageRequest(WebView& view, long long id, const std::string& method,
        const std::string& href, const Value& headers, const Value& body, double timeoutMs,
        bool withCredentials)
    {
        auto& impl = *view.impl_;
        std::uint64_t generation = impl.generation;
        std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
        // The refusal is posted rather than reported at once. This function runs inside the page's
        // call to send, which fires loadstart after it returns; a direct call would deliver the
        // error event before that.
        auto refuse = [&](const std::string& why) {
            PLATFORM_LOG_TEXT(LogFlag::Debug, "web page request refused: " + why);
            Value outcome = Value::dictionary();
            outcome.set("failure", Value("error"));
            RunLoop::main().post([weakImpl, generation, id, outcome] {
                finishPageRequest(weakImpl, generation, id, outcome);
            });
        };
        // A relative address is resolved against the document's own, not against the address of a
        // navigation that may be under way.
        auto resolved = net::URL::parse(href, impl.documentURL);
        if (!resolved)
            return refuse("not an address: " + href);
        if (resolved->scheme() != "http" && resolved->scheme() != "https")
            return refuse("scheme " + resolved->scheme());
        if (impl.documentURL.scheme() == "https" && resolved->scheme() == "http")
            return refuse("plain HTTP from a secure page");
        net::URLRequest request(*resolved);
        request.setHTTPMethod(method);
        // The prelude passes the headers as pairs of name and value; an item of another shape is
        // skipped.
        if (headers.isArray())
            for (const auto& field : headers.arrayItems())
                if (field.isArray() && field.size() == 2)
                    request.setValueForHTTPHeaderField(field[1].description(), field[0].description());
        // GET and HEAD get null from the prelude and so carry no body. The content type filled in
        // for a text body is one that counts as simple, so by itself it does not cause a
        // preflight.
        if (body.isString()) {
            const std::string& text = body.string();
            request.setHTTPBody(Data(text.begin(), text.end()));
            if (!request.valueForHTTPHeaderField("Content-Type"))
                request.setValueForHTTPHeaderField("text/plain;charset=UTF-8", "Content-Type");
        }
        bool sameOrigin = samePageOrigin(impl.documentURL, *resolved);
        std::string origin = pageOrigin(impl.documentURL);
        // Both this and the next line must look at the headers before Origin and Referer are added
        // below. isSimpleRequest does not know those two names, so adding them earlier would make
        // a plain cross-origin GET ask for a preflight.
        bool needsPreflight = !sameOrigin && !isSimpleRequest(method, request.allHTTPHeaderFields());
        std::vector<std::string> unsafeHeaders = unsafeHeaderNames(request.allHTTPHeaderFields());
        if (!sameOrigin) {
            // Cross-origin requests name the page's origin and use stored cookies only if the page
            // asked for credentials. Same-origin ones keep the request's default cookie handling.
            request.setValueForHTTPHeaderField(origin, "Origin");
            request.setHTTPShouldHandleCookies(withCredentials);
        }
        // A page without a network address, such as about:blank, sends no Referer.
        if (impl.documentURL.scheme() == "http" || impl.documentURL.scheme() == "https")
            request.setValueForHTTPHeaderField(impl.documentURL.absoluteString(), "Referer");
        // The page gives milliseconds and the request takes seconds, so 2500 becomes 2.5. Zero
        // means the page set no limit, and the request's default stays.
        if (timeoutMs > 0)
            request.setTimeoutInterval(timeoutMs / 1000.0);

        net::URL pageURL = impl.documentURL;
        // Sends the real request, either straight away or from the preflight's completion. In the
        // second case time has passed, so the generation and the session are checked again.
        auto send = [weakImpl, generation, id, sameOrigin, origin, withCredentials, pageURL](
                        const net::URLRequest& actual) {
            auto impl = weakImpl.lock();
            if (!impl || impl->generation != generation || !impl->session)
                return;
            auto task = impl->session->dataTask(prepared(actual),
                [weakImpl, generation, id, sameOrigin, origin, withCredentials, pageURL](const Data& data,
                    const std::shared_ptr<const net::URLResponse>& response, const net::URLError* error) {
                    // Nothing is reported for a cancelled task: on abort the prelude has already
                    // fired the page's events, and otherwise the page is gone.
                    if (error && error->isCancelled())
                        return; // aborted by the page, or the page went away
                    auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
                    // A redirect may have left the page's origin: the last reply decides.
                    bool shared = http
                        && ((sameOrigin && samePageOrigin(pageURL, http->url()))
                            || replyAllowsOrigin(*http, origin, withCredentials));
                    finishPageRequest(
                        weakImpl, generation, id, pageRequestOutcome(data, response, error, shared));
                });
            // For a request that had a preflight this replaces the preflight's entry under the
            // same number, so abort stops whichever of the two is running.
            impl->pageRequests[id] = task;
            task->resume();
        };
        if (!needsPreflight) {
            send(request);
            return;
        }
        // The preflight only asks: it has no body and no cookies, and names the method and headers
        // the real request would use.
        net::URLRequest preflight(*resolved);
        preflight.setHTTPMethod("OPTIONS");
        preflight.setHTTPShouldHandleCookies(false);
        preflight.setValueForHTTPHeaderField(origin, "Origin");
        preflight.setValueForHTTPHeaderField(method, "Access-Control-Request-Method");
        if (!unsafeHeaders.empty()) {
            std::string names;
            // Joined with commas and no spaces, as in "content-type,x-token".
            for (const auto& name : unsafeHeaders)
                names += (names.empty() ? "" : ",") + name;
            preflight.setValueForHTTPHeaderField(names, "Access-Control-Request-Headers");
        }
        // The limit is given to the preflight and to the real request separately, so each of them
        // may take that long.
        if (timeoutMs > 0)
            preflight.setTimeoutInterval(timeoutMs / 1000.0);
        auto check = impl.session->dataTask(prepared(preflight),
            [weakImpl, generation, id, method, unsafeHeaders, origin, withCredentials, request, send](
                const Data&, const std::shared_ptr<const net::URLResponse>& response,
                const net::URLError* error) {
                if (error && error->isCancelled())
                    return;
                // A failed preflight, a reply that is not HTTP and one that does not allow the
                // request all end it here, and the real request is not sent.
                auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
                if (error || !http
                    || !preflightAllows(*http, method, unsafeHeaders, origin, withCredentials)) {
                    PLATFORM_LOG_TEXT(LogFlag::Debug, "web page request: the preflight did not allow it");
                    // The reply is not passed on, so the page sees "error", or "timeout" when the
                    // preflight ran out of time.
                    finishPageRequest(weakImpl, generation, id,
                        pageRequestOutcome(
                            {}, nullptr, error && !error->isCancelled() ? error : nullptr, false));
                    return;
                }
                // The request as it was prepared, with its body and headers, was captured by copy
                // and goes out now.
                send(request);
            });
        impl.pageRequests[id] = check;
        check->resume();
    }

    // Builds the script side of a new document. The order matters: native functions first, then
    // the prelude that wraps them, then the delegate and the user scripts; the page's own scripts
    // follow in runScripts.
    static void makeContext(WebView& view)
    {
        auto& impl = *view.impl_;
        impl.context = std::make_unique<script::ScriptContext>();
        auto& ctx = *impl.context;
        std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
        std::uint64_t generation = impl.generation;
        // Gives the view only while this document is current. The generation rises as soon as the
        // next navigation starts, so functions that ask here stop acting before the new document
        // has arrived.
        auto alive = [weakImpl, generation]() -> std::shared_ptr<WebView> {
            auto impl = weakImpl.lock();
            if (!impl || impl->generation != generation)
                return nullptr;
            return impl->owner.lock();
        };
        // Held directly rather than through alive, so that an outgoing page keeps reading its own
        // marks and not those of the navigation that replaces it.
        std::shared_ptr<const WebViewLoadTiming> timing = impl.timing;
        ctx.defineFunction("__platformNative.now",
            [](const std::vector<Value>&) { return Value(WebViewLoadTiming::now()); });
        ctx.defineFunction("__platformNative.timing", [timing](const std::vector<Value>& args) {
            return args.empty() || !args[0].isString() ? Value() : timing->mark(args[0].string());
        });
        ctx.defineFunction("__platformNative.requestSend", [alive](const std::vector<Value>& args) {
            auto view = alive();
            // The seven arguments are the ones the prelude's send passes, in that order. A call
            // with fewer is ignored.
            if (view && args.size() >= 7)
                sendPageRequest(*view, args[0].integerValue(), args[1].description(), args[2].description(),
                    args[3], args[4], args[5].doubleValue(), args[6].boolValue());
            return Value();
        });
        ctx.defineFunction("__platformNative.requestAbort", [alive](const std::vector<Value>& args) {
            auto view = alive();
            if (!view || args.empty())
                return Value();
            auto found = view->impl_->pageRequests.find(args[0].integerValue());
            if (found != view->impl_->pageRequests.end()) {
                // Taken out of the map before the cancel, with a local pointer keeping the task
                // alive, so that whatever the cancel sets off finds the request already gone.
                auto task = found->second;
                view->impl_->pageRequests.erase(found);
                task->cancel();
            }
            return Value();
        });
        ctx.defineFunction("__platformNative.userAgent",
            [](const std::vector<Value>&) { return Value(WebView::currentUserAgent()); });
        // The title, and below it the body text, are copied, so the functions do not depend on
        // impl.document, which the next page overwrites. The page can change its title later;
        // WebView::title reads the live one.
        std::string title = impl.document.title;
        ctx.defineFunction(
            "__platformNative.initialTitle", [title](const std::vector<Value>&) { return Value(title); });
        std::string body = impl.document.bodyText;
        ctx.defineFunction(
            "__platformNative.bodyText", [body](const std::vector<Value>&) { return Value(body); });
        net::URL url = impl.documentURL;
        // A document that has been replaced, or is being navigated away from, keeps no hold on the
        // cookies: its context may still run until the next document arrives.
        ctx.defineFunction("__platformNative.getCookie", [url, alive](const std::vector<Value>&) {
            if (!alive())
                return Value(std::string());
            std::string text;
            for (const auto& cookie : net::HTTPCookieStorage::shared().cookiesForURL(url)) {
                // Cookies marked HttpOnly are withheld from scripts. The rest are joined as "a=1;
                // b=2".
                if (cookie.isHTTPOnly())
                    continue;
                if (!text.empty())
                    text += "; ";
                text += cookie.name() + "=" + cookie.value();
            }
            return Value(text);
        });
        ctx.defineFunction("__platformNative.setCookie", [url, alive](const std::vector<Value>& args) {
            // The text is handled like one Set-Cookie header received from the document's address.
            if (alive() && !args.empty() && args[0].isString())
                net::HTTPCookieStorage::shared().setCookiesFromHeaders({ args[0].string() }, url);
            return Value();
        });
        // Answers the getters of the page's location object. On https, host h with port 8443, path
        // /a and query q=1 gives host "h:8443", pathname "/a" and search "?q=1". Parts that are
        // absent come back empty, apart from the path, which becomes "/".
        ctx.defineFunction("__platformNative.locationPart", [url](const std::vector<Value>& args) {
            std::string name = args.empty() ? "href" : args[0].string();
            // Present only if the address writes a port out, so a standard port that was left off
            // stays off in host and origin.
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
            // Reached for "href" and for names not handled above.
            return Value(url.absoluteString());
        });
        ctx.defineFunction("__platformNative.navigate", [alive](const std::vector<Value>& args) {
            if (args.empty())
                return Value();
            std::string href = args[0].description();
            bool replace = args.size() > 1 && args[1].boolValue();
            // Stays empty if this document is no longer current, and the posted step then does
            // nothing.
            std::weak_ptr<WebView> weakView;
            if (auto view = alive())
                weakView = view->sharedWebView();
            // Posted to the run loop, so the script that set the location runs to its end before
            // the navigation cancels its timers and requests.
            RunLoop::main().post([weakView, href, replace] {
                if (auto view = weakView.lock())
                    navigateFromScript(*view, href, replace);
            });
            return Value();
        });
        // Reload, and goBack after it, follow the pattern of navigate: the view is looked up now
        // and the work is done once the script has returned.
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
            // Milliseconds to seconds, with negative delays raised to zero: 250 gives 0.25 and -5
            // gives 0.
            double seconds = std::max(0.0, args[1].doubleValue() / 1000.0);
            bool repeats = args[2].boolValue();
            std::weak_ptr<WebView> weakView = view->sharedWebView();
            // No generation check is needed in the callback, because cancelAll stops the timers
            // whenever the document is left.
            TimerId timer = RunLoop::main().addTimer(seconds, repeats, [weakView, id, repeats] {
                auto view = weakView.lock();
                if (!view || !view->impl_->context)
                    return;
                // A one-shot timer is forgotten before its function runs. The function may set or
                // clear timers itself and should not find an entry whose run loop timer has
                // already fired.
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
            // A number that is unknown, or whose timer has already fired, is ignored.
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
        // The sender is this document as it was made; the message is delivered later, so it is dropped
        // if by then the document has been replaced or a navigation away from it has started (the view's
        // request then names the next document, not the one that spoke).
        WebView::ScriptMessageSender sender { impl.documentURL, true };
        ctx.defineFunction(
            "__platformNative.postMessage", [alive, generation, sender](const std::vector<Value>& args) {
                auto view = alive();
                if (!view || args.empty())
                    return Value();
                std::weak_ptr<WebView> weakView = view->sharedWebView();
                std::string message = args[0].description();
                // Delivered from the run loop, so the handler does not run in the middle of the
                // page's script and may navigate or change the view.
                RunLoop::main().post([weakView, message, generation, sender] {
                    auto view = weakView.lock();
                    if (!view || view->impl_->generation != generation) {
                        PLATFORM_LOG_TEXT(LogFlag::Warning, "script message of a replaced document dropped");
                        return;
                    }
                    // The handler is looked up at delivery and called through a copy, so it may
                    // install another handler while it runs without destroying itself.
                    if (auto handler = view->impl_->messageHandler)
                        handler(*view, message, sender);
                });
                return Value();
            });
        // The prelude takes __platformNative as its argument and deletes the global name at its
        // end. The native functions must therefore be defined before this line, and scripts
        // evaluated later reach them through the page objects only.
        auto prelude = ctx.evaluate(kWebViewPrelude, "prelude");
        if (!prelude.ok)
            PLATFORM_LOG_TEXT(LogFlag::Error, "web view prelude: " + prelude.error);
        // The app can add its own objects here, before a user script or a page script has run.
        if (auto delegate = view.callDelegate())
            delegate->didCreateScriptContext(view, ctx);
        for (const auto& script : impl.userScripts) {
            // A user script that fails is logged and the ones after it still run.
            auto result = ctx.evaluate(script, "user script");
            if (!result.ok)
                PLATFORM_LOG_TEXT(LogFlag::Debug, "web view user script: " + result.error);
        }
    }

    // Runs the page's scripts strictly in document order. At an external script it starts the
    // fetch and returns; the completion calls it again. With inline, external, inline it runs the
    // first, waits for the second, then runs the second and third in one go.
    static void runScripts(WebView& view)
    {
        auto& impl = *view.impl_;
        std::uint64_t generation = impl.generation;
        while (impl.nextScript < impl.document.scripts.size()) {
            auto& script = impl.document.scripts[impl.nextScript];
            if (!script.src.empty() && !script.loaded) {
                auto resolved = net::URL::parse(script.src, impl.documentURL);
                // A script whose address cannot be resolved is passed over, so it does not block
                // the ones behind it.
                if (!resolved) {
                    impl.nextScript++;
                    continue;
                }
                net::URLRequest request(*resolved);
                request.setValueForHTTPHeaderField(impl.documentURL.absoluteString(), "Referer");
                std::weak_ptr<WebView::Impl> weakImpl = view.impl_;
                // The completion finds its script by index rather than by reference, as the list
                // may have been replaced by then; the checks on generation and size come before it
                // is used.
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
                        // Marked even when the fetch failed. Otherwise the call below would find
                        // the script still missing and fetch it again without end.
                        script.loaded = true;
                        if (!error)
                            script.source.assign(data.begin(), data.end());
                        runScripts(*owner);
                    });
                impl.resourceTasks.push_back(task);
                task->resume();
                return;
            }
            // Copied, so that the text stays valid even if the document is changed while the
            // script runs.
            std::string source = script.source;
            // Together with the name below it lets an error point to the script's place: the
            // document's address for an inline script, its own address for an external one.
            int line = script.line;
            std::string sourceName = impl.documentURL.absoluteString();
            if (!script.src.empty())
                if (auto resolved = net::URL::parse(script.src, impl.documentURL))
                    sourceName = resolved->absoluteString();
            // Advanced before the script runs, so that if this function is entered again the same
            // script is not run twice.
            impl.nextScript++;
            // An error a page's script does not catch reaches the page's onerror and 'error' listeners.
            auto result = impl.context->evaluateUncaught(source, sourceName, line, "__platformReportError");
            if (!result.ok)
                PLATFORM_LOG_TEXT(LogFlag::Debug, "web page script: " + result.error);
            // The script caused a navigation or a stop. The remaining scripts belong to a document
            // that is no longer current.
            if (impl.generation != generation)
                return;
        }
        // Set before the events below, though the load event still cannot come early: finishIfDone
        // is called after they have been dispatched.
        impl.scriptsDone = true;
        // A local pointer, so that the marks below go to this document even if a handler starts a
        // navigation that installs a new set.
        auto timing = impl.timing;
        timing->domInteractive = WebViewLoadTiming::now();
        // The state changes before DOMContentLoaded is dispatched, so handlers of that event read
        // "interactive".
        impl.context->evaluate("document.readyState = 'interactive';");
        timing->domContentLoadedEventStart = WebViewLoadTiming::now();
        impl.context->evaluate("__platformDispatch('DOMContentLoaded');");
        timing->domContentLoadedEventEnd = WebViewLoadTiming::now();
        if (impl.generation != generation)
            return;
        finishIfDone(view);
    }

    // Called after the last script and after each resource; whichever comes last gets through.
    // Because loading is turned off at the end, later calls return here and the load event comes
    // once per document.
    static void finishIfDone(WebView& view)
    {
        auto& impl = *view.impl_;
        if (!impl.loading || !impl.scriptsDone || impl.pendingResources > 0)
            return;
        // By now the tasks in this list have ended, so they are let go.
        impl.resourceTasks.clear();
        std::uint64_t generation = impl.generation;
        auto timing = impl.timing;
        timing->domComplete = WebViewLoadTiming::now();
        // As with the step before, the state comes first: a load handler reads "complete".
        impl.context->evaluate("document.readyState = 'complete';");
        timing->loadEventStart = WebViewLoadTiming::now();
        impl.context->evaluate("__platformDispatch('load');");
        timing->loadEventEnd = WebViewLoadTiming::now();
        // A load handler moved on to another document. The view is then busy with that one, and
        // the delegate must not be told that it has finished.
        if (impl.generation != generation)
            return;
        impl.loading = false;
        view.setNeedsLayout();
        // Scripts may have changed document.title since the first build, and the title label is
        // made from its current value.
        rebuildContent(view);
        if (auto delegate = view.callDelegate())
            delegate->webViewDidFinishLoad(view);
    }

    static void navigateFromScript(WebView& view, const std::string& href, bool replace)
    {
        auto& impl = *view.impl_;
        auto resolved = net::URL::parse(href, impl.documentURL);
        if (!resolved)
            return;
        net::URLRequest request(*resolved);
        // The current entry is dropped and start adds the new one in its place: with A, B in the
        // list, replacing with C gives A, C, so going back leads to A.
        if (replace && !impl.backList.empty()) {
            impl.backList.pop_back();
        }
        start(view, request, WebViewDelegate::NavigationType::Other, true);
    }

    // Draws the document as a column of labels and link buttons. It is run twice per page, before
    // the scripts and after the load event, and starts from nothing each time.
    static void rebuildContent(WebView& view)
    {
        auto& impl = *view.impl_;
        for (auto& subview : impl.contentViews)
            subview->removeFromSuperview();
        impl.contentViews.clear();
        // The white surface is made once and reused for later documents; only the labels and
        // buttons on it are replaced.
        if (!impl.documentView) {
            impl.documentView = View::create(view.bounds());
            impl.documentView->setBackgroundColor(gfx::Color::whiteColor());
            impl.documentView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
            view.addSubview(impl.documentView);
        }
        impl.documentView->setFrame(view.bounds());
        View& host = *impl.documentView;
        double width = view.bounds().size.width;
        // The top edge of the next item; each item added below moves it down.
        double y = 8;
        // Lays out a text over as many lines as it needs. At a width of 320 the label is 296 wide;
        // a text 20 high placed at y 8 moves the next item to 34. The max keeps the width from
        // going negative in a view narrower than the margins.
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
        // Read from the script context, so a title set by a script is the one shown.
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
            // A link without text, such as one around an image, shows its address so that it can
            // still be tapped.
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
            // A button is 30 high, which leaves a gap of 4 to the next.
            y += 34;
            host.addSubview(button);
            impl.contentViews.push_back(button);
        }
    }
};

// Hands the end of a task to mainTaskEnded, which sorts out whether it was the main document's.
void WebViewSessionDelegate::didCompleteWithError(net::URLSession& /*session*/,
    const std::shared_ptr<net::URLSessionTask>& task, const net::URLError* error)
{
    if (auto impl = impl_.lock())
        WebViewEngine::mainTaskEnded(*impl, task, error);
}

WebView::WebView(const gfx::Rect& frame)
    : View(frame)
    , impl_(std::make_shared<Impl>())
{
    setBackgroundColor(gfx::Color::whiteColor());
    // The column of content can be taller than the view, and must not be drawn outside it.
    setClipsToBounds(true);
}

std::shared_ptr<WebView> WebView::create(const gfx::Rect& frame)
{
    std::shared_ptr<WebView> view(new WebView(frame));
    // The owner can be set only now that a shared pointer exists. Without it the load callbacks
    // would take the view for gone and drop their results.
    view->impl_->owner = view;
    return view;
}

// Stops timers and tasks before the view's state goes away. A callback already on its way finds
// the owner expired and returns.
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
// The last entry is the page being shown, so going back needs at least two.
bool WebView::canGoBack() const
{
    return impl_->backList.size() > 1;
}
bool WebView::canGoForward() const
{
    return !impl_->forwardList.empty();
}
// The pointer belongs to the view and is good until the next document's context replaces it; it is
// null before the first document. Callers should not keep it across a load.
script::ScriptContext* WebView::scriptContext() const
{
    return impl_->context.get();
}
void WebView::setMessageHandler(MessageHandler handler)
{
    impl_->messageHandler = std::move(handler);
}
// Takes effect with the next document; the context that already exists is not touched.
void WebView::addUserScript(std::string script)
{
    impl_->userScripts.push_back(std::move(script));
}
// This kind of view has no named message channels: both arguments are ignored and false tells the
// caller so.
bool WebView::setScriptMessageChannel(const std::string&, MessageHandler)
{
    return false;
}
// Ignored for this kind of view; addUserScript is the way to add scripts to it.
void WebView::setUserScriptGroup(const std::string&, std::vector<std::string>) { }
// The text as it was parsed from the markup; changes made by scripts do not appear in it. The
// reference is into the document, whose content the next load replaces.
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

// Loads markup the caller already has. It repeats the steps of start without a main task, and goes
// on synchronously: inline scripts run before this returns, and a page with nothing to fetch has
// also finished loading by then.
void WebView::loadHTMLString(const std::string& html, const std::optional<net::URL>& baseURL)
{
    // Without a base address the document is about:blank. It then has no network origin, and its
    // requests to other hosts follow the cross-origin rules.
    net::URL url = baseURL.value_or(net::URL::parse("about:blank").value_or(net::URL()));
    net::URLRequest request(url);
    // As in start, a refusal comes before anything has been changed.
    if (auto delegate = this->callDelegate())
        if (!delegate->shouldStartLoadWithRequest(*this, request, WebViewDelegate::NavigationType::Other))
            return;
    impl_->cancelAll();
    impl_->generation++;
    impl_->request = request;
    impl_->backList.push_back(request);
    impl_->forwardList.clear();
    impl_->loading = true;
    // Not marked as secure even for an https base address, as no connection is made for the
    // document.
    impl_->beginTiming(WebViewDelegate::NavigationType::Other, false);
    {
        // Nothing is fetched: the document is there at once.
        auto& timing = *impl_->timing;
        // The fetch is taken to begin and end along with the navigation, so that the marks a page
        // reads are filled in and in order.
        timing.fetchStart = timing.navigationStart;
        timing.transportStarted();
        timing.responseStart = timing.responseEnd = WebViewLoadTiming::now();
    }
    // Needed although the document itself is not fetched: arrived and the page's requests use the
    // session for what the markup refers to.
    if (!impl_->session)
        impl_->session = net::URLSession::create(net::URLSessionConfiguration::defaultSessionConfiguration(),
            std::make_shared<WebViewSessionDelegate>(impl_));
    if (auto delegate = this->callDelegate())
        delegate->webViewDidStartLoad(*this);
    WebViewEngine::arrived(*this, html, url);
}

void WebView::loadData(const Data& data, const std::string& mimeType,
    const std::optional<std::string>& textEncodingName, const std::optional<net::URL>& baseURL)
{
    // An encoding that is missing or not recognised is taken as UTF-8. Data that cannot be decoded
    // gives an empty page.
    auto encoding = textEncodingName ? TextEncoding::fromName(*textEncodingName) : std::nullopt;
    std::string text = TextEncoding::decode(data, encoding.value_or(TextEncoding::UTF8)).value_or("");
    // Only the type itself counts: "Text/HTML; charset=x" is reduced to "text/html".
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
    // loadHTMLString parses whatever it is given, so the three characters that could start a tag
    // or an entity are written as entities. In "a<b" the middle character comes out as text
    // instead of opening a tag.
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
    // The pre element marks the text as preformatted for the parser.
    loadHTMLString("<html><head></head><body><pre>" + escaped + "</pre></body></html>", baseURL);
}

// With A, B as the back list this moves B to the forward list and loads A, which is now the last
// entry and so the current one.
void WebView::goBack()
{
    if (impl_->backList.size() < 2)
        return;
    impl_->forwardList.push_back(impl_->backList.back());
    impl_->backList.pop_back();
    // Copied, because a delegate called during start may change the list that this entry lives in.
    net::URLRequest previous = impl_->backList.back();
    WebViewEngine::start(*this, previous, WebViewDelegate::NavigationType::BackForward, false);
}

// The mirror of goBack: the last forward entry moves to the end of the back list and is loaded as
// the current page. start is told not to add it a second time.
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
    // Nothing has been loaded yet, so there is no address to fetch.
    if (impl_->request.url().absoluteString().empty())
        return;
    net::URLRequest current = impl_->request;
    WebViewEngine::start(*this, current, WebViewDelegate::NavigationType::Reload, false);
}

// The raised generation makes callbacks that are already on their way drop their results. What is
// shown stays, and the delegate is not called.
void WebView::stopLoading()
{
    impl_->cancelAll();
    impl_->generation++;
    impl_->loading = false;
}

// Runs in the current document's context and returns the result as text. No document and a script
// error both give an empty text, which a caller cannot tell from a script that returned one; the
// error appears in the log.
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

// The completion is called before this function returns, not later. Its error argument is empty in
// each case, and a failed script shows as an empty result.
void WebView::evaluateJavaScript(std::string_view script, EvaluationCompletion completion)
{
    std::string result = stringByEvaluatingJavaScriptFromString(script);
    if (completion)
        completion(result, std::nullopt);
}

std::string WebView::title() const
{
    if (!impl_->context)
        return {};
    // Read from the page rather than the parsed markup, so it follows changes by scripts. A script
    // may store something other than a text there: null is shown as empty, other values by their
    // description.
    Value title = impl_->context->value("document.title");
    return title.isString() ? title.string() : title.isNull() ? std::string() : title.description();
}

void WebView::followLink(const std::string& href)
{
    // Such a link runs its code in the current page instead of navigating, and the delegate is not
    // asked. The 11 characters cut off are the prefix itself; the rest is percent-decoded, so
    // "%20" becomes a space.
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

// An agent text stored in the user defaults takes the place of the built-in one, if it is a
// non-empty string. It is read at each call, so a change reaches the next request, while a page
// keeps the navigator.userAgent it was made with.
std::string WebView::currentUserAgent()
{
    Value agent = UserDefaults::standard().objectForKey("UserAgent");
    if (agent.isString() && !agent.string().empty())
        return agent.string();
    return platformUserAgent();
}

// Applies to delegates set from now on; views that already have a delegate keep what they have.
void WebView::setDelegateInterceptor(DelegateInterceptor interceptor)
{
    std::lock_guard lock(webViewHookMutex());
    webViewDelegateInterceptor() = std::move(interceptor);
}

void WebView::setDelegate(std::weak_ptr<WebViewDelegate> delegate)
{
    // Copied out under the lock and called after it is released, so an interceptor may itself use
    // these functions without a deadlock.
    DelegateInterceptor interceptor;
    {
        std::lock_guard lock(webViewHookMutex());
        interceptor = webViewDelegateInterceptor();
    }
    delegate_ = delegate;
    // A proxy needs the web view as a shared object; one still being made gets none.
    delegateProxy_ = interceptor && !weak_from_this().expired() ? interceptor(*this, delegate) : nullptr;
}

// The proxy takes precedence when there is one. The returned pointer keeps the delegate alive
// during the call made through it, and it is null when none is set or the delegate has gone, so
// callers test it first.
std::shared_ptr<WebViewDelegate> WebView::callDelegate() const
{
    return delegateProxy_ ? delegateProxy_ : delegate_.lock();
}

// The title and the address, with a line break between them if both are there; the body text is
// not part of it.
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
