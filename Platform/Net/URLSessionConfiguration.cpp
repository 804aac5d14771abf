#include "Platform/Net/URLSessionConfiguration.h"

#include "Platform/Net/URLProtocol.h"

#include <mutex>

namespace platform::net {

namespace {

std::mutex gDefaultsMutex;
std::string gDefaultCAFile;

} // namespace

void URLSessionConfiguration::setDefaultAdditionalCAFile(std::string path)
{
    std::lock_guard lock(gDefaultsMutex);
    gDefaultCAFile = std::move(path);
}

std::string URLSessionConfiguration::defaultAdditionalCAFile()
{
    std::lock_guard lock(gDefaultsMutex);
    return gDefaultCAFile;
}

URLSessionConfiguration URLSessionConfiguration::defaultSessionConfiguration()
{
    URLSessionConfiguration configuration;
    configuration.cookieStorage_ = HTTPCookieStorage::sharedPointer();
    configuration.caFile_ = defaultAdditionalCAFile();
    return configuration;
}

URLSessionConfiguration URLSessionConfiguration::ephemeralSessionConfiguration()
{
    URLSessionConfiguration configuration;
    configuration.cookieStorage_ = std::make_shared<HTTPCookieStorage>();
    configuration.caFile_ = defaultAdditionalCAFile();
    return configuration;
}

std::size_t URLSessionConfiguration::setProtocolClassNames(const std::vector<std::string>& names)
{
    protocolClasses_.clear();
    for (const auto& name : names) {
        auto protocolClass = URLProtocol::classNamed(name);
        if (!protocolClass)
            break;
        protocolClasses_.push_back(std::move(protocolClass));
    }
    return protocolClasses_.size();
}

} // namespace platform::net
