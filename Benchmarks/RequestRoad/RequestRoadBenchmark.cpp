#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Injection/Injector.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxServer.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Platform/Net/RequestSerializer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kKey = "0123456789ABCDEF";
constexpr const char* kPath = "/ridozaze/bench/echo.do";

class BenchUser : public KVUserInfoProtocol {
public:
    std::string getRandomString() override { return kKey; }
    void setRandomString(const std::string&) override {}
};

struct World {
    sandbox::SandboxServer server;
    sandbox::BackendEnvelope envelope;
    platform::Value parameters;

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
    }
    std::string url() const { return server.baseURL(sandbox::HostRole::BackEnd) + kPath; }
};

World& world()
{
    static World instance;
    return instance;
}

void BM_EnvelopeEncryptDecrypt(benchmark::State& state)
{
    world();
    const std::string plain = "partner=KV_IPHONE&amount=100&cardNo=6222020200000000000&storeId=10052";
    for (auto _ : state) {
        auto cipher = KVPBEUtil::pbeEncodeString(plain);
        auto back = KVPBEUtil::pbeDecryptString(cipher);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvelopeEncryptDecrypt);

void BM_KVHttpClientRoundTrip(benchmark::State& state)
{
    auto& w = world();
    auto& loop = platform::RunLoop::main();
    auto tick = loop.addTimer(0.001, true, [] {});
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        KVHttpClient::sendRequest(w.url(), "POST", w.parameters,
            [&](const platform::Value& reply) {
                ok = reply["responseCode"] == platform::Value("0000");
                done = true;
            },
            [&](long, const std::string&) { done = true; });
        loop.runUntil([&] { return done; }, 10.0);
        if (!ok)
            state.SkipWithError("round trip failed");
    }
    loop.cancelTimer(tick);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KVHttpClientRoundTrip)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_RawCurlRoundTrip(benchmark::State& state)
{
    auto& w = world();
    const std::string body = platform::net::RequestSerializer::queryString(w.parameters);
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        std::string reply;
        curl_easy_setopt(curl, CURLOPT_URL, w.url().c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        if (curl_easy_perform(curl) != CURLE_OK || reply.find("encryptFalg") == std::string::npos)
            state.SkipWithError("curl request failed");
    }
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawCurlRoundTrip)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
