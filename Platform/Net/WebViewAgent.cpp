#include "Platform/Net/WebViewAgent.h"

#include "Platform/Foundation/UserDefaults.h"

#include <string>

namespace platform::net {

bool isRegisteredWebViewAgent(std::string_view agent)
{
    std::string registered = UserDefaults::standard().stringForKey("UserAgent");
    if (registered.empty() || agent.empty())
        return false;
    if (agent == registered)
        return true;
    if (auto at = registered.rfind("; "); at != std::string::npos)
        registered.replace(at, 2, " ");
    return agent == registered;
}

} // namespace platform::net
