/*
 * Keeps the messaging kit's state in one process-wide object: the registered id, two availability
 * switches, the sent requests and an optional handler standing for the receiving app. Sending
 * passes the availability check, records the request and then calls the handler, all on the
 * calling thread. The way back is handleOpenURL, which reads a result code from a URL and hands it
 * to the delegate.
 */
#include "Kits/WXApiKit/WXApi.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

struct WXApiState {
    // Registration runs on a background queue at launch.
    std::mutex registration;
    std::string appId;
    bool installed = true;
    bool supportsApi = true;
    std::vector<SendMessageToWXReq> sent;
    std::function<void(const SendMessageToWXReq&)> platformApp;
};

WXApiState& wxState()
{
    static WXApiState state;
    return state;
}

} // namespace

bool WXApi::registerApp(const std::string& appId)
{
    std::lock_guard lock(wxState().registration);
    // An empty id is stored as well and replaces an earlier one, although the call then returns
    // false.
    wxState().appId = appId;
    return !appId.empty();
}

bool WXApi::isWXAppInstalled()
{
    return wxState().installed;
}

bool WXApi::isWXAppSupportApi()
{
    return wxState().installed && wxState().supportsApi;
}

bool WXApi::sendReq(const SendMessageToWXReq& request)
{
    if (!isWXAppSupportApi())
        return false;
    wxState().sent.push_back(request);
    // Recorded before the handler runs, so the handler already finds the request in the list.
    // Calling a copy lets the handler replace itself through setPlatformApp while it is running.
    if (auto app = wxState().platformApp)
        app(request);
    return true;
}

bool WXApi::handleOpenURL(const std::string& url, WXApiDelegate& delegate)
{
    if (url.rfind("wx", 0) != 0)
        return false;
    // The response code is the query's "errCode", a whole number and nothing else.
    const auto query = url.find('?');
    if (query == std::string::npos)
        return false;
    for (std::size_t at = query + 1; at < url.size();) {
        const auto end = std::min(url.find('&', at), url.size());
        const std::string item = url.substr(at, end - at);
        at = end + 1;
        // The prefix "errCode=" is 8 characters long, so a size of 8 means no value; such an item
        // is skipped and a later one can still count.
        if (item.rfind("errCode=", 0) != 0 || item.size() == 8)
            continue;
        char* stop = nullptr;
        const long code = std::strtol(item.c_str() + 8, &stop, 10);
        // A value with trailing text, such as "-2x", or one outside int ends the search at once,
        // without calling the delegate.
        if (*stop != '\0' || code < INT_MIN || code > INT_MAX)
            return false;
        delegate.onResp(WXBaseResp { static_cast<int>(code) });
        return true;
    }
    return false;
}

std::string WXApi::registeredAppId()
{
    // Takes the same lock as registerApp and returns a copy, so a registration on another thread
    // cannot change the string the caller holds.
    std::lock_guard lock(wxState().registration);
    return wxState().appId;
}

void WXApi::setAppInstalled(bool installed)
{
    wxState().installed = installed;
}

void WXApi::setSupportsApi(bool supports)
{
    wxState().supportsApi = supports;
}

const std::vector<SendMessageToWXReq>& WXApi::sentRequests()
{
    return wxState().sent;
}

void WXApi::clearSentRequests()
{
    wxState().sent.clear();
}

void WXApi::setPlatformApp(std::function<void(const SendMessageToWXReq&)> app)
{
    wxState().platformApp = std::move(app);
}
