/*
 * Keeps one process-wide state behind the kit's static methods. A request goes from sendRequest
 * into the record and then to the callback that plays the platform's app, while the answer takes
 * its own way in through handleOpenURL, which parses the URL and calls the delegate before it
 * returns. Only the app key is guarded by the mutex; everything else in the state relies on being
 * used from one thread.
 */
#include "Kits/WeiboSDKKit/WeiboSDK.h"

#include <charconv>
#include <mutex>

namespace {

struct WeiboState {
    // Registration runs on a background queue at launch.
    std::mutex registration;
    std::string appKey;
    bool installed = true;
    std::vector<WBSendMessageToWeiboRequest> sent;
    std::function<void(const WBSendMessageToWeiboRequest&)> platformApp;
};

WeiboState& wbState()
{
    static WeiboState state;
    return state;
}

constexpr std::string_view kStatusKey = "statusCode=";

} // namespace

bool WeiboSDK::registerApp(const std::string& appKey)
{
    std::lock_guard lock(wbState().registration);
    wbState().appKey = appKey;
    // An empty key is stored like any other, but the call reports false for it.
    return !appKey.empty();
}

bool WeiboSDK::isWeiboAppInstalled()
{
    return wbState().installed;
}

bool WeiboSDK::sendRequest(const WBSendMessageToWeiboRequest& request)
{
    // A refused request leaves no trace: it is neither recorded nor passed on.
    if (!wbState().installed)
        return false;
    wbState().sent.push_back(request);
    // The callable is copied first, so a callback that calls setPlatformApp does not destroy the
    // function that is running.
    if (auto app = wbState().platformApp)
        app(request);
    return true;
}

bool WeiboSDK::handleOpenURL(const std::string& url, WeiboSDKDelegate& delegate)
{
    if (url.rfind("wb", 0) != 0)
        return false;
    // "statusCode" right after the query's start or an "&", a whole number up to the next "&".
    const std::string_view text(url);
    auto at = text.find('?');
    while (at != std::string_view::npos) {
        const auto start = at + 1;
        if (text.substr(start, kStatusKey.size()) == kStatusKey) {
            const auto value = text.substr(start + kStatusKey.size());
            const auto digits = value.substr(0, value.find('&'));
            int code = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
            // from_chars stops at the first character that is no digit, so the end check refuses
            // "0x", and the error check refuses a number too large for int. A bad value ends the
            // search; a later statusCode is not tried.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
                return false;
            delegate.didReceiveWeiboResponse(WBBaseResponse { code });
            return true;
        }
        at = text.find('&', start);
    }
    return false;
}

std::string WeiboSDK::registeredAppKey()
{
    std::lock_guard lock(wbState().registration);
    return wbState().appKey;
}

void WeiboSDK::setAppInstalled(bool installed)
{
    wbState().installed = installed;
}

const std::vector<WBSendMessageToWeiboRequest>& WeiboSDK::sentRequests()
{
    return wbState().sent;
}

void WeiboSDK::clearSentRequests()
{
    wbState().sent.clear();
}

void WeiboSDK::setPlatformApp(std::function<void(const WBSendMessageToWeiboRequest&)> app)
{
    wbState().platformApp = std::move(app);
}
