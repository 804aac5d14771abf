#include "Src/UIWebView/KvpaySDK.h"

#include <mutex>

namespace {

std::mutex& kvpayRequestsMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::vector<KvpaySDK::Request>& kvpayRequests()
{
    static std::vector<KvpaySDK::Request> requests;
    return requests;
}

} // namespace

void KvpaySDK::record(const std::string& handlerName, const platform::Value& data)
{
    std::lock_guard lock(kvpayRequestsMutex());
    kvpayRequests().push_back({ handlerName, data });
}

std::vector<KvpaySDK::Request> KvpaySDK::requests()
{
    std::lock_guard lock(kvpayRequestsMutex());
    return kvpayRequests();
}

void KvpaySDK::clearRequests()
{
    std::lock_guard lock(kvpayRequestsMutex());
    kvpayRequests().clear();
}
