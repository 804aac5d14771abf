// The road of one request: a full KVHttpClient round trip to the sandbox's echo operation (an
// encrypted envelope, the reply opened and parsed) against raw libcurl doing the same work in the
// same run. The anchor of `ratio=` is raw libcurl sending the request the client sends (the same header
// fields, body, HTTP version and kept connection) with the same decode: the app's fields are part of
// what its request must send, and the in-process server reads them too, so a ratio against a request
// without them would charge the client for bytes any caller of that service sends. The anchor's body
// is encoded once, so the client's form encoding of each request counts against the client. The bare
// request (curl's own fields only) is printed beside it as "bare=", and the floor of a thread hop plus
// one post to the main loop too.
// Each benchmark also reports the whole process's CPU time per request (client, transport and the
// in-process sandbox server together). On a shared machine the load moves between one benchmark and
// the next, so at the end the client and the anchors also run in batches taking turns (the order of
// the turns goes round), and it prints
//   ratio=<median over the batches of client / raw curl with the same fields>
//   anchor=BM_RawCurlSameFieldsWithDecode
// beside the ratio of the two benchmarks' times ("blocks:"). `--interleaved=ROUNDS` sets the number of
// rounds (0 leaves them out).
//
// `--fixed=client:N`, `--fixed=raw:N` (the bare request) or `--fixed=raw-same:N` (the anchor) instead
// runs N requests of one road after a warm-up, with no benchmark around them. Under `valgrind
// --tool=callgrind --instr-atstart=no` only those N requests are counted (every thread of the process), so
// instructions per request can be compared between the two roads even on a loaded machine.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Json.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Net/RequestSerializer.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxServer.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Src/KVHttpClient/KVAFNNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ROAD_START_COUNTING() CALLGRIND_START_INSTRUMENTATION
#define ROAD_STOP_COUNTING() CALLGRIND_STOP_INSTRUMENTATION
#else
#define ROAD_START_COUNTING()
#define ROAD_STOP_COUNTING()
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "0123456789ABCDEF";
constexpr const char* kPath = "/ridozaze/bench/echo.do";

class BenchUser : public KVUserInfoProtocol {
public:
    std::string getRandomString() override { return kKey; }
    void setRandomString(const std::string&) override { }
};

struct World {
    sandbox::SandboxServer server;
    sandbox::BackendEnvelope envelope;
    platform::Value parameters;
    std::string address; // made once: every road starts from the address text

    World()
    {
        platform::RunLoop::main();
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(std::make_shared<BenchUser>());
        std::string error;
        if (!server.start(&error))
            std::abort();
        envelope.registerSessionKey("", kKey);
        envelope.installEchoOperation(server, sandbox::HostRole::BackEnd, kPath);
        KVHttpClientSettings::setBackEndBaseURL(server.baseURL(sandbox::HostRole::BackEnd));
        platform::Value fields = platform::Value::dictionary({ { "partner", "KV_IPHONE" }, { "amount", 100 },
            { "cardNo", "6222020200000000000" }, { "storeId", "10052" } });
        parameters = platform::Value::dictionary({ { "service", "bench_echo" },
            { "data", KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields)).value_or("") },
            { "encryptReply", "1" } });
        address = server.baseURL(sandbox::HostRole::BackEnd) + kPath;
    }
    const std::string& url() const { return address; }
};

World& world()
{
    static World instance;
    return instance;
}

// CPU seconds of the whole process so far.
double processCPUSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct CPUMeter {
    double start = processCPUSeconds();
    void report(benchmark::State& state) const
    {
        const double requests
            = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.counters["process_cpu_us_per_req"] = (processCPUSeconds() - start) / requests * 1e6;
    }
};

// One client round trip, answered on the main loop; false when it failed.
bool clientRoundTrip()
{
    auto& w = world();
    bool done = false;
    bool ok = false;
    KVHttpClient::sendRequest(
        w.url(), "POST", w.parameters,
        [&](const platform::Value& reply) {
            ok = reply["responseCode"] == platform::Value("0000");
            done = true;
        },
        [&](long, const std::string&) { done = true; });
    platform::RunLoop::main().runUntil([&] { return done; }, 10.0);
    return ok;
}

void BM_KVHttpClientRoundTrip(benchmark::State& state)
{
    world();
    CPUMeter cpu;
    for (auto _ : state) {
        if (!clientRoundTrip())
            state.SkipWithError("round trip failed");
    }
    cpu.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KVHttpClientRoundTrip)->UseRealTime();

