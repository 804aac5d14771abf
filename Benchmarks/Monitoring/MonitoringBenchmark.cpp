// What the monitoring component costs the app's requests, in one run:
//   - a full KVHttpClient round trip to the sandbox's echo operation with the HTTP capture on (each
//     load reloaded through the capture's own session, timed and filed) against the same round trip
//     with the capture off;
//   - filing and saving one record into a full 500-record HTTP queue, and a burst of 100 records,
//     against archiving and storing the same 500 records alone.
//   - one foreground sample of the session hook from /proc and statvfs (the app's threads, every
//     processor, memory, the resident size, the data folder's disk) handed to the manager, against a
//     single read of the resident size alone.
// At the end it prints
//   ratio=<capture on / capture off> anchor=BM_RoundTripCaptureOff
//   ratio=<filing into the full queue / storing the queue> anchor=BM_StoreFullQueue
//   ratio=<filing a burst of 100 into the full queue / storing the queue> anchor=BM_StoreFullQueue
//   ratio=<one session sample / one resident-size read> anchor=BM_ReadResidentSize
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Platform/Device/ProcessStatistics.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Injection/Injector.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxServer.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "VQX_IOS/QxQueueStore.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/ApplicationSessionHook/ApplicationSessionHook.h"
#include "VQX_IOS/qxPerformance/NQSessionProtocol.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>

namespace {

constexpr const char* kMonitoringKey = "0123456789ABCDEF";
constexpr const char* kMonitoringPath = "/ridozaze/bench/echo.do";

class MonitoringBenchUser : public KVUserInfoProtocol {
public:
    std::string getRandomString() override { return kMonitoringKey; }
    void setRandomString(const std::string&) override { }
};

struct MonitoringWorld {
    sandbox::SandboxServer server;
    sandbox::BackendEnvelope envelope;
    platform::Value parameters;

    MonitoringWorld()
    {
        // A home of its own, so the queues it stores never touch the user's.
        std::string home = (std::filesystem::temp_directory_path() / "wallet-monbench-XXXXXX").string();
        if (!::mkdtemp(home.data()))
            std::abort();
        platform::Home::setRoot(home);
        platform::UserDefaults::resetStandard();
        platform::RunLoop::main();
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(
            std::make_shared<MonitoringBenchUser>());
        std::string error;
        if (!server.start(&error))
            std::abort();
        envelope.registerSessionKey("", kMonitoringKey);
        envelope.installEchoOperation(server, sandbox::HostRole::BackEnd, kMonitoringPath);
        KVHttpClientSettings::setBackEndBaseURL(server.baseURL(sandbox::HostRole::BackEnd));
        // The collection hosts are the sandbox's, over plain HTTP on loopback.
        VQXIOSSettings::shared().setPerformanceHost(server.baseURL(sandbox::HostRole::Collection));
        VQXIOSSettings::shared().setPerformancePreHost(server.baseURL(sandbox::HostRole::Collection));
        auto& manager = qxPfWatchManager::shareInstance();
        manager.setVQXServer(1);
        manager.startPfWatch(); // the sandbox's sampling reply switches the capture on
        platform::RunLoop::main().runUntil([] { return NQSessionProtocol::isEnabled(); }, 10.0);
        platform::Value fields
            = platform::Value::dictionary({ { "partner", "KV_IPHONE" }, { "amount", 100 } });
        parameters = platform::Value::dictionary({ { "service", "bench_echo" },
            { "data", KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields)).value_or("") },
            { "encryptReply", "1" } });
    }
    std::string url() const { return server.baseURL(sandbox::HostRole::BackEnd) + kMonitoringPath; }
};

MonitoringWorld& monitoringWorld()
{
    static MonitoringWorld instance;
    return instance;
}

void roundTrips(benchmark::State& state, bool capture)
{
    auto& w = monitoringWorld();
    auto& manager = qxPfWatchManager::shareInstance();
    NQSessionProtocol::setEnabled(capture);
    manager.setIsHttpSampling(capture);
    auto& loop = platform::RunLoop::main();
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        KVHttpClient::sendRequest(
            w.url(), "POST", w.parameters,
            [&](const platform::Value& reply) {
                ok = reply["responseCode"] == platform::Value("0000");
                done = true;
            },
            [&](long, const std::string&) { done = true; });
        loop.runUntil([&] { return done; }, 10.0);
        if (!ok)
            state.SkipWithError("round trip failed");
    }
    manager.waitUntilFiled();
    state.SetItemsProcessed(state.iterations());
}

void BM_RoundTripCaptureOn(benchmark::State& state)
{
    roundTrips(state, true);
}
BENCHMARK(BM_RoundTripCaptureOn)->UseRealTime();

void BM_RoundTripCaptureOff(benchmark::State& state)
{
    roundTrips(state, false);
}
BENCHMARK(BM_RoundTripCaptureOff)->UseRealTime();

