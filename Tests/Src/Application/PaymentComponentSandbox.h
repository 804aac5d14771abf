#pragma once

#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

namespace apptest {

// The payment component's production environment (3) on the sandbox: its server, its web pages, its
// login and its key, the sandbox's salt, and the loopback as the only host its pages may reach.
inline void usePaymentComponentOnSandbox(sandbox::SandboxServer& server)
{
    auto& settings = VAZUdoVADSettings::shared();
    settings.reset();
    settings.setEnvironment(3,
        { server.baseURL(sandbox::HostRole::PaymentServer, true) + sandbox::PaymentServer::kBasePath,
            server.baseURL(sandbox::HostRole::StaticResources, true) + "/qavClientApp",
            server.baseURL(sandbox::HostRole::Passport, true) + "/ids/trustLogin",
            server.baseURL(sandbox::HostRole::ContentHost, true) + "/qvwm/",
            sandbox::PaymentServer::publicKeyBase64() });
    settings.setPayloadSalt(sandbox::PaymentServer::kSalt);
    settings.setAllowedHosts({ "127.0.0.1" });
}

} // namespace apptest
