#include "VQX_IOS/qxPerformance/NQSessionProtocol.h"

#include "Platform/Net/WebViewAgent.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Net/URLSessionDelegate.h"
#include "Platform/Net/URLSessionTask.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>

namespace {

using namespace platform::net;

std::mutex gCaptureDrawMutex;
std::function<std::uint32_t()> gCaptureDraw;

std::uint32_t captureDraw()
{
    std::lock_guard lock(gCaptureDrawMutex);
    if (gCaptureDraw)
        return gCaptureDraw() % 100;
    std::uint32_t value = 0;
    auto bytes = platform::SecureRandom::bytes(sizeof value);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<unsigned char*>(&value));
    return value % 100;
}

// The extension of the whole URL text taken as a path, query and fragment included.
std::string capturePathExtension(const std::string& text)
{
    std::string last = text;
    while (!last.empty() && last.back() == '/')
        last.pop_back();
    auto slash = last.rfind('/');
    if (slash != std::string::npos)
        last = last.substr(slash + 1);
    auto dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

bool isRedactedHeader(const std::string& name)
{
    std::string lower = name;
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "set-cookie" || lower == "cookie" || lower == "authorization"
        || lower == "proxy-authorization";
}

// The header fields as one text, credentials and cookies redacted.
std::string headerText(const HTTPHeaderFields& fields)
{
    std::string text = "{";
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first)
            text += "; ";
        first = false;
        text += name + " = " + (isRedactedHeader(name) ? std::string("<redacted>") : value);
    }
    return text + "}";
}

double captureMilliseconds(double since)
{
    return (platform::Clock::current().now() - since) * 1000.0;
}

std::string captureDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

class NQSessionLoad;

// The inner session's delegate, which hands the events to the load while it runs.
class NQSessionLoadDelegate final : public URLSessionDelegate {
public:
    explicit NQSessionLoadDelegate(std::weak_ptr<NQSessionLoad> load)
        : load_(std::move(load))
    {
    }
    void didReceiveResponse(URLSession& session, const std::shared_ptr<URLSessionTask>& task,
        const std::shared_ptr<const URLResponse>& response, ResponseHandler completion) override;
    void didReceiveData(URLSession& session, const std::shared_ptr<URLSessionTask>& task,
        const platform::Data& data) override;
    void didCompleteWithError(
        URLSession& session, const std::shared_ptr<URLSessionTask>& task, const URLError* error) override;

private:
    std::weak_ptr<NQSessionLoad> load_;
};

// One captured load: the request again through an inner session, every event passed on unchanged,
// the timing and outcome filed as one record.
class NQSessionLoad final : public URLProtocol {
public:
    NQSessionLoad(const URLRequest& request, std::shared_ptr<URLProtocolClient> client)
        : URLProtocol(request, std::move(client))
    {
    }
    static bool canInitWithRequest(const URLRequest& request)
    {
        bool marked = URLProtocol::propertyForKey(NQSessionProtocol::kHandledKey, request).isString();
        return NQSessionProtocol::canInitWithRequestURL(request.url().absoluteString(),
            request.valueForHTTPHeaderField("User-Agent").value_or(""), marked);
    }

    void startLoading() override
    {
        QxLog::always("-----startLoading-----");
        URLRequest inner = request();
        URLProtocol::setProperty(
            NQSessionProtocol::kHandledKey, platform::Value(NQSessionProtocol::kHandledValue), inner);
        queue_ = platform::DispatchQueue::createSerial("NQSessionProtocol.load");
        record_ = std::make_shared<Qx_Pf_HttpInvokeInfo>();
        record_->setIsAccelerated("0");
        record_->setSimSignalStrength("0");
        received_ = 0;
        auto self = std::static_pointer_cast<NQSessionLoad>(shared_from_this());
        session_ = URLSession::create(URLSessionConfiguration::defaultSessionConfiguration(),
            std::make_shared<NQSessionLoadDelegate>(self), queue_);
        start_ = platform::Clock::current().now();
        task_ = session_->dataTask(inner);
        record_->setWatchTime(qxPfWatchManager::getTime());
        // A back-end GET carries its sealed business data in the query ("data", with identity checks
        // and card signing among them): such a record keeps the address only.
        const auto& query = inner.url().query();
        const bool sealed
            = query && (query->rfind("data=", 0) == 0 || query->find("&data=") != std::string::npos);
        record_->setUrl(
            sealed ? inner.url().withQuery(std::nullopt).absoluteString() : inner.url().absoluteString());
        task_->resume();
    }

