/*
 * Stands between a web view and its delegate, injects the measuring scripts into pages and turns
 * what they report into records for qxPfWatchManager. Where the view offers script contexts, load
 * callbacks inject the scripts and install kvJsBridge as native functions; elsewhere
 * watchPagesElsewhere() registers user scripts and a message channel, and receiveReport() passes
 * the messages to the same handlers. The handlers check the arguments, strip tickets, split the
 * fields at '|' and queue a record if sampling lets it through. The time of the last load start is
 * kept in the proxy and stamped on every record.
 */
#include "VQX_IOS/qxPerformance/WebViewHookDelegate.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/KVWebPublicUtils.h"
#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Net/URLError.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/UI/WebView/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <iterator>
#include <string_view>
#include <typeinfo>

using platform::Value;

namespace {

// The integer at the start of a field: leading spaces skipped, reading stops at the first character
// that is not a digit, none read gives 0 ("12.5" is 12, "x" is 0).
std::int64_t webFieldInteger(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        // Stops before the next step could overflow: up to this bound, value * 10 + 9 still fits.
        // The remaining digits of a longer number are ignored, so it yields its leading digits.
        if (value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
}

// Empty fields are kept so that positions stay fixed: "a||b" gives three fields, "a|" gives two,
// and an empty text gives one empty field.
std::vector<std::string> webSplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        auto bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

// A text argument of at most `limit` bytes; a number counts as its decimal text. Anything else, or a
// text too long, is refused.
std::optional<std::string> webTextArgument(
    const std::vector<Value>& arguments, std::size_t index, std::size_t limit)
{
    // A missing argument and one of the wrong kind look the same to the handlers, which decide for
    // themselves whether they can do without it.
    if (index >= arguments.size())
        return std::nullopt;
    const Value& value = arguments[index];
    std::string text;
    if (value.isString())
        text = value.string();
    else if (value.isInteger())
        text = std::to_string(value.integerValue());
    else if (value.isDouble())
        text = std::to_string(static_cast<long long>(value.doubleValue()));
    else
        return std::nullopt;
    if (text.size() > limit)
        return std::nullopt;
    return text;
}

// A mark of a resource's timing: a decimal number of milliseconds; anything else, or a value that is
// not finite, is 0.
double webFieldNumber(const std::string& text)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", hence the finite test. Characters after a number are
    // ignored: "12.5ms" gives 12.5.
    if (end == text.c_str() || !std::isfinite(value))
        return 0;
    return value;
}

// A type name of the page's timing ("resource", "img"): letters, digits, '-' and '_', at most 32.
std::string webTypeField(const std::string& text)
{
    std::string kept;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            kept.push_back(c);
    // The cut comes after the filter, so the 32 count kept characters and not those dropped.
    return kept.substr(0, 32);
}

// A text of the page (an address, a stack, a message) without the values of its tickets: a sign-in
// ticket in a page's address must not travel to the collection host, nor into the log. Every
// "ticket=" (any case, "st_ticket=" too) keeps its name and loses its value, which ends at the next
// character that ends a query value, a field of the reports, or an address in a stack.
std::string webWithoutTickets(std::string text)
{
    static constexpr std::string_view kName = "ticket=";
    static constexpr std::string_view kEnds = "&#|:;,'\"<>()[]{}\\ \t\r\n";
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The bound keeps a whole name's length ahead of `at`, so the comparison cannot read past the
    // end, and a text shorter than the name is returned unchanged.
    for (std::size_t at = 0; at + kName.size() <= text.size();) {
        bool named = std::equal(kName.begin(), kName.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
            [&](char want, char have) { return want == lower(have); });
        if (!named) {
            ++at;
            continue;
        }
        std::size_t value = at + kName.size();
        std::size_t end = text.find_first_of(kEnds, value);
        // For example, "/p?st_ticket=AB&x=2" becomes "/p?st_ticket=&x=2". Since '|' ends a value,
        // the number of fields in a report stays the same and the handlers may strip first and
        // split afterwards. With no end character the rest of the text goes.
        text.erase(value, end == std::string::npos ? std::string::npos : end - value);
        at = value;
    }
    return text;
}

// A text argument as above, its tickets taken out.
std::optional<std::string> webTicketlessArgument(
    const std::vector<Value>& arguments, std::size_t index, std::size_t limit)
{
    auto text = webTextArgument(arguments, index, limit);
    if (text)
        *text = webWithoutTickets(std::move(*text));
    return text;
}

std::string webBase64(const std::string& text)
{
    return QXIOSSystemInfo::shareInstance().encodeBase64Data(text);
}

// Systems before 7 give no script context of the page: scripts go in as evaluated text, and no bridge
// can be set.
bool webBeforeScriptContexts()
{
    // Compared as a number, since as text "10.3" would sort before "7". atof stops at the second
    // dot, so "6.1.3" is read as 6.1; a text without a leading number gives 0 and counts as an old
    // system.
    return std::atof(platform::device::Device::current().systemVersion().c_str()) < 7.0;
}

std::string webDemangled(const char* name)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used.
    std::string result = status == 0 && readable ? readable : name;
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // `result`. Freeing null is allowed.
    std::free(readable);
    // Keeps the part after the last "::", so "app::PageDelegate" becomes "PageDelegate".
    auto colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

} // namespace

