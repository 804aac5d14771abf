// The payment component's request side: the order key's PBE and the server key's chunked RSA of a 2 KB
// text (per second), and one 2.0 round trip to the sandbox's echo operation over HTTPS (encryption,
// session, transport, main-loop delivery, reply decryption) next to a raw libcurl POST of the very same
// body and cookie to the same server, in one run. `ratio=` is the client's time over libcurl's.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQPasswdUtil.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Crypto/WQRSAWrapper.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using platform::Value;

const std::string& text2K()
{
    static const std::string text = [] {
        std::string t;
        while (t.size() < 2048)
            t += R"({"payOrderId":"P2017061512000","payMode":"QuickPay","memo":"便利店"})";
        t.resize(2048);
        return t;
    }();
    return text;
}

struct Bench {
    std::unique_ptr<sandbox::SandboxServer> server;
    std::string echoURL;
    std::string echoBody;
    std::string cookie;
};

Bench& bench()
{
    static Bench* instance = [] {
        auto* made = new Bench;
        const auto home
            = std::filesystem::temp_directory_path() / ("payment-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        platform::Home::setRoot(home.string());
        made->server = std::make_unique<sandbox::SandboxServer>();
        if (!made->server->start())
            std::abort();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { made->server->trustedAuthority() });
        const std::string base = made->server->baseURL(sandbox::HostRole::PaymentServer, true)
            + sandbox::PaymentServer::kBasePath;
        auto& settings = VAZUdoVADSettings::shared();
        auto env = settings.environment(3);
        env.sdkServiceBase = base;
        env.rsaPublicKey = sandbox::PaymentServer::publicKeyBase64();
        settings.setEnvironment(3, env);
        settings.setPayloadSalt(sandbox::PaymentServer::kSalt);
        VAZUdoVAD::setSDKRemoteAPIEnv(3);

        // An order: its description opens the server session the echo requests run in.
        KVMPayRequest request;
        request.setMerchantAppId("A0001");
        request.setOrderString("benchmark-order");
        bool opened = false;
        WQNetWorkClient::renderCashierDeskWithParameters(
            WQOutOrder(request).description(), 0, [&](const auto&) { opened = true; },
            [&](const std::string&, const auto&) { opened = true; });
        platform::RunLoop::main().runUntil([&] { return opened; }, 30.0);

        int done = 0;
        WQNetWorkClient::requestWithUrl(
            sandbox::PaymentServer::kEchoPath, Value::dictionary({ { "text", text2K() } }),
            [&](const Value&) { ++done; }, [&](const std::string&, const auto&) { std::abort(); });
        platform::RunLoop::main().runUntil([&] { return done > 0; }, 30.0);
        auto sent = made->server->lastRequest(sandbox::HostRole::PaymentServer,
            std::string(sandbox::PaymentServer::kBasePath) + "/" + sandbox::PaymentServer::kEchoPath);
        if (!sent)
            std::abort();
        made->echoURL = base + "/" + sandbox::PaymentServer::kEchoPath;
        made->echoBody = sent->body;
        made->cookie = std::string(sandbox::PaymentServer::kSessionCookie) + "="
            + sent->cookie(sandbox::PaymentServer::kSessionCookie);
        return made;
    }();
    return *instance;
}

void BM_PBEEncrypt2K(benchmark::State& state)
{
    const platform::Data plain(text2K().begin(), text2K().end());
    const std::string key = "Ab3dE6gH";
    for (auto _ : state) {
        auto cipher = WQPasswdUtil::encryptData(plain, key);
        benchmark::DoNotOptimize(cipher);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PBEEncrypt2K);

void BM_RSAEncrypt2K(benchmark::State& state)
{
    bench();
    for (auto _ : state) {
        auto cipher = WQRSAWrapper::sharedWrapper().encryptForData(text2K());
        if (!cipher)
            state.SkipWithError("no RSA cipher");
        benchmark::DoNotOptimize(cipher);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RSAEncrypt2K);

void BM_ClientEchoRoundTrip(benchmark::State& state)
{
    bench();
    const Value parameters = Value::dictionary({ { "text", text2K() } });
    for (auto _ : state) {
        int done = 0;
        WQNetWorkClient::requestWithUrl(
            sandbox::PaymentServer::kEchoPath, parameters, [&](const Value&) { ++done; },
            [&](const std::string&, const auto&) { ++done; });
        platform::RunLoop::main().runUntil([&] { return done > 0; }, 30.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClientEchoRoundTrip)->UseRealTime();

size_t paymentBenchDiscard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

void BM_CurlEchoRoundTrip(benchmark::State& state)
{
    auto& b = bench();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, b.echoURL.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &paymentBenchDiscard);
    curl_easy_setopt(easy, CURLOPT_CAINFO, b.server->caFile().c_str());
    curl_easy_setopt(easy, CURLOPT_COOKIE, b.cookie.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, b.echoBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(b.echoBody.size()));
    for (auto _ : state) {
        if (curl_easy_perform(easy) != CURLE_OK)
            state.SkipWithError("curl failed");
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurlEchoRoundTrip)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto pbe = reporter.times("BM_PBEEncrypt2K"))
        std::printf("PBE of a 2 KB text: %.0f per second\n", 1 / pbe->cpu);
    if (auto rsa = reporter.times("BM_RSAEncrypt2K"))
        std::printf("RSA of a 2 KB text: %.0f per second\n", 1 / rsa->cpu);
    auto client = reporter.times("BM_ClientEchoRoundTrip");
    auto curl = reporter.times("BM_CurlEchoRoundTrip");
    if (client && curl && curl->real > 0)
        std::printf("2.0 echo round trip: client %.3f ms, raw libcurl %.3f ms, ratio=%.2f\n",
            client->real * 1e3, curl->real * 1e3, client->real / curl->real);
    benchmark::Shutdown();
    if (bench().server)
        bench().server->stop();
    return 0;
}