    void stopLoading() override
    {
        if (task_)
            task_->cancel();
        if (session_)
            session_->finishTasksAndInvalidate();
        stopped_ = true;
    }

    void response(URLSession& session, const std::shared_ptr<const URLResponse>& response,
        URLSessionDelegate::ResponseHandler completion)
    {
        if (&session != session_.get() || stopped_)
            return;
        record_->setFirstPackageTime(captureDecimal(captureMilliseconds(start_)));
        if (auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response)) {
            record_->setResponseCode(std::to_string(http->statusCode()));
            responseHeader_ = headerText(http->allHeaderFields());
        }
        client()->didReceiveResponse(*this, response, URLProtocolClient::CacheStoragePolicy::NotAllowed);
        completion(URLSessionDelegate::ResponseDisposition::Allow);
    }

    void data(URLSession& session, const platform::Data& data)
    {
        if (&session != session_.get() || stopped_)
            return;
        received_ += data.size();
        const std::string& code = record_->responseCode();
        if (!code.empty() && std::atoi(code.c_str()) > 500) {
            record_->setErrorInformation(
                QXIOSSystemInfo::shareInstance().encodeBase64Data(platform::stringFromData(data)));
            QxLog::log("2 self.curHttpInvokeInfo.errorInformation = " + record_->errorInformation());
        }
        client()->didLoadData(*this, data);
    }

    void complete(URLSession& session, const URLError* error)
    {
        if (&session != session_.get() || stopped_)
            return;
        double total = captureMilliseconds(start_);
        record_->setResponseTime(captureDecimal(total));
        record_->setResponseDataLength(std::to_string(received_));
        const std::string& code = record_->responseCode();
        if (code.empty() || (code[0] != '2' && code[0] != '3'))
            record_->setResponseHeader(responseHeader_);
        if (error) {
            // A transport failure is recorded too, with its class, name and description.
            record_->setErrorCode(NQSessionProtocol::errorClass(error->code()));
            record_->setErrorName("错误码:" + std::to_string(error->code())
                + ",错误名称:" + NQSessionProtocol::errorName(error->code()));
            record_->setErrorInformation(error->message().empty()
                    ? std::string()
                    : QXIOSSystemInfo::shareInstance().encodeBase64Data(error->message()));
            qxPfWatchManager::shareInstance().addWatchRecord(record_);
            client()->didFailWithError(*this, *error);
        } else {
            qxPfWatchManager::shareInstance().addWatchRecord(record_);
            client()->didFinishLoading(*this);
        }
        session_->finishTasksAndInvalidate();
    }

private:
    std::shared_ptr<platform::DispatchQueue> queue_;
    std::shared_ptr<URLSession> session_;
    std::shared_ptr<URLSessionTask> task_;
    std::shared_ptr<Qx_Pf_HttpInvokeInfo> record_;
    std::string responseHeader_;
    std::uint64_t received_ = 0;
    double start_ = 0;
    bool stopped_ = false;
};

void NQSessionLoadDelegate::didReceiveResponse(URLSession& session, const std::shared_ptr<URLSessionTask>&,
    const std::shared_ptr<const URLResponse>& response, ResponseHandler completion)
{
    if (auto load = load_.lock())
        load->response(session, response, std::move(completion));
    else
        completion(ResponseDisposition::Cancel);
}

void NQSessionLoadDelegate::didReceiveData(
    URLSession& session, const std::shared_ptr<URLSessionTask>&, const platform::Data& data)
{
    if (auto load = load_.lock())
        load->data(session, data);
}