// Both references are weak, so the proxy extends the life of neither the view nor the app's
// delegate. The name is taken once, here; if there is no delegate at this point, webViewName_
// keeps its initial value.
WebViewHookDelegate::WebViewHookDelegate(
    std::weak_ptr<platform::ui::WebView> webView, std::weak_ptr<platform::ui::WebViewDelegate> realDelegate)
    : webView_(std::move(webView))
    , realDelegate_(std::move(realDelegate))
{
    if (auto delegate = realDelegate_.lock()) {
        // typeid applied to a reference gives the dynamic class of the app's delegate, not the
        // interface type.
        const auto& real = *delegate;
        webViewName_ = webDemangled(typeid(real).name());
    }
}

bool WebViewHookDelegate::shouldStartLoadWithRequest(
    platform::ui::WebView& webView, const platform::net::URLRequest& request, NavigationType type)
{
    // The stripped address is for the log only; the app's delegate gets the request unchanged.
    std::string url = webWithoutTickets(request.url().absoluteString());
    QxLog::log("shouldStartLoadWithRequest-----url = " + url);
    auto real = realDelegate();
    // With no app delegate, or one already destroyed, the load is allowed.
    if (!real) {
        QxLog::always("sdk should start load");
        return true;
    }
    bool answer = real->shouldStartLoadWithRequest(webView, request, type);
    QxLog::log("shouldStartload bool value = " + std::to_string(answer ? 1 : 0)
        + ", should start load url = " + url);
    return answer;
}

void WebViewHookDelegate::webViewDidStartLoad(platform::ui::WebView& webView)
{
    // The proxy does its own part first, so the page key and time are already renewed when the
    // app's delegate runs and possibly starts something itself.
    webViewDidStartLoad();
    if (auto real = realDelegate())
        real->webViewDidStartLoad(webView);
}

void WebViewHookDelegate::webViewDidFinishLoad(platform::ui::WebView& webView)
{
    webViewDidFinishLoad();
    if (auto real = realDelegate())
        real->webViewDidFinishLoad(webView);
}

void WebViewHookDelegate::didFailLoadWithError(
    platform::ui::WebView& webView, const platform::net::URLError& error)
{
    didFailLoadWithError(error.message());
    if (auto real = realDelegate())
        real->didFailLoadWithError(webView, error);
}

void WebViewHookDelegate::didCreateScriptContext(
    platform::ui::WebView& webView, platform::script::ScriptContext& context)
{
    documentContextCreated(context);
    if (auto real = realDelegate())
        real->didCreateScriptContext(webView, context);
}

// Drawn anew for each record, not once per page, so a page may have some of its records queued and
// others dropped. A percentage of 0 or less turns the queueing off.
bool WebViewHookDelegate::passesSampling()
{
    int percent = qxPfWatchManager::shareInstance().webViewPercent();
    if (percent <= 0)
        return false;
    return static_cast<int>(platform::SecureRandom::uniform(100)) <= percent;
}

// Builds the script text but does not run it. The typeof test lets a document keep the first key
// it was given, so imageload and kv_webview report under the same key even if pageKey_ has changed
// in between. A resource that is not found leaves just the key line.
std::string WebViewHookDelegate::evaluteJs(const std::string& name, const std::string& type) const
{
    std::string text;
    std::string path = platform::Bundle::main().pathForResource(name, type);
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return "if(typeof _kvWebviewKey == 'undefined') _kvWebviewKey = "
        + platform::script::ScriptContext::quoted(pageKey_) + ";" + text;
}

