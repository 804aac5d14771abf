#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace nettest {

// One sandbox for the whole test program; tests register their own handlers on it.
inline sandbox::SandboxServer& server()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        // A test waiting on the server's log is woken by each request it logs.
        made->setRequestObserver([] { platform::RunLoop::main().post([] {}); });
        return made;
    }();
    return *instance;
}

inline std::string url(sandbox::HostRole role, const std::string& path, bool secure = false)
{
    return server().baseURL(role, secure) + path;
}

inline platform::net::URLRequest request(const std::string& text)
{
    auto parsed = platform::net::URL::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return platform::net::URLRequest(parsed.value_or(platform::net::URL()));
}

struct LoadResult {
    bool done = false;
    platform::Data data;
    std::shared_ptr<const platform::net::URLResponse> response;
    std::optional<platform::net::URLError> error;
    int calls = 0;

    std::string text() const { return platform::stringFromData(data); }
    int status() const
    {
        auto http = std::dynamic_pointer_cast<const platform::net::HTTPURLResponse>(response);
        return http ? http->statusCode() : 0;
    }
    long code() const { return error ? error->code() : 0; }
};

// Runs the main loop (on the system clock) until `done` or `seconds` of real time. The loop looks at
// `done` again after each task it runs; state changed on another thread (the server's log) posts a task
// to wake it.
inline bool runUntil(const std::function<bool()>& done, double seconds = 10.0)
{
    return platform::RunLoop::main().runUntil(done, seconds);
}

// Lets whatever could still answer land: runs the main loop until no transfer is in flight and
// nothing is posted. A late answer can only come from a transfer (its reply or its time-out), so once
// none is in flight, none can come.
inline void settle()
{
    platform::RunLoop::main().runUntilIdle();
}

inline std::shared_ptr<LoadResult> start(
    platform::net::URLSession& session, platform::net::URLRequest request)
{
    auto result = std::make_shared<LoadResult>();
    auto task = session.dataTask(std::move(request),
        [result](const platform::Data& data,
            const std::shared_ptr<const platform::net::URLResponse>& response,
            const platform::net::URLError* error) {
            result->calls++;
            result->done = true;
            result->data = data;
            result->response = response;
            if (error)
                result->error = *error;
        });
    task->resume();
    return result;
}

inline LoadResult load(
    platform::net::URLSession& session, platform::net::URLRequest request, double seconds = 10.0)
{
    auto result = start(session, std::move(request));
    EXPECT_TRUE(runUntil([&] { return result->done; }, seconds));
    return *result;
}

inline std::shared_ptr<platform::net::URLSession> sessionTrustingSandbox()
{
    auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
    configuration.addTrustedAuthority(server().trustedAuthority());
    return platform::net::URLSession::create(configuration);
}

} // namespace nettest
