// What an idle app host costs: the sandbox servers, the HTTP transport after one request and an
// interrupt handler on the main loop, then nothing to do for a stretch of real time. The process's
// CPU time over that stretch is compared with the stretch's wall time; it prints
//   ratio=<process CPU seconds / wall seconds> anchor=wall time of the idle stretch
// A host that polls (a repeating timer, a transport that looks every few milliseconds) shows up here:
// "wakes" counts the context switches of every thread of the process over the stretch (as `top`
// counts them; the anchor, a process with nothing to do, has none), printed by thread name at the end,
// beside the main loop's and the transport's own counts; "threads" is the process's threads at the end
// of each stretch (workers that wait for work that does not come should have ended).
#include "Benchmarks/Common/ThreadWakes.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPTransport.h"
#include "Platform/Net/URLSession.h"
#include "Sandbox/SandboxServer.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

double processCPUSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Host {
    sandbox::SandboxServer server;
    Host()
    {
        platform::RunLoop::main();
        if (!server.start())
            std::abort();
        server.handle(sandbox::HostRole::BackEnd, "", "/hello", [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(platform::Value::dictionary());
        });
        platform::RunLoop::main().registerSignal(SIGINT, [](int) { platform::RunLoop::main().stop(); });
        bool done = false;
        auto url = platform::net::URL::parse(server.baseURL(sandbox::HostRole::BackEnd) + "/hello");
        platform::net::URLSession::shared()
            ->dataTask(platform::net::URLRequest(*url),
                [&](const platform::Data&, const std::shared_ptr<const platform::net::URLResponse>&,
                    const platform::net::URLError*) { done = true; })
            ->resume();
        platform::RunLoop::main().runUntil([&] { return done; }, 10);
    }
};

long processThreads()
{
    std::error_code error;
    long count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

double gCPUPerWall = -1;
long gThreads = 0;
std::map<std::string, long> gWakes;

void BM_IdleHost(benchmark::State& state)
{
    static Host host;
    auto& loop = platform::RunLoop::main();
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCPUSeconds();
        const auto mainWakes = loop.wakeCount();
        const auto transportWakes = platform::net::HTTPTransport::shared().wakeCount();
        const ThreadWakes before = ThreadWakes::read(::getpid());
        loop.runUntil([] { return false; }, 2.0);
        gWakes = ThreadWakes::read(::getpid()).wakesSince(before);
        long wakes = 0;
        for (const auto& [name, count] : gWakes)
            wakes += count;
        // The main thread's return from its sleep at the end of the stretch is the stretch's own.
        state.counters["wakes"] = static_cast<double>(std::max(0L, wakes - 1));
        const double wall
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        gCPUPerWall = (processCPUSeconds() - cpuStart) / wall;
        state.counters["cpu_per_wall"] = gCPUPerWall;
        state.counters["main_wakes"] = static_cast<double>(loop.wakeCount() - mainWakes);
        state.counters["transport_wakes"]
            = static_cast<double>(platform::net::HTTPTransport::shared().wakeCount() - transportWakes);
        gThreads = processThreads();
        state.counters["threads"] = static_cast<double>(gThreads);
    }
}
BENCHMARK(BM_IdleHost)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::RunLoop::main();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (gCPUPerWall >= 0)
        std::printf("ratio=%.5f anchor=wall time of the idle stretch (process CPU seconds per wall second)\n",
            gCPUPerWall);
    std::printf("threads at the end of the idle stretch: %ld\n", gThreads);
    std::printf(
        "context switches in the last stretch, by thread (the main thread's end of its sleep included):");
    for (const auto& [name, count] : gWakes)
        std::printf(" %s=%ld", name.c_str(), count);
    std::printf("\n");
    benchmark::Shutdown();
    return 0;
}
