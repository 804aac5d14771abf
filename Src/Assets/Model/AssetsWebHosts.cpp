/*
 * Keeps one changeable base address per host, seeded from a constant table and indexed by the host
 * enum. The setters check and normalise an address before storing it, so a page address is formed
 * by plain joining of base and path.
 */
#include "Src/Assets/Model/AssetsWebHosts.h"

#include <array>

namespace {

// The order must follow the enum, because entries are found by index.
constexpr std::array<const char*, AssetsWebHosts::HostCount> kDefaults = {
    "https://fund.plumora.com/",
    "https://licai.plumora.com/",
    "https://zc.plumora.com/crowd/",
    "https://cpf.plumora.com/",
    "https://bx.plumora.com/",
    "https://train.plumora.com/",
    "https://xz.plumora.com/",
};

std::array<std::string, AssetsWebHosts::HostCount>& hosts()
{
    static std::array<std::string, AssetsWebHosts::HostCount> values = [] {
        std::array<std::string, AssetsWebHosts::HostCount> initial;
        for (std::size_t i = 0; i < initial.size(); ++i)
            initial[i] = kDefaults[i];
        return initial;
    }();
    return values;
}

} // namespace

std::string AssetsWebHosts::baseURL(Host host)
{
    // An out-of-range host gives an empty base, so the page address is then the bare path.
    return host >= 0 && host < HostCount ? hosts()[host] : std::string();
}

bool AssetsWebHosts::setBaseURL(Host host, std::string url)
{
    // The prefix is 8 characters long, so the size test demands something after it.
    if (host < 0 || host >= HostCount || url.rfind("https://", 0) != 0 || url.size() <= 8)
        return false;
    if (url.back() != '/')
        url += '/';
    hosts()[host] = std::move(url);
    return true;
}

bool AssetsWebHosts::setAllBaseURLs(const std::string& url)
{
    if (url.rfind("https://", 0) != 0)
        return false;
    std::string base = url.back() == '/' ? url : url + "/";
    bool ok = true;
    // Crowdfunding keeps its "crowd/" folder under the common base. The setter stands before `&&
    // ok` so that one refusal does not stop the remaining hosts from being set.
    for (int i = 0; i < HostCount; ++i)
        ok = setBaseURL(static_cast<Host>(i), i == Crowdfunding ? base + "crowd/" : base) && ok;
    return ok;
}

std::string AssetsWebHosts::pageURL(Host host, const std::string& path)
{
    return baseURL(host) + path;
}

void AssetsWebHosts::reset()
{
    for (std::size_t i = 0; i < kDefaults.size(); ++i)
        hosts()[i] = kDefaults[i];
}
