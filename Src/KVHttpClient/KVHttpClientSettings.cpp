#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"

#include <mutex>
#include <string_view>

// The hosts, the "login expired" message and the scale are the common network settings (both HTTP
// clients read them); only the message server is this client's own.
namespace {

constexpr const char* kBuiltInMessageServer = "https://im.wallet.invalid";

struct MessageServer {
    std::mutex mutex;
    std::string url = kBuiltInMessageServer;
};

MessageServer& messageServer()
{
    static MessageServer instance;
    return instance;
}

} // namespace

std::string KVHttpClientSettings::backEndBaseURL()
{
    return KVNetworkSettings::backEndBaseURL();
}
void KVHttpClientSettings::setBackEndBaseURL(std::string url)
{
    KVNetworkSettings::setBackEndBaseURL(std::move(url));
}
std::string KVHttpClientSettings::backEndOperationURL(const std::string& path)
{
    return backEndRootURL() + "/ridozaze/" + path;
}
std::string KVHttpClientSettings::backEndRootURL()
{
    std::string base = backEndBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    constexpr std::string_view root = "/ridozaze";
    if (base.ends_with(root))
        base.erase(base.size() - root.size());
    return base;
}
std::string KVHttpClientSettings::payPassportBaseURL()
{
    return KVNetworkSettings::payPassportBaseURL();
}
void KVHttpClientSettings::setPayPassportBaseURL(std::string url)
{
    KVNetworkSettings::setPayPassportBaseURL(std::move(url));
}
std::string KVHttpClientSettings::passportBaseURL()
{
    return KVNetworkSettings::passportBaseURL();
}
void KVHttpClientSettings::setPassportBaseURL(std::string url)
{
    KVNetworkSettings::setPassportBaseURL(std::move(url));
}
std::string KVHttpClientSettings::messageServerBaseURL()
{
    std::lock_guard lock(messageServer().mutex);
    return messageServer().url;
}
bool KVHttpClientSettings::isMessageServerURL(const std::string& url)
{
    std::lock_guard lock(messageServer().mutex);
    const std::string& base = messageServer().url;
    return !base.empty() && url.starts_with(base);
}
void KVHttpClientSettings::setMessageServerBaseURL(std::string url)
{
    std::lock_guard lock(messageServer().mutex);
    messageServer().url = std::move(url);
}
std::string KVHttpClientSettings::loginExpiredMessage()
{
    return KVNetworkSettings::loginExpiredMessage();
}
void KVHttpClientSettings::setLoginExpiredMessage(std::string message)
{
    KVNetworkSettings::setLoginExpiredMessage(std::move(message));
}

double KVHttpClientSettings::screenScale()
{
    return KVNetworkSettings::screenScale();
}

void KVHttpClientSettings::setScreenScale(double scale)
{
    KVNetworkSettings::setScreenScale(scale);
}

void KVHttpClientSettings::reset()
{
    KVNetworkSettings::reset();
    std::lock_guard lock(messageServer().mutex);
    messageServer().url = kBuiltInMessageServer;
}