// The same request and the same reply work as the client: the status and content type checked, the
// body parsed, the envelope opened, the inner JSON parsed. With `sameFields` the request also carries
// the header fields the client sends (the app's fields from the shared session's serializer, an empty
// one as curl sends it, Accept-Encoding, no Expect), so both send the same bytes.
class RawRoad {
public:
    explicit RawRoad(bool sameFields = false)
        : body_(platform::net::RequestSerializer::queryString(world().parameters))
        , url_(world().url())
        , curl_(curl_easy_init())
    {
        curl_easy_setopt(curl_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        if (!sameFields)
            return;
        auto& manager = KVAFNNetworkClient::shareAFNNetworkClient().manager();
        auto request
            = manager->requestSerializer().requestWithMethod("POST", url_, world().parameters, nullptr);
        if (!request)
            std::abort();
        for (const auto& [name, value] : manager->session()->configuration().httpAdditionalHeaders()) {
            if (!request->allHTTPHeaderFields().contains(name))
                request->setValueForHTTPHeaderField(value, name);
        }
        body_.assign(request->httpBody().begin(), request->httpBody().end());
        // "Name;" is curl's way to send a field with no value ("Name:" would take the field out).
        for (const auto& [name, value] : request->allHTTPHeaderFields())
            fields_ = curl_slist_append(fields_, (name + (value.empty() ? ";" : ": " + value)).c_str());
        fields_ = curl_slist_append(fields_, "Expect:");
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, fields_);
        curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
    }
    ~RawRoad()
    {
        curl_easy_cleanup(curl_);
        curl_slist_free_all(fields_);
    }
    RawRoad(const RawRoad&) = delete;
    RawRoad& operator=(const RawRoad&) = delete;

    // Empty when it failed.
    const char* roundTrip()
    {
        std::string reply;
        curl_easy_setopt(curl_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body_.c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl_) != CURLE_OK)
            return "curl request failed";
        long status = 0;
        char* type = nullptr;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl_, CURLINFO_CONTENT_TYPE, &type);
        if (status < 200 || status >= 300 || !type || std::strncmp(type, "application/json", 16) != 0)
            return "unexpected status or content type";
        auto outer = platform::Value::fromJSON(reply).value_or(platform::Value());
        const platform::Value& content = outer["responseContent"];
        auto plain = KVPBEUtil::pbeDecryptString(
            content.isString() ? std::optional<std::string>(content.string()) : std::nullopt);
        platform::Value opened = dictionaryFromJson(plain);
        if (!(opened["responseCode"] == platform::Value("0000")))
            return "reply did not open";
        benchmark::DoNotOptimize(opened);
        return nullptr;
    }

private:
    static size_t collect(char* data, size_t size, size_t count, void* user)
    {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }

    std::string body_;
    std::string url_;
    CURL* curl_;
    curl_slist* fields_ = nullptr;
};

// The bare request, curl's own fields only.
void BM_RawCurlWithDecode(benchmark::State& state)
{
    RawRoad road;
    CPUMeter cpu;
    for (auto _ : state) {
        if (const char* error = road.roundTrip()) {
            state.SkipWithError(error);
            break;
        }
    }
    cpu.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawCurlWithDecode)->UseRealTime();

// The anchor of `ratio=`: raw curl sending the client's request (see RawRoad).
void BM_RawCurlSameFieldsWithDecode(benchmark::State& state)
{
    RawRoad road(true);
    CPUMeter cpu;
    for (auto _ : state) {
        if (const char* error = road.roundTrip()) {
            state.SkipWithError(error);
            break;
        }
    }
    cpu.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawCurlSameFieldsWithDecode)->UseRealTime();

// The least any asynchronous client pays: hand the work to a thread of its own, post one value back
// to the main loop and wake it.
void BM_OwnThreadAndOnePostFloor(benchmark::State& state)
{
    auto& loop = platform::RunLoop::main();
    auto queue = platform::DispatchQueue::createSerial("benchmark.floor");
    CPUMeter cpu;
    for (auto _ : state) {
        bool done = false;
        queue->async([&] { loop.post([&] { done = true; }); });
        loop.runUntil([&] { return done; }, 10.0);
    }
    cpu.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OwnThreadAndOnePostFloor)->UseRealTime();

