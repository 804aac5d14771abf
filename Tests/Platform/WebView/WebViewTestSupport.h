/*
 * Supplies a sandbox server, a helper that wraps markup in an HTML reply, and a delegate that
 * answers and counts web view events. The first call for the server starts it and later calls get
 * the same object, so its handlers, log and faults outlive a single test and a fixture has to
 * clear them.
 */
#pragma once

#include "Platform/Net/URLError.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the tests of both web view kinds share: one sandbox per test program, an HTML reply, and a
// delegate that records what it was asked and told.
namespace webviewtest {

inline sandbox::SandboxServer& webViewTestServer()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        // A failed start is recorded as a test failure, but the object is still handed out, so
        // callers get a reference either way.
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        return made;
    }();
    return *instance;
}

inline sandbox::SandboxReply webViewHTML(std::string body)
{
    return sandbox::SandboxReply::text(std::move(body), "text/html; charset=utf-8");
}

class RecordingWebViewDelegate : public platform::ui::WebViewDelegate {
public:
    std::vector<std::string> asked;
    std::vector<NavigationType> types;
    std::vector<std::string> refused; // addresses answered NO, by prefix
    int started = 0;
    int finished = 0;
    int failed = 0;
    long lastError = 0;
    bool shouldStartLoadWithRequest(
        platform::ui::WebView&, const platform::net::URLRequest& request, NavigationType type) override
    {
        // The address is noted before the answer is chosen, so refused requests appear in asked
        // too; asked and types grow together and share indexes.
        asked.push_back(request.url().absoluteString());
        types.push_back(type);
        for (const auto& prefix : refused)
            if (request.url().absoluteString().rfind(prefix, 0) == 0)
                return false;
        return true;
    }
    void webViewDidStartLoad(platform::ui::WebView&) override { started++; }
    void webViewDidFinishLoad(platform::ui::WebView&) override { finished++; }
    void didFailLoadWithError(platform::ui::WebView&, const platform::net::URLError& error) override
    {
        failed++;
        lastError = error.code();
    }
};

} // namespace webviewtest
