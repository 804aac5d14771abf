#include "Src/DataCollection/DataCollectionManager+H5Title.h"

#include <string_view>

std::string DataCollectionManager_secondH5TitleFor(const std::string& url)
{
    std::string_view text = url;
    std::size_t scheme = text.find("://");
    if (scheme == std::string_view::npos)
        return "二级域名";
    std::string_view rest = text.substr(scheme + 3);
    std::size_t end = rest.find_first_of("/?#:");
    std::string_view host = rest.substr(0, end);
    if (std::size_t at = host.rfind('@'); at != std::string_view::npos)
        host = host.substr(at + 1);
    if (host.empty())
        return "二级域名";
    return std::string(host);
}