void WebViewHookDelegate::evaluate(
    platform::script::ScriptContext& context, const std::string& script, const char* logLine)
{
    // Script exceptions stay in the page; the context's handler only logs them (set before the first
    // evaluation, so that one is heard too).
    context.setExceptionHandler(
        [](const std::string& exception) { QxLog::log("exceptionValue = " + exception); });
    context.evaluate(script, "kv_webview");
    QxLog::log(logLine);
}

void WebViewHookDelegate::webViewDidStartLoad()
{
    QxLog::log("hook webViewDidStartLoad");
    // Kept until the next load starts and used as the watch time of every record the page reports
    // in the meantime.
    timeIntervalStr_ = KVWebPublicUtils::getTime();
    // A random key per load: only its MD5 travels and groups the page's records.
    pageKey_ = platform::SecureRandom::uuidString() + timeIntervalStr_;
    // These systems have no context callback to inject imageload from, so it goes in at the start
    // of the load.
    if (webBeforeScriptContexts()) {
        if (auto view = webView_.lock()) {
            view->evaluateJavaScript(evaluteJs("imageload", "js"), nullptr);
            QxLog::log("webView stringByEvaluatingJavaScriptFromString:js");
        }
    }
}

// Gives the new document its key and the imageload script. The first evaluation into a page
// happens here, well before webViewDidFinishLoad() adds kv_webview.
void WebViewHookDelegate::documentContextCreated(platform::script::ScriptContext& context)
{
    if (webBeforeScriptContexts())
        return;
    // A context can turn up before this proxy has seen a load start, for instance when the
    // delegate is assigned during a load. The call then supplies the key and the time; it injects
    // nothing, as the old systems have already returned above.
    if (pageKey_.empty())
        webViewDidStartLoad();
    evaluate(context, evaluteJs("imageload", "js"), "注入imageload JS");
}

void WebViewHookDelegate::webViewDidFinishLoad()
{
    QxLog::log("webviewDidFinishLoad-----");
    std::string script = evaluteJs("kv_webview", "js");
    // Compares the script with the bare key line: the literal with its empty quotes plus the
    // length of the key. A script no longer than that has no content from the resource. This is
    // only logged, and the key line is still evaluated.
    if (script.size() <= std::string("if(typeof _kvWebviewKey == 'undefined') _kvWebviewKey = '';").size()
            + pageKey_.size())
        QxLog::log("js为空 未找到JS文件");
    QxLog::log("js string length = " + std::to_string(script.size()));
    auto view = webView_.lock();
    // Old systems stop here, with the script evaluated but without a bridge.
    if (view && webBeforeScriptContexts()) {
        view->evaluateJavaScript(script, nullptr);
        QxLog::log("webView stringByEvaluatingJavaScriptFromString:js");
        QxLog::log("hook webViewDidFinishLoad");
        return;
    }
    // Null when the view is gone or has no script context to give; then nothing is injected.
    platform::script::ScriptContext* context = view ? view->scriptContext() : nullptr;
    if (context) {
        evaluate(*context, script, "注入kv_webview JS");
        installBridge(*context);
        QxLog::always("self.context[kvJsBridge]");
    }
    QxLog::log("hook webViewDidFinishLoad");
}

void WebViewHookDelegate::didFailLoadWithError(const std::string& description)
{
    QxLog::log("hook didFailLoadWithError = " + description);
}

// Defines the native functions that page scripts call. The same operation names appear in the page
// script of watchPagesElsewhere() and in the dispatch of receiveReport(), so an operation added or
// renamed here has to change in all three places.
void WebViewHookDelegate::installBridge(platform::script::ScriptContext& context)
{
    // The bridge holds the watcher weakly: a page's late timer finds nothing once the web view is gone.
    std::weak_ptr<WebViewHookDelegate> self = weak_from_this();
    // Turns a member function into a callback that locks the watcher for the length of the call.
    // If the watcher is gone, the page gets an empty Value instead of a call on a destroyed
    // object.
    auto bind = [self](Value (WebViewHookDelegate::*operation)(const std::vector<Value>&)) {
        return [self, operation](const std::vector<Value>& arguments) {
            auto watcher = self.lock();
            return watcher ? ((*watcher).*operation)(arguments) : Value();
        };
    };
    context.defineFunction("kvJsBridge.logDebug", bind(&WebViewHookDelegate::logDebug));
    context.defineFunction("kvJsBridge.onPushResData", bind(&WebViewHookDelegate::onPushResData));
    context.defineFunction("kvJsBridge.onPushPageData", bind(&WebViewHookDelegate::onPushPageData));
    context.defineFunction("kvJsBridge.onPushAjaxData", bind(&WebViewHookDelegate::onPushAjaxData));
    context.defineFunction("kvJsBridge.onCollectJsError", bind(&WebViewHookDelegate::onCollectJsError));
    context.defineFunction("kvJsBridge.onSaveResult", bind(&WebViewHookDelegate::onSaveResult));
}

