// Small requests against the in-process sandbox: through the session manager (the whole chain: request
// serializer, session, protocol chain, the transport on the main loop, delivery, JSON parsing) next to raw
// libcurl on the same server, sequentially and in parallel, in one run. The ratio of the two is the
// cost of the platform layer.

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Sandbox/SandboxServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRequests = 32;

sandbox::SandboxServer& server()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        sandbox::SandboxServer::Options options;
        options.https = false;
        options.workerThreads = 8;
        auto made = std::make_unique<sandbox::SandboxServer>(options);
        if (!made->start())
            std::abort();
        made->handle(
            sandbox::HostRole::BackEnd, "", "/ridozaze/ping.do", [](const sandbox::SandboxRequest& request) {
                return sandbox::SandboxReply::json(
                    platform::Value::dictionary({ { "responseCode", "0000" }, { "n", request.field("n") } }));
            });
        return made;
    }();
    return *instance;
}

std::string pingURL()
{
    return server().baseURL(sandbox::HostRole::BackEnd) + "/ridozaze/ping.do";
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

void waitFor(int& done, int count)
{
    platform::RunLoop::main().runUntil([&] { return done >= count; }, 30.0);
}

void ManagerSequential(benchmark::State& state)
{
    auto manager = platform::net::HTTPSessionManager::create();
    std::string url = pingURL();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            int done = 0;
            manager->POST(
                url, platform::Value::dictionary({ { "n", i } }),
                [&](const auto&, const platform::Value&) { ++done; },
                [&](const auto&, const auto&) { ++done; });
            waitFor(done, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void ManagerParallel(benchmark::State& state)
{
    auto manager = platform::net::HTTPSessionManager::create();
    std::string url = pingURL();
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < kRequests; ++i) {
            manager->POST(
                url, platform::Value::dictionary({ { "n", i } }),
                [&](const auto&, const platform::Value&) { ++done; },
                [&](const auto&, const auto&) { ++done; });
        }
        waitFor(done, kRequests);
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void CurlEasySequential(benchmark::State& state)
{
    std::string url = pingURL();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            std::string body = "n=" + std::to_string(i);
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
            curl_easy_perform(easy);
        }
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void CurlEasyParallel(benchmark::State& state)
{
    std::string url = pingURL();
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L); // as the transport does
    std::vector<CURL*> handles;
    for (int i = 0; i < kRequests; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
        std::string body = "n=" + std::to_string(i);
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        handles.push_back(easy);
    }
    for (auto _ : state) {
        for (CURL* easy : handles)
            curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            if (running > 0)
                curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        int queued = 0;
        while (curl_multi_info_read(multi, &queued)) { }
        for (CURL* easy : handles)
            curl_multi_remove_handle(multi, easy);
    }
    for (CURL* easy : handles)
        curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    state.SetItemsProcessed(state.iterations() * kRequests);
}

} // namespace

BENCHMARK(ManagerSequential)->Unit(benchmark::kMillisecond);
BENCHMARK(CurlEasySequential)->Unit(benchmark::kMillisecond);
BENCHMARK(ManagerParallel)->Unit(benchmark::kMillisecond);
BENCHMARK(CurlEasyParallel)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    platform::RunLoop::main();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    server();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
