/*
 * Matches web-view requests against the table held by KVH5CacheDataHelper and feeds the answer to
 * the loading client. canInitWithRequest judges a request by its page key alone, so a taken
 * request may still have no package file; startLoading settles that and ends in loadLocalRes or
 * loadRemoteRes. The remote path runs a session of its own, whose delegate reports to the same
 * client. Because stopLoading can meet a load still being set up, stopped_ and the handing over of
 * task_ are guarded by lock_. load has to register the class first.
 */
#include "Src/H5StaticCache/KVURLProtocol.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Net/URLSessionDelegate.h"
#include "Platform/Net/URLSessionTask.h"
#include "Platform/Net/WebViewAgent.h"
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"

#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

std::string kvProtocolLower(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // plain char can give for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool kvProtocolUsableText(const Value& value)
{
    return value.isString() && !value.string().empty();
}

// The forwarding session's delegate: passes the answer through to the loader's client. A redirect is
// handed to the client, which asks the loading chain again for the new request; the session itself
// does not follow it, so the page never gets two answers.
class KVURLProtocolForwarder : public net::URLSessionDelegate {
public:
    explicit KVURLProtocolForwarder(std::weak_ptr<net::URLProtocol> loader)
        : loader_(std::move(loader))
    {
    }
    void willPerformHTTPRedirection(net::URLSession&, const std::shared_ptr<net::URLSessionTask>& task,
        const std::shared_ptr<const net::HTTPURLResponse>& response, const net::URLRequest& newRequest,
        RedirectHandler completion) override
    {
        // The loader may be gone by the time a call-back runs; each call-back locks the weak
        // pointer first and says nothing to the client when that fails.
        auto loader = loader_.lock();
        if (loader && response) {
            net::URLRequest copy = newRequest;
            net::URLProtocol::setProperty(KVURLProtocol::kHandledKey, Value(""), copy);
            // Silences the call-backs that still follow for this task, among them the completion
            // that the cancel below brings about.
            redirected_ = true;
            loader->client()->wasRedirected(*loader, copy, response);
        }
        // The handler is answered on every path, even without a loader; an empty request tells the
        // session not to follow the redirect.
        completion(std::nullopt);
        if (task)
            task->cancel();
    }
    void didReceiveResponse(net::URLSession&, const std::shared_ptr<net::URLSessionTask>&,
        const std::shared_ptr<const net::URLResponse>& response, ResponseHandler completion) override
    {
        if (auto loader = loader_.lock(); loader && !redirected_)
            loader->client()->didReceiveResponse(
                *loader, response, net::URLProtocolClient::CacheStoragePolicy::NotAllowed);
        completion(ResponseDisposition::Allow);
    }
    void didReceiveData(
        net::URLSession&, const std::shared_ptr<net::URLSessionTask>&, const Data& data) override
    {
        if (auto loader = loader_.lock(); loader && !redirected_)
            loader->client()->didLoadData(*loader, data);
    }
    void didCompleteWithError(
        net::URLSession&, const std::shared_ptr<net::URLSessionTask>&, const net::URLError* error) override
    {
        auto loader = loader_.lock();
        if (!loader || redirected_)
            return;
        if (error)
            loader->client()->didFailWithError(*loader, *error);
        else
            loader->client()->didFinishLoading(*loader);
    }

private:
    // Weak, because the loader owns the session and the session is given this delegate; a strong
    // pointer here could close a ring that keeps the loader alive.
    std::weak_ptr<net::URLProtocol> loader_;
    // Needs no lock: it is touched only in call-backs, and loadRemoteRes gives the session a
    // serial queue for them.
    bool redirected_ = false;
};

} // namespace

KVURLProtocol::KVURLProtocol(const net::URLRequest& request, std::shared_ptr<net::URLProtocolClient> client)
    : URLProtocol(request, std::move(client))
{
}

KVURLProtocol::~KVURLProtocol()
{
    // session_ is null when the answer came from a package file or the load never reached the
    // network.
    if (session_)
        session_->invalidateAndCancel();
}

void KVURLProtocol::load()
{
    static std::once_flag defined;
    // The class is defined a single time, while the registration below runs at each call, so load
    // can undo an earlier unregister.
    std::call_once(defined, [] { URLProtocol::defineClass<KVURLProtocol>(kClassName); });
    URLProtocol::registerClass(kClassName);
}

