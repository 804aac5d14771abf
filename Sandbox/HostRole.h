#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sandbox {

// The servers the client talks to. Each role has its own HTTP and HTTPS port on 127.0.0.1, so each has
// its own base address (as each real host has its own name) while handlers use the real paths.
enum class HostRole {
    BackEnd, // the wallet back end ("/ridozaze/....do")
    Passport, // password, remember-me and trust login
    PaymentServer, // the payment component's server
    ContentHost, // floor layouts and version files
    StaticResources, // version lists and web-page packages
    Chat, // the customer-service chat server
    Collection, // the monitoring collection hosts
    MemberPassport, // the shopping site's member passport (web pages' trust login)
    RedPaper, // the red-packet server ("/ridozaze/hbTaskSaloon/...", "/ridozaze/hbTask/...")
};

inline constexpr std::array<HostRole, 9> kAllHostRoles = {
    HostRole::BackEnd,
    HostRole::Passport,
    HostRole::PaymentServer,
    HostRole::ContentHost,
    HostRole::StaticResources,
    HostRole::Chat,
    HostRole::Collection,
    HostRole::MemberPassport,
    HostRole::RedPaper,
};

// "backend", "passport", "payment", "content", "static", "chat", "collection", "member", "redpaper".
std::string_view hostRoleName(HostRole role);
std::optional<HostRole> hostRoleNamed(std::string_view name);

} // namespace sandbox
