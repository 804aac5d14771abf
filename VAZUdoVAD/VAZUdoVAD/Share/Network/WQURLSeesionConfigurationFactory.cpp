#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQURLSeesionConfigurationFactory.h"

std::optional<platform::net::URLSessionConfiguration>
WQURLSeesionConfigurationFactory::urlSeesionConfigurationWithType(int type)
{
    if (type != 1)
        return std::nullopt;
    auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setRequestCachePolicy(platform::net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    configuration.setTimeoutIntervalForRequest(30.0);
    return configuration;
}