void KVURLProtocol::unregister()
{
    URLProtocol::unregisterClass(kClassName);
}

bool KVURLProtocol::isWebViewUserAgent(const std::string& agent)
{
    // rfind with position 0 tests only the start of the text. The next search begins at 7, the
    // length of "Mozilla".
    if (agent.rfind("Mozilla", 0) != 0)
        return false;
    if (agent.find("Mac OS X", 7) != std::string::npos)
        return true;
    // The web engine sends the agent registered for the web views, which names another system.
    return net::isRegisteredWebViewAgent(agent);
}

std::string KVURLProtocol::pathExtensionOf(const std::string& address)
{
    std::string text = address;
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    std::size_t slash = text.rfind('/');
    std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
    std::size_t dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return kvProtocolLower(last.substr(dot + 1));
}

std::string KVURLProtocol::pageKeyOf(const net::URLRequest& request)
{
    std::string address = request.url().absoluteString();
    std::string extension = pathExtensionOf(address);
    // The comparison is exact: "index.html?x=1" has the extension "html?x=1", so its key is the
    // "Referer". A request with neither gives an empty key, which canInitWithRequest turns down.
    if (extension == "html" || extension == "htm")
        return address;
    return request.valueForHTTPHeaderField("Referer").value_or("");
}

std::string KVURLProtocol::fileKeyOf(const std::string& absoluteAddress)
{
    std::string address = net::URL::percentEncode(absoluteAddress, net::URL::kURLAllowed);
    std::string extension = pathExtensionOf(address);
    if ((extension.find("jpg") != std::string::npos || extension.find("png") != std::string::npos)
        && extension.find("from=mobile") == std::string::npos)
        address += extension.find('?') != std::string::npos ? "&from=mobile" : "?from=mobile";
    return URLEncoding(address);
}

bool KVURLProtocol::isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string KVURLProtocol::mimeTypeForPath(const std::string& address)
{
    std::string extension = pathExtensionOf(address);
    // Only the beginning is compared, since the extension may drag a query along: "css?v=2" still
    // gives "text/css". Images have no case here and get the general type at the end.
    if (extension.size() >= 3 && extension.compare(0, 3, "htm") == 0)
        return "text/html";
    if (extension.size() >= 3 && extension.compare(0, 3, "css") == 0)
        return "text/css";
    if (extension.size() >= 2 && extension.compare(0, 2, "js") == 0)
        return "application/x-javascript";
    return "application/octet-stream";
}

bool KVURLProtocol::canInitWithRequest(const net::URLRequest& request)
{
    // loadRemoteRes sends its request with this marker. Taking such a request again would start
    // another loader for it, and so on without end.
    Value marker = propertyForKey(kHandledKey, request);
    if (marker.isString() && marker.string() == kHandledValue)
        return false;
    std::string scheme = kvProtocolLower(request.url().scheme());
    if (scheme != "http" && scheme != "https")
        return false;
    auto agent = request.valueForHTTPHeaderField("User-Agent");
    if (!agent || !isWebViewUserAgent(*agent))
        return false;
    std::string pageKey = pageKeyOf(request);
    if (pageKey.empty())
        return false;
    // The page key has to lead to a non-empty package id. Whether that package lists the wanted
    // file is left to startLoading.
    auto table = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    return table && kvProtocolUsableText((*table)[pageKey]);
}