Value WebViewHookDelegate::logDebug(const std::vector<Value>& arguments)
{
    if (auto message = webTicketlessArgument(arguments, 0, kMaxTextLength))
        QxLog::log("JS log = " + *message);
    return Value();
}

// Turns one report on a loaded resource into a record. The arguments are the page's key, its
// address and the field text. The key is not stripped of tickets because only its MD5 is stored.
Value WebViewHookDelegate::onPushResData(const std::vector<Value>& arguments)
{
    auto key = webTextArgument(arguments, 0, kMaxUrlLength);
    auto page = webTicketlessArgument(arguments, 1, kMaxUrlLength);
    auto data = webTicketlessArgument(arguments, 2, kMaxTextLength);
    if (!data)
        return Value();
    // Logged before the key and page are checked, so a report refused for lack of either still
    // shows in the log.
    QxLog::log("resData = " + *data);
    if (!key || !page)
        return Value();
    // entryType|initiatorType|the 13 marks|address (last, as an address may hold a '|').
    constexpr std::size_t kMarks = KVWebViewResTimingDTO::kTimingCount;
    auto fields = webSplitFields(*data);
    // With 13 marks at least 16 fields are needed: two types at 0 and 1, the marks at 2 to 14 and
    // the address from 15 on.
    if (fields.size() < 3 + kMarks)
        return Value();
    std::string name = fields[2 + kMarks];
    // Puts back the bars that the split removed: an address ending in "a|b" arrives as fields 15
    // and 16 and is joined again.
    for (std::size_t index = 3 + kMarks; index < fields.size(); ++index)
        name += "|" + fields[index];
    auto record = std::make_shared<KVWebViewResTimingDTO>();
    record->watchTime = timeIntervalStr_;
    record->pageUrl = webBase64(*page);
    record->webViewKey = Qx_Pf_Info::md5(*key);
    record->webViewId = webViewName();
    record->name = webBase64(name);
    record->entryType = webTypeField(fields[0]);
    // The type names are filtered because they are stored as plain text, whereas the addresses are
    // encoded in Base64.
    record->initiatorType = webTypeField(fields[1]);
    for (std::size_t index = 0; index < kMarks; ++index)
        record->timings[index] = webFieldNumber(fields[2 + index]);
    if (passesSampling())
        qxPfWatchManager::shareInstance().addWatchRecord(record);
    return Value();
}

// Sets up reporting for a view without script contexts; for other views it does nothing, as the
// load callbacks serve them. WebViewHook calls it once the proxy is owned by a shared pointer,
// which weak_from_this() requires.
void WebViewHookDelegate::watchPagesElsewhere()
{
    auto view = webView_.lock();
    if (!view || view->offersScriptContexts())
        return;
    std::weak_ptr<WebViewHookDelegate> self = weak_from_this();
    // The callback holds the proxy weakly, so a message that arrives after its end is dropped.
    bool open = view->setScriptMessageChannel(kChannelName,
        [self](platform::ui::WebView&, const std::string& message,
            const platform::ui::WebView::ScriptMessageSender& sender) {
            if (auto watcher = self.lock())
                watcher->receiveReport(message, sender);
        });
    // Without the channel the page could not deliver its reports, so no scripts are registered
    // either.
    if (!open)
        return;
    // Drawn once per proxy, so a repeated call keeps it. It is the first part of each document's
    // key.
    if (elsewhereKey_.empty())
        elsewhereKey_ = platform::SecureRandom::uuidString();
    // A missing file gives an empty text. For imageload the key line in front of it still goes in,
    // so the document has its key all the same.
    auto resource = [](const std::string& name) {
        std::string text;
        std::string path = platform::Bundle::main().pathForResource(name, "js");
        if (!path.empty()) {
            std::ifstream in(path, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return text;
    };
    // Every document its own key: the proxy's part and a random part the document draws.
    std::string keyLine = "if(typeof _kvWebviewKey == 'undefined') _kvWebviewKey = "
        + platform::script::ScriptContext::quoted(elsewhereKey_)
        + " + '-' + (function(){var a=new Uint32Array(4);"
          "try{window.crypto.getRandomValues(a);}catch(e){for(var i=0;i<4;i++)a[i]=Math.random()*4294967296;}"
          "return Array.prototype.map.call(a,function(n){return n.toString(16);}).join('');})();";
    // The bridge's page side: each call is one message of the operation's name and its arguments.
    std::string bridge = std::string(R"JS((function(){
  if (window.kvJsBridge) return;
  var post = window.platformChannels && window.platformChannels.)JS")
        + kChannelName + R"JS(;
  if (typeof post !== 'function') return;
  var bridge = {};
  ['logDebug','onPushResData','onPushPageData','onPushAjaxData','onCollectJsError','onSaveResult'].forEach(function(op) {
    bridge[op] = function() {
      try { post(JSON.stringify([op].concat(Array.prototype.slice.call(arguments)))); } catch (e) {}
    };
  });
  Object.defineProperty(window, 'kvJsBridge', { value: Object.freeze(bridge), writable: false, configurable: false });
})();)JS";
    // The list puts the key first, then the bridge, then kv_webview. The bridge script returns
    // early if kvJsBridge exists, since redefining a property that is neither writable nor
    // configurable would throw; for the same reason the page's scripts cannot replace it.
    view->setUserScriptGroup(
        kScriptGroup, { keyLine + resource("imageload"), bridge, resource("kv_webview") });
    QxLog::log("注入imageload JS");
}

