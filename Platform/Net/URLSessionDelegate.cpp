#include "Platform/Net/URLSessionDelegate.h"

#include "Platform/Net/URLRequest.h"

namespace platform::net {

void URLSessionDelegate::didBecomeInvalidWithError(URLSession&, const URLError*) { }

void URLSessionDelegate::didStartTask(URLSession&, const std::shared_ptr<URLSessionTask>&) { }

void URLSessionDelegate::willPerformHTTPRedirection(URLSession&, const std::shared_ptr<URLSessionTask>&,
    const std::shared_ptr<const HTTPURLResponse>&, const URLRequest& newRequest, RedirectHandler completion)
{
    completion(newRequest);
}

void URLSessionDelegate::didSendBodyData(
    URLSession&, const std::shared_ptr<URLSessionTask>&, std::int64_t, std::int64_t, std::int64_t)
{
}

void URLSessionDelegate::didCompleteWithError(
    URLSession&, const std::shared_ptr<URLSessionTask>&, const URLError*)
{
}

void URLSessionDelegate::didReceiveResponse(URLSession&, const std::shared_ptr<URLSessionTask>&,
    const std::shared_ptr<const URLResponse>&, ResponseHandler completion)
{
    completion(ResponseDisposition::Allow);
}

void URLSessionDelegate::didReceiveData(URLSession&, const std::shared_ptr<URLSessionTask>&, const Data&) { }

void URLSessionDelegate::didFinishDownloadingToURL(
    URLSession&, const std::shared_ptr<URLSessionTask>&, const std::string&)
{
}

void URLSessionDelegate::didWriteData(
    URLSession&, const std::shared_ptr<URLSessionTask>&, std::int64_t, std::int64_t, std::int64_t)
{
}

} // namespace platform::net