void KVURLProtocol::startLoading()
{
    // The marker goes on a copy, so request() stays as it came for the lookups below.
    markedRequest_ = request();
    setProperty(kHandledKey, Value(kHandledValue), markedRequest_);
    auto table = KVH5CacheDataHelper::sharedInstance().sourceURLDic();
    std::string sourceId;
    if (table) {
        const Value& found = (*table)[pageKeyOf(request())];
        if (found.isString())
            sourceId = found.string();
    }
    std::string address = request().url().absoluteString();
    std::string escaped = net::URL::percentEncode(address, net::URL::kURLAllowed);
    std::string extension = pathExtensionOf(escaped);
    std::string fileKey = fileKeyOf(address);
    // The table holds two kinds of entry: a page key leads to a package id, and a package id leads
    // to the array of its file keys. This checks the second kind, and the id must be a plain name
    // before it is used at all.
    auto listed = [&](const std::string& id) {
        if (!table || !isPlainName(id))
            return false;
        const Value& names = (*table)[id];
        if (!names.isArray())
            return false;
        return std::any_of(names.arrayItems().begin(), names.arrayItems().end(),
            [&](const Value& name) { return name.isString() && name.string() == fileKey; });
    };
    // The file key is about to name a file inside a package, so one that could step out of the
    // folder goes to the network instead.
    if (!isPlainName(fileKey)) {
        loadRemoteRes();
        return;
    }
    // An empty sourceId also fails here, so a page whose entry is no longer found can still be
    // served from the common package.
    if (!listed(sourceId)) {
        if (listed(kCommonPackageId)) {
            sourceId = kCommonPackageId;
        } else {
            loadRemoteRes();
            return;
        }
    }
    // A file can be listed and yet not be readable; the network answers then too.
    auto data = KVH5CacheDataHelper::dataWithSourceId(sourceId, fileKey);
    if (!data) {
        loadRemoteRes();
        return;
    }
    net::URL url = request().url();
    std::string mime = mimeTypeForPath(address);
    bool image = extension.find("jpg") != std::string::npos || extension.find("png") != std::string::npos;
    // Other files are answered at once on the calling thread. Images go to a background queue, as
    // they may have to be decoded and encoded again.
    if (!image) {
        auto response = std::make_shared<net::URLResponse>(
            url, mime, static_cast<std::int64_t>(data->size()), std::nullopt);
        loadLocalRes(response, *data);
        return;
    }
    std::weak_ptr<URLProtocol> weakSelf = shared_from_this();
    Data bytes = std::move(*data);
    // The block holds the loader weakly, so a loader dropped in the meantime costs no conversion.
    // The lambda is mutable because bytes may be replaced by the JPEG.
    DispatchQueue::global().async([weakSelf, bytes, url, mime]() mutable {
        auto self = std::static_pointer_cast<KVURLProtocol>(weakSelf.lock());
        if (!self)
            return;
        if (gfx::Image::formatOfData(bytes) == gfx::ImageFormat::WebP) {
            // WebP becomes JPEG at full quality; data that does not decode goes as it is.
            if (auto decoded = gfx::Image::imageWithData(bytes)) {
                Data jpeg = decoded->jpegData(1.0);
                if (!jpeg.empty())
                    bytes = std::move(jpeg);
            }
        }
        // Built after the conversion, so that the stated length is that of the bytes actually
        // sent.
        auto response = std::make_shared<net::URLResponse>(
            url, mime, static_cast<std::int64_t>(bytes.size()), std::nullopt);
        self->loadLocalRes(response, bytes);
    });
}

void KVURLProtocol::loadLocalRes(std::shared_ptr<const net::URLResponse> response, const Data& data)
{
    {
        // The lock covers only the check. It is released before the client is called, since
        // std::mutex is not recursive and a client that calls stopLoading from a call-back would
        // lock it again.
        std::lock_guard lock(lock_);
        if (stopped_)
            return;
    }
    client()->didReceiveResponse(
        *this, std::move(response), net::URLProtocolClient::CacheStoragePolicy::NotAllowed);
    client()->didLoadData(*this, data);
    client()->didFinishLoading(*this);
}

void KVURLProtocol::loadRemoteRes()
{
    // Held until the task is running: stopLoading either comes first and is seen in stopped_, or
    // comes later and finds task_ to cancel.
    std::lock_guard lock(lock_);
    if (stopped_)
        return;
    // One queue for every loader's session call-backs: each call-back only hands bytes to a client.
    static const std::shared_ptr<DispatchQueue> queue = DispatchQueue::createSerial("KVURLProtocol");
    session_ = net::URLSession::create(net::URLSessionConfiguration::defaultSessionConfiguration(),
        std::make_shared<KVURLProtocolForwarder>(weak_from_this()), queue);
    task_ = session_->dataTask(markedRequest_);
    task_->resume();
}

void KVURLProtocol::stopLoading()
{
    std::shared_ptr<net::URLSessionTask> task;
    {
        std::lock_guard lock(lock_);
        stopped_ = true;
        // Taken out under the lock but cancelled outside it. The task is null when the load was
        // local or had not reached the network, and a second stop finds nothing left to cancel.
        task = std::move(task_);
    }
    if (task)
        task->cancel();
}