// Undoes watchPagesElsewhere() with the same test, channel name and script group. It is static and
// takes the view because WebViewHook calls it right after the proxy has been replaced.
void WebViewHookDelegate::unwatchPagesElsewhere(platform::ui::WebView& webView)
{
    if (webView.offersScriptContexts())
        return;
    webView.setScriptMessageChannel(kChannelName, nullptr);
    webView.setUserScriptGroup(kScriptGroup, {});
}

// Entry point for messages from pages. A message is a JSON array of the operation's name and its
// arguments, such as ["onPushPageData", key, page, data]. One that is too long, not an array,
// empty or without a name in front is dropped without a reply.
void WebViewHookDelegate::receiveReport(
    const std::string& message, const platform::ui::WebView::ScriptMessageSender& sender)
{
    // The length is tested before parsing, so an oversized message costs no JSON work. Reports
    // from subframes are ignored.
    if (message.size() > kMaxMessageLength || !sender.mainFrame)
        return;
    const std::string& scheme = sender.documentURL.scheme();
    if (scheme != "http" && scheme != "https")
        return;
    auto parsed = Value::fromJSON(message);
    if (!parsed || !parsed->isArray() || parsed->arrayItems().empty() || !parsed->arrayItems()[0].isString())
        return;
    std::string operation = parsed->arrayItems()[0].string();
    // The name is removed, so positions match those of a direct bridge call: the key is at 0 in
    // both cases.
    std::vector<Value> arguments(parsed->arrayItems().begin() + 1, parsed->arrayItems().end());
    // The page's address is the one the web view reports for the sender, not a text it sent.
    auto setPage = [&](std::size_t index) {
        // Replaces an argument but does not add one, so a report sent without its page stays
        // incomplete and the handler refuses it. The page is at 1 for the push operations and at 5
        // for script errors.
        if (arguments.size() > index)
            arguments[index] = Value(sender.documentURL.absoluteString());
    };
    if (operation == "logDebug")
        logDebug(arguments);
    else if (operation == "onSaveResult")
        onSaveResult(arguments);
    else if (operation == "onPushResData")
        setPage(1), onPushResData(arguments);
    else if (operation == "onPushPageData")
        setPage(1), onPushPageData(arguments);
    else if (operation == "onPushAjaxData")
        setPage(1), onPushAjaxData(arguments);
    else if (operation == "onCollectJsError")
        setPage(5), onCollectJsError(arguments);
}

// Writes the value to the log and nothing else; no record is made and nothing is kept.
Value WebViewHookDelegate::onSaveResult(const std::vector<Value>& arguments)
{
    if (auto value = webTicketlessArgument(arguments, 0, kMaxTextLength))
        QxLog::log("webViewKey = " + *value);
    return Value();
}