struct InterleavedTimes {
    double client = 0; // seconds per request, over every batch
    double raw = 0;
    double rawSame = 0;
    double medianRatio = 0; // client / raw
    double medianSameRatio = 0; // client / raw with the same fields
    int batches = 0;
};

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The client and both anchors in turn, in batches of `perBatch` requests; the order of the three
// turns round from one batch to the next.
InterleavedTimes runInterleaved(int rounds, int perBatch)
{
    world();
    RawRoad raw;
    RawRoad rawSame(true);
    auto timeBatch = [&](int road) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < perBatch; ++i) {
            const bool ok
                = road == 0 ? clientRoundTrip() : (road == 1 ? raw : rawSame).roundTrip() == nullptr;
            if (!ok)
                std::abort();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int road = 0; road < 3; ++road) // warm-up
        timeBatch(road);
    InterleavedTimes times;
    std::vector<double> ratios;
    std::vector<double> sameRatios;
    double totals[3] = { 0, 0, 0 };
    for (int round = 0; round < rounds; ++round) {
        double batch[3] = { 0, 0, 0 };
        for (int turn = 0; turn < 3; ++turn) {
            const int road = (round + turn) % 3;
            batch[road] = timeBatch(road);
            totals[road] += batch[road];
        }
        ratios.push_back(batch[0] / batch[1]);
        sameRatios.push_back(batch[0] / batch[2]);
    }
    if (rounds <= 0)
        return times;
    const double requests = static_cast<double>(rounds) * perBatch;
    times.batches = rounds;
    times.client = totals[0] / requests;
    times.raw = totals[1] / requests;
    times.rawSame = totals[2] / requests;
    times.medianRatio = medianOf(ratios);
    times.medianSameRatio = medianOf(sameRatios);
    return times;
}

// `--fixed=client:N` / `--fixed=raw:N` / `--fixed=raw-same:N`: N requests of one road, counted alone
// under callgrind.
int runFixed(const char* spec)
{
    const char* colon = std::strchr(spec, ':');
    const long count = colon ? std::strtol(colon + 1, nullptr, 10) : 0;
    const std::string road = colon ? std::string(spec, colon) : std::string(spec);
    if (count <= 0 || (road != "client" && road != "raw" && road != "raw-same")) {
        std::fprintf(stderr, "--fixed=client:N, --fixed=raw:N or --fixed=raw-same:N\n");
        return 2;
    }
    world();
    RawRoad raw(road == "raw-same");
    auto once = [&] { return road == "client" ? clientRoundTrip() : raw.roundTrip() == nullptr; };
    constexpr int kWarmUp = 20;
    for (int i = 0; i < kWarmUp; ++i) {
        if (!once())
            return 1;
    }
    const double cpuStart = processCPUSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    ROAD_START_COUNTING();
    long failed = 0;
    for (long i = 0; i < count; ++i)
        failed += once() ? 0 : 1;
    ROAD_STOP_COUNTING();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("fixed: %ld %s requests, %ld failed, %.1f us wall and %.1f us process CPU per request\n",
        count, road.c_str(), failed, wall / static_cast<double>(count) * 1e6,
        (processCPUSeconds() - cpuStart) / static_cast<double>(count) * 1e6);
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    platform::RunLoop::main(); // the benchmark's thread owns the main loop
    int rounds = 40;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--fixed=", 8) == 0)
            return runFixed(argv[i] + 8);
        if (std::strncmp(argv[i], "--interleaved=", 14) == 0) {
            rounds = std::atoi(argv[i] + 14);
            // Not one of Google Benchmark's flags: taken out before it reads the rest.
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            --i;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto client = reporter.times("BM_KVHttpClientRoundTrip");
    auto raw = reporter.times("BM_RawCurlSameFieldsWithDecode");
    auto floor = reporter.times("BM_OwnThreadAndOnePostFloor");
    if (client && raw && raw->real > 0) {
        std::printf(
            "blocks: KVHttpClient round trip / raw libcurl sending the same request with the same decode = "
            "%.2f (one benchmark after the other)\n",
            client->real / raw->real);
    }
    auto bare = reporter.times("BM_RawCurlWithDecode");
    if (client && bare && bare->real > 0) {
        std::printf("bare: KVHttpClient round trip / raw libcurl with curl's own fields only = %.2f\n",
            client->real / bare->real);
    }
    if (client && floor) {
        std::printf(
            "floor: own thread + one post to the main loop = %.1f us; the client is %.1f us above it\n",
            floor->real * 1e6, (client->real - floor->real) * 1e6);
    }
    if (rounds > 0) {
        constexpr int kPerBatch = 50;
        const auto times = runInterleaved(rounds, kPerBatch);
        std::printf(
            "interleaved: %d rounds of batches of %d; per request client %.1f us, raw libcurl with the same "
            "fields and decode %.1f us (ratio of the sums %.2f), bare raw libcurl with decode %.1f us (ratio "
            "of the sums %.2f)\n",
            times.batches, kPerBatch, times.client * 1e6, times.rawSame * 1e6, times.client / times.rawSame,
            times.raw * 1e6, times.client / times.raw);
        std::printf("ratio=%.2f anchor=BM_RawCurlSameFieldsWithDecode (KVHttpClient round trip / raw libcurl "
                    "sending the same request with the same decode, median of the interleaved batches) "
                    "bare=%.2f (against raw libcurl with curl's own fields only)\n",
            times.medianSameRatio, times.medianRatio);
    }
    benchmark::Shutdown();
    return 0;
}