std::shared_ptr<Qx_Pf_HttpInvokeInfo> monitoringRecord(int n)
{
    auto record = std::make_shared<Qx_Pf_HttpInvokeInfo>();
    record->setWatchTime("20261217120000000");
    record->setUrl("https://m.wallet.invalid/api/" + std::to_string(n) + "?channel=app&session=abcdef");
    record->setResponseCode("200");
    record->setFirstPackageTime("12.345678");
    record->setResponseTime("23.456789");
    record->setResponseDataLength("1024");
    return record;
}

// The shared manager in the benchmark's world with its HTTP queue full.
qxPfWatchManager& fullHttpQueueManager()
{
    monitoringWorld();
    auto& manager = qxPfWatchManager::shareInstance();
    for (int n = 0; n < qxPfWatchManager::kMaxQueueCount; ++n)
        manager.addWatchRecord(monitoringRecord(n));
    manager.waitUntilFiled();
    return manager;
}

void BM_FileIntoFullHttpQueue(benchmark::State& state)
{
    auto& manager = fullHttpQueueManager();
    int n = 0;
    for (auto _ : state) {
        manager.addWatchRecord(monitoringRecord(++n));
        manager.waitUntilFiled();
    }
    if (manager.dmurlWatchRecordsQueue().size() != static_cast<std::size_t>(qxPfWatchManager::kMaxQueueCount))
        state.SkipWithError("queue not full");
}
BENCHMARK(BM_FileIntoFullHttpQueue)->UseRealTime();

// A burst of records filed at once into the full queue (as a page's requests come): stored once the
// burst is filed, so it costs about one store, not one per record.
void BM_FileBurstIntoFullHttpQueue(benchmark::State& state)
{
    constexpr int kBurst = 100;
    auto& manager = fullHttpQueueManager();
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            manager.addWatchRecord(monitoringRecord(++n));
        manager.waitUntilFiled();
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_FileBurstIntoFullHttpQueue)->UseRealTime();

void BM_StoreFullQueue(benchmark::State& state)
{
    std::vector<std::shared_ptr<Qx_Pf_HttpInvokeInfo>> queue;
    for (int n = 0; n < qxPfWatchManager::kMaxQueueCount; ++n)
        queue.push_back(monitoringRecord(n));
    for (auto _ : state) {
        QxQueueStore::save("BenchHttpQueue", queue);
        platform::UserDefaults::standard().synchronize();
    }
}
BENCHMARK(BM_StoreFullQueue)->UseRealTime();

void BM_SessionSample(benchmark::State& state)
{
    monitoringWorld();
    auto& manager = qxPfWatchManager::shareInstance();
    auto& hook = manager.appSessionHook();
    hook.didBecomeActiveCallBack();
    for (auto _ : state) {
        hook.gotoPick();
        manager.waitUntilFiled();
    }
    hook.didEnterBackgroundCallBack();
    manager.waitUntilFiled();
    if (hook.pick_Count() <= 0)
        state.SkipWithError("no sample");
}
BENCHMARK(BM_SessionSample)->UseRealTime();

void BM_ReadResidentSize(benchmark::State& state)
{
    auto source = platform::device::ProcessStatistics::systemSource();
    for (auto _ : state)
        benchmark::DoNotOptimize(source->residentBytes());
}
BENCHMARK(BM_ReadResidentSize)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    platform::RunLoop::main(); // the benchmark's thread owns the main loop
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto on = reporter.times("BM_RoundTripCaptureOn");
    auto off = reporter.times("BM_RoundTripCaptureOff");
    if (on && off && off->real > 0)
        std::printf("ratio=%.2f anchor=BM_RoundTripCaptureOff (round trip with the HTTP capture / without)\n",
            on->real / off->real);
    auto file = reporter.times("BM_FileIntoFullHttpQueue");
    auto store = reporter.times("BM_StoreFullQueue");
    if (file && store && store->real > 0)
        std::printf(
            "ratio=%.2f anchor=BM_StoreFullQueue (filing one record into the full HTTP queue / storing "
            "the 500 records alone)\n",
            file->real / store->real);
    auto burst = reporter.times("BM_FileBurstIntoFullHttpQueue");
    if (burst && store && store->real > 0)
        std::printf("ratio=%.2f anchor=BM_StoreFullQueue (filing a burst of 100 records into the full HTTP "
                    "queue / storing the 500 records alone)\n",
            burst->real / store->real);
    auto sample = reporter.times("BM_SessionSample");
    auto resident = reporter.times("BM_ReadResidentSize");
    if (sample && resident && resident->real > 0)
        std::printf("ratio=%.2f anchor=BM_ReadResidentSize (one session sample handed to the manager / one "
                    "resident-size read)\n",
            sample->real / resident->real);
    NQSessionProtocol::setEnabled(false);
    qxPfWatchManager::shareInstance().stopPfWatch();
    benchmark::Shutdown();
    return 0;
}