Value WebViewHookDelegate::onPushPageData(const std::vector<Value>& arguments)
{
    auto key = webTextArgument(arguments, 0, kMaxUrlLength);
    auto page = webTicketlessArgument(arguments, 1, kMaxUrlLength);
    auto data = webTicketlessArgument(arguments, 2, kMaxTextLength);
    // Unlike onPushResData(), this refuses an incomplete report before logging anything.
    if (!key || !page || !data)
        return Value();
    QxLog::log("pageData = " + *data);
    auto fields = webSplitFields(*data);
    // Fields beyond the expected number are ignored.
    if (fields.size() < KVWebViewPageTimingDTO::kTimingCount)
        return Value(); // a timing of fewer fields is no timing
    auto record = std::make_shared<KVWebViewPageTimingDTO>();
    record->watchTime = timeIntervalStr_;
    record->pageUrl = webBase64(*page);
    record->webViewKey = Qx_Pf_Info::md5(*key);
    record->webViewId = webViewName();
    // Marks are stored as whole numbers here, so "12.5" becomes 12, while resource marks keep
    // their fraction.
    for (std::size_t index = 0; index < KVWebViewPageTimingDTO::kTimingCount; ++index)
        record->timings[index] = webFieldInteger(fields[index]);
    if (passesSampling())
        qxPfWatchManager::shareInstance().addWatchRecord(record);
    return Value();
}

Value WebViewHookDelegate::onPushAjaxData(const std::vector<Value>& arguments)
{
    auto key = webTextArgument(arguments, 0, kMaxUrlLength);
    auto page = webTicketlessArgument(arguments, 1, kMaxUrlLength);
    auto data = webTicketlessArgument(arguments, 2, kMaxTextLength);
    if (!key || !page || !data)
        return Value();
    QxLog::log("ajaxData = " + *data);
    auto fields = webSplitFields(*data);
    // Expected order: address, method, bytes sent, start, end, status, response size. For example,
    // "/a|POST|20|100|180|200|512" gives 20 bytes sent, times 100 and 180, status 200 and a
    // response size of 512.
    if (fields.size() < 7)
        return Value();
    auto record = std::make_shared<KVWebViewAjaxRequestDTO>();
    record->watchTime = timeIntervalStr_;
    record->pageUrl = webBase64(*page);
    record->webViewKey = Qx_Pf_Info::md5(*key);
    record->webViewId = webViewName();
    record->url = webBase64(fields[0]);
    record->method = fields[1];
    record->sendBytes = webFieldInteger(fields[2]);
    record->startTime = webFieldInteger(fields[3]);
    record->endTime = webFieldInteger(fields[4]);
    record->httpStatusCode = static_cast<std::int32_t>(webFieldInteger(fields[5]));
    record->responseDataSize = webFieldInteger(fields[6]);
    if (passesSampling())
        qxPfWatchManager::shareInstance().addWatchRecord(record);
    return Value();
}

// Turns a script error into a record. Message and stack may be missing, not a text or too long,
// and the record is still made without them; the key, file, line, column and page are required.
Value WebViewHookDelegate::onCollectJsError(const std::vector<Value>& arguments)
{
    auto key = webTextArgument(arguments, 0, kMaxUrlLength);
    auto file = webTicketlessArgument(arguments, 1, kMaxUrlLength);
    auto message = webTicketlessArgument(arguments, 2, kMaxTextLength);
    // Line and column may come as numbers or as texts: 42 and "42" both end up as 42. The limit of
    // 32 bytes refuses longer texts.
    auto line = webTextArgument(arguments, 3, 32);
    auto column = webTextArgument(arguments, 4, 32);
    auto page = webTicketlessArgument(arguments, 5, kMaxUrlLength);
    auto stack = webTicketlessArgument(arguments, 6, kMaxTextLength);
    if (!key || !file || !line || !column || !page)
        return Value();
    QxLog::log("jsErrorData = " + *file + " " + message.value_or("") + " " + *line + " " + *column + " "
        + *page + " " + stack.value_or(""));
    auto record = std::make_shared<KVWebViewJSErrorDTO>();
    record->watchTime = timeIntervalStr_;
    record->pageUrl = webBase64(*page);
    record->webViewKey = Qx_Pf_Info::md5(*key);
    record->webViewId = webViewName();
    record->url = webBase64(*file);
    record->lineNo = webFieldInteger(*line);
    record->colNo = webFieldInteger(*column);
    // Left unset when refused above, so the record keeps its default instead of a shortened
    // message.
    if (message)
        record->errorMsg = *message;
    if (stack)
        record->errorStack = *stack;
    if (passesSampling()) {
        QxLog::log("add JSErrorDto");
        qxPfWatchManager::shareInstance().addWatchRecord(record);
    }
    return Value();
}
