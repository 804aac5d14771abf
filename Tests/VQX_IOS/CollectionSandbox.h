/*
 * Gives the monitoring tests one local collection server, with helpers to reset it, get its
 * address and count its requests. The first use of any helper starts the server.
 */
#pragma once

#include "Platform/Net/URLSessionConfiguration.h"
#include "Sandbox/Backend/Monitoring/CollectionRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// One sandbox for the monitoring tests; each test resets its store. Its CA is trusted for its own
// addresses only.
inline sandbox::SandboxServer& collectionSandbox()
{
    // Built once, on first use. A failed start fails the running test but still yields the object,
    // so later calls do not retry.
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        return made;
    }();
    platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
        { instance->trustedAuthority() });
    return *instance;
}

inline void resetCollectionSandbox()
{
    auto& server = collectionSandbox();
    server.clearFaults();
    server.clearLog();
    server.store().reset();
    // Comes last so that nothing it puts in the store is lost to the reset.
    sandbox::CollectionRole::install(server);
}

inline std::string collectionBase()
{
    return collectionSandbox().baseURL(sandbox::HostRole::Collection, true);
}

// Counts from the last clearLog().
inline std::size_t collectionRequests(const std::string& path)
{
    return collectionSandbox().receivedRequests(sandbox::HostRole::Collection, path).size();
}
