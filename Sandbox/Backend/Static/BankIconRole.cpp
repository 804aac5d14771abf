#include "Sandbox/Backend/Static/BankIconRole.h"

#include "Platform/Foundation/FileManager.h"
#include "Sandbox/SandboxServer.h"

#include <string>
#include <string_view>

namespace sandbox {

namespace {

bool isPlainName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

// "80px", "120px" or "white80px": the folder of the picture set, or empty for any other folder.
std::string setOf(const std::string& folder)
{
    const bool white = folder.rfind("white", 0) == 0;
    const std::string size = folder.substr(white ? 5 : 0);
    if (size.size() < 3 || size.compare(size.size() - 2, 2, "px") != 0)
        return {};
    for (std::size_t i = 0; i + 2 < size.size(); ++i) {
        if (size[i] < '0' || size[i] > '9')
            return {};
    }
    return white ? "white80px" : "80px";
}

} // namespace

SandboxReply BankIconRole::iconReply(const SandboxRequest& request)
{
    const std::string rest = request.path.substr(std::string(kPrefix).size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos)
        return SandboxReply::notFound();
    const std::string set = setOf(rest.substr(0, slash));
    std::string file = rest.substr(slash + 1);
    constexpr std::string_view kType = ".png";
    if (set.empty() || file.size() <= kType.size()
        || file.compare(file.size() - kType.size(), kType.size(), kType) != 0)
        return SandboxReply::notFound();
    const std::string name = file.substr(0, file.size() - kType.size());
    if (!isPlainName(name))
        return SandboxReply::notFound();
    const auto bytes = platform::FileManager::contentsAtPath(
        std::string(SANDBOX_BANK_ICON_DIR) + "/" + set + "/" + name + ".png");
    if (!bytes)
        return SandboxReply::notFound();
    return SandboxReply::text(std::string(bytes->begin(), bytes->end()), "image/png");
}

void BankIconRole::install(SandboxServer& server)
{
    server.handle(HostRole::StaticResources, "GET", std::string(kPrefix) + "*", iconReply);
}

} // namespace sandbox
