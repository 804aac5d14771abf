#include "Src/Coupon/Model/CouponLinkPolicy.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Net/URL.h"

bool CouponLinkPolicy::isAllowed(const std::string& address)
{
    const auto url = platform::net::URL::parse(address);
    if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty())
        return false;
    for (const std::string& base :
        { KVNetworkSettings::backEndBaseURL(), KVNetworkSettings::staticBaseURL() }) {
        const auto configured = platform::net::URL::parse(base);
        if (configured && configured->host() == url->host() && configured->port() == url->port())
            return true;
    }
    return false;
}
