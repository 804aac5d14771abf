#pragma once

#include "Platform/Net/URLSessionConfiguration.h"

#include <optional>

// Session settings of the component's own sessions. Type 1: the default configuration, reloading
// without local cache, 30 s for request and resource; other types: none.
class WQURLSeesionConfigurationFactory {
public:
    static std::optional<platform::net::URLSessionConfiguration> urlSeesionConfigurationWithType(int type);
};