void NQSessionLoadDelegate::didCompleteWithError(
    URLSession& session, const std::shared_ptr<URLSessionTask>&, const URLError* error)
{
    if (auto load = load_.lock())
        load->complete(session, error);
}

const std::map<long, const char*>& captureErrorNames()
{
    static const std::map<long, const char*> names {
        { -1, "NSURLErrorUnknown" },
        { -995, "NSURLErrorBackgroundSessionRequiresSharedContainer" },
        { -996, "NSURLErrorBackgroundSessionInUseByAnotherProcess" },
        { -997, "NSURLErrorBackgroundSessionWasDisconnected" },
        { -999, "NSURLErrorCancelled" },
        { -1000, "NSURLErrorBadURL" },
        { -1001, "NSURLErrorTimedOut" },
        { -1002, "NSURLErrorUnsupportedURL" },
        { -1003, "NSURLErrorCannotFindHost" },
        { -1004, "NSURLErrorCannotConnectToHost" },
        { -1005, "NSURLErrorNetworkConnectionLost" },
        { -1006, "NSURLErrorDNSLookupFailed" },
        { -1007, "NSURLErrorHTTPTooManyRedirects" },
        { -1008, "NSURLErrorResourceUnavailable" },
        { -1009, "NSURLErrorNotConnectedToInternet" },
        { -1010, "NSURLErrorRedirectToNonExistentLocation" },
        { -1011, "NSURLErrorBadServerResponse" },
        { -1012, "NSURLErrorUserCancelledAuthentication" },
        { -1013, "NSURLErrorUserAuthenticationRequired" },
        { -1014, "NSURLErrorZeroByteResource" },
        { -1015, "NSURLErrorCannotDecodeRawData" },
        { -1016, "NSURLErrorCannotDecodeContentData" },
        { -1017, "NSURLErrorCannotParseResponse" },
        { -1018, "NSURLErrorInternationalRoamingOff" },
        { -1019, "NSURLErrorCallIsActive" },
        { -1020, "NSURLErrorDataNotAllowed" },
        { -1021, "NSURLErrorRequestBodyStreamExhausted" },
        { -1100, "NSURLErrorFileDoesNotExist" },
        { -1101, "NSURLErrorFileIsDirectory" },
        { -1102, "NSURLErrorNoPermissionsToReadFile" },
        { -1103, "NSURLErrorDataLengthExceedsMaximum" },
        { -1200, "NSURLErrorSecureConnectionFailed" },
        { -1201, "NSURLErrorServerCertificateHasBadDate" },
        { -1202, "NSURLErrorServerCertificateUntrusted" },
        { -1203, "NSURLErrorServerCertificateHasUnknownRoot" },
        { -1204, "NSURLErrorServerCertificateNotYetValid" },
        { -1205, "NSURLErrorClientCertificateRejected" },
        { -1206, "NSURLErrorClientCertificateRequired" },
        { -2000, "NSURLErrorCannotLoadFromNetwork" },
        { -3000, "NSURLErrorCannotCreateFile" },
        { -3001, "NSURLErrorCannotOpenFile" },
        { -3002, "NSURLErrorCannotCloseFile" },
        { -3003, "NSURLErrorCannotWriteToFile" },
        { -3004, "NSURLErrorCannotRemoveFile" },
        { -3005, "NSURLErrorCannotMoveFile" },
        { -3006, "NSURLErrorDownloadDecodingFailedMidStream" },
        { -3007, "NSURLErrorDownloadDecodingFailedToComplete" },
    };
    return names;
}

} // namespace

void NQSessionProtocol::setDraw(std::function<std::uint32_t()> draw)
{
    std::lock_guard lock(gCaptureDrawMutex);
    gCaptureDraw = std::move(draw);
}

void NQSessionProtocol::defineClass()
{
    static std::once_flag defined;
    std::call_once(defined, [] { URLProtocol::defineClass<NQSessionLoad>(kClassName); });
}

