#include "Sandbox/HostRole.h"

namespace sandbox {

std::string_view hostRoleName(HostRole role)
{
    switch (role) {
    case HostRole::BackEnd:
        return "backend";
    case HostRole::Passport:
        return "passport";
    case HostRole::PaymentServer:
        return "payment";
    case HostRole::ContentHost:
        return "content";
    case HostRole::StaticResources:
        return "static";
    case HostRole::Chat:
        return "chat";
    case HostRole::Collection:
        return "collection";
    case HostRole::MemberPassport:
        return "member";
    case HostRole::RedPaper:
        return "redpaper";
    }
    return "unknown";
}

std::optional<HostRole> hostRoleNamed(std::string_view name)
{
    for (HostRole role : kAllHostRoles) {
        if (hostRoleName(role) == name)
            return role;
    }
    return std::nullopt;
}

} // namespace sandbox