std::vector<std::string> NQSessionProtocol::ownEndpoints()
{
    auto& settings = VQXIOSSettings::shared();
    std::vector<std::string> urls;
    static const char* const kPerformancePaths[] = { "/perfSDK.gif", "/crashSDK.gif", "/customSDK.gif",
        "/httpSampling.gif", "/dnsSDK.gif", "/dnsHijacking.gif", "/phoneSDK.gif", "/msaSDK.gif",
        "/baseInfoSDK.gif", "/webviewSDK.gif", "/jsErrorSDK.gif" };
    static const char* const kAnalyticsPaths[] = { "/qx/phoneSDK.gif", "/qx/phoneSDK2.gif",
        "/qx/phoneSDK3.gif", "/qx/phoneSDK4.gif", "/qx/phoneSDKConfig.gif" };
    for (const std::string& host : { settings.performanceHost(), settings.performancePreHost() }) {
        for (const char* path : kPerformancePaths)
            urls.push_back(VQXIOSSettings::baseURL(host) + path);
    }
    for (const std::string& host : { settings.analyticsHost(), settings.analyticsTestHost() }) {
        for (const char* path : kAnalyticsPaths)
            urls.push_back(VQXIOSSettings::baseURL(host) + path);
    }
    auto dnsHosts = settings.dnsCheckTestHosts();
    dnsHosts.insert(dnsHosts.begin(), settings.dnsCheckHost());
    for (const std::string& host : dnsHosts)
        urls.push_back(VQXIOSSettings::baseURL(host) + "/maa/dns/batchCheckDns.do");
    urls.push_back(VQXIOSSettings::baseURL(settings.ipLookupHost()) + "/iplookup/iplookup.php?format=json");
    urls.push_back(VQXIOSSettings::baseURL(settings.placeSearchHost()) + "/PlaceSearchServlet");
    return urls;
}

bool NQSessionProtocol::isUrlFilter(const std::string& absoluteURL)
{
    auto own = ownEndpoints();
    if (std::find(own.begin(), own.end(), absoluteURL) != own.end())
        return true;
    auto& manager = qxPfWatchManager::shareInstance();
    QxLog::log(
        "[qxPfWatchManager shareInstance].isHttpSampling = " + std::to_string(manager.isHttpSampling()));
    // Nothing is captured before the sampling configuration allowed it.
    if (!manager.isHttpSampling())
        return true;
    static const char* const kStatic[] = { "jpg", "gif", "swf", "bmp", "png", "js", "css", "webp" };
    std::string extension = capturePathExtension(absoluteURL);
    bool resource = std::find(std::begin(kStatic), std::end(kStatic), extension) != std::end(kStatic);
    int share = resource ? manager.ResourceSamplePercent() : manager.NoResourceSamplePercent();
    if (share <= 0)
        return true;
    if (share >= 100)
        return false;
    return static_cast<std::uint32_t>(share) < captureDraw();
}

bool NQSessionProtocol::canInitWithRequestURL(
    const std::string& absoluteURL, const std::string& userAgent, bool marked)
{
    if (marked)
        return false;
    std::string scheme = absoluteURL.substr(0, std::min(absoluteURL.find(':'), absoluteURL.size()));
    std::transform(
        scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (isUrlFilter(absoluteURL))
        return false;
    // A web view's request is recorded by the page watcher, not here; the web engine's carries the
    // agent registered for the web views instead of the phone's.
    if (!userAgent.empty()
        && (platform::Regex::matches(userAgent, "^Mozilla.*Mac OS X.*$")
            || platform::net::isRegisteredWebViewAgent(userAgent))) {
        QxLog::always("来自webview的请求拦截");
        return false;
    }
    return scheme == "http" || scheme == "https";
}

std::string NQSessionProtocol::redactedHeaderText(const platform::net::HTTPHeaderFields& fields)
{
    return headerText(fields);
}

std::string NQSessionProtocol::errorName(long code)
{
    auto found = captureErrorNames().find(code);
    return found == captureErrorNames().end() ? std::string() : found->second;
}

std::string NQSessionProtocol::errorClass(long code)
{
    switch (code) {
    case -1004:
        return "199";
    case -1003:
        return "101";
    case -1001:
        return "102";
    default:
        return "100";
    }
}
