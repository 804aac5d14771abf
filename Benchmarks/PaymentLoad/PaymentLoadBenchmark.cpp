// The sandbox under load over loopback HTTPS, as the wallet back end serves it: envelope round trips of
// the payment server, payments from many clients at once whose ledger must add up, and bulk bodies of
// 20 KB and 200 KB from 30-40 clients. Each phase has a fixed count and stops by itself; it prints the
// requests per second, what was lost (a request without its answer, or a payment the ledger lacks), the
// open descriptors before and after (they stay flat) and the resident memory after the run.
// `ratio=` is the payments' rate over the bare envelope round trips' rate of the same run: the cost of
// settling a payment in its transaction. `--scale=N` divides every count by N for a quick look.

#include "Tests/Sandbox/PaymentWireClient.h"

#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/WalletBackEnd.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using paymentwire::PaymentWireClient;
using platform::Value;
using sandbox::PaymentCashier;

constexpr const char* kBulkPath = "/bench/bulk";
constexpr const char* kInitPath = "showNewCashier/sdkShowNewCashierAndCouponsByPayOrderId.do";

long openDescriptors()
{
    long n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

struct Phase {
    std::string name;
    long requests = 0;
    long answered = 0;
    double seconds = 0;
    double perSecond() const { return seconds > 0 ? static_cast<double>(answered) / seconds : 0; }
};

// `clients` threads share `requests` between them; `one(client, index)` answers whether the request
// was answered as it should be.
Phase runPhase(const std::string& name, int clients, long requests,
    const std::function<std::unique_ptr<PaymentWireClient>(int)>& makeClient,
    const std::function<bool(PaymentWireClient&, int, long)>& one)
{
    Phase phase;
    phase.name = name;
    phase.requests = requests;
    std::atomic<long> next { 0 };
    std::atomic<long> answered { 0 };
    std::vector<std::unique_ptr<PaymentWireClient>> made;
    for (int c = 0; c < clients; ++c)
        made.push_back(makeClient(c));
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            for (long i = next++; i < requests; i = next++)
                if (one(*made[static_cast<std::size_t>(c)], c, i))
                    ++answered;
        });
    for (auto& thread : threads)
        thread.join();
    phase.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    phase.answered = answered.load();
    return phase;
}

std::string codeOf(const std::optional<Value>& reply)
{
    if (!reply || !(*reply)["responseCode"].isString())
        return "-";
    return (*reply)["responseCode"].string();
}

} // namespace

int main(int argc, char** argv)
{
    long scale = 1;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            scale = std::max(1L, std::atol(argv[i] + 8));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const auto folder
        = std::filesystem::temp_directory_path() / ("payment-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    sandbox::SandboxServer::Options options;
    options.logCapacity = 200;
    options.loggedBodyBytes = 1024;
    sandbox::SandboxServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "the sandbox did not start: %s\n", error.c_str());
        return 1;
    }
    auto backEnd = sandbox::WalletBackEnd::install(server, folder.string(), &error);
    if (!backEnd) {
        std::fprintf(stderr, "the back end did not install: %s\n", error.c_str());
        return 1;
    }
    server.handle(
        sandbox::HostRole::PaymentServer, "POST", kBulkPath, [](const sandbox::SandboxRequest& request) {
            return sandbox::SandboxReply::text(std::to_string(request.body.size()));
        });
    auto& store = server.store();
    const std::string payer = sandbox::LoginRole::demoAccount().loginName;
    const std::string wire
        = PaymentCashier::simpleWireForm(sandbox::LoginRole::demoAccount().simplePayPassword);
    const std::string base = server.baseURL(sandbox::HostRole::PaymentServer, true);
    long sessions = 0;
    auto walletClient = [&](int) {
        const std::string session = "LOAD" + std::to_string(++sessions);
        (void)store.execute(
            "INSERT INTO login_sessions(session_id, alias, random_key, issued_at) VALUES(?, ?, 'k', 0)",
            { session, payer });
        return std::make_unique<PaymentWireClient>(base, server.caFile(), session);
    };
    // An order of the payer per payment, and one to open each client's session on.
    const long payments = 3000 / scale;
    for (long i = 0; i < payments + 64; ++i) {
        PaymentCashier::Order order;
        order.payOrderId = "LOAD-" + std::to_string(i);
        order.merchantOrderId = "M" + order.payOrderId;
        order.alias = payer;
        order.totalFen = 1 + i % 5;
        (void)PaymentCashier::createOrder(store, order);
    }
    auto openedClient = [&](int c) {
        auto made = walletClient(c);
        (void)made->open(kInitPath,
            Value::dictionary({ { "authInfo",
                Value::dictionary({ { "payOrderId", "LOAD-" + std::to_string(payments + c) } }) } }));
        return made;
    };
    const long descriptorsBefore = openDescriptors();
    std::vector<Phase> phases;

    phases.push_back(runPhase(
        "envelope round trips", 32, 6000 / scale, openedClient, [](PaymentWireClient& client, int, long i) {
            const Value sent = Value::dictionary({ { "n", i } });
            auto reply = client.call(sandbox::PaymentServer::kEchoPath, sent);
            return codeOf(reply) == "0000" && (*reply)["responseData"]["echo"] == sent;
        }));

    const long long before = PaymentCashier::balanceFen(store, payer);
    phases.push_back(
        runPhase("payments", 16, payments, openedClient, [&](PaymentWireClient& client, int, long i) {
            const Value submission = Value::dictionary({ { "payOrderId", "LOAD-" + std::to_string(i) },
                { "simplePass", "1" }, { "payPwd", wire }, { "installment", "1" },
                { "payMode",
                    Value::array({ Value::dictionary({ { "payTypeCode", PaymentCashier::kBalanceTypeCode },
                        { "payMoney", Value(1 + i % 5) } }) }) } });
            return codeOf(client.call("pays/submitPays.do", submission)) == "0000";
        }));
    long long due = 0;
    for (long i = 0; i < payments; ++i)
        due += 1 + i % 5;
    const long long charged = before - PaymentCashier::balanceFen(store, payer);
    const long long billed
        = store
              .queryRow("SELECT COALESCE(SUM(amount_fen), 0) AS fen FROM bills WHERE alias = ? "
                        "AND pay_order_id LIKE 'LOAD-%'",
                  { payer })["fen"]
              .integerValue();

    const std::string body20(20 * 1024, 'a');
    const std::string body200(200 * 1024, 'b');
    auto plainClient = [&](int) { return std::make_unique<PaymentWireClient>(base, server.caFile()); };
    auto bulk = [](const std::string& body) {
        return [&body](PaymentWireClient& client, int, long) {
            std::size_t bytes = 0;
            const long status = client.postRaw(kBulkPath, body, &bytes);
            const bool answered = status == 200 && bytes == std::to_string(body.size()).size();
            static std::atomic<bool> told { false };
            if (!answered && !told.exchange(true))
                std::fprintf(stderr, "a bulk request was answered %ld with %zu bytes\n", status, bytes);
            return answered;
        };
    };
    phases.push_back(runPhase("20 KB bodies", 32, 12000 / scale, plainClient, bulk(body20)));
    phases.push_back(runPhase("200 KB bodies", 40, 6000 / scale, plainClient, bulk(body200)));

    // The server closes a connection its client left once the keep-alive second has passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const long descriptorsAfter = openDescriptors();
    long lost = 0;
    for (const auto& phase : phases) {
        lost += phase.requests - phase.answered;
        std::printf("%-22s requests=%ld answered=%ld lost=%ld seconds=%.2f requests_per_second=%.0f\n",
            phase.name.c_str(), phase.requests, phase.answered, phase.requests - phase.answered,
            phase.seconds, phase.perSecond());
    }
    std::printf("ledger due=%lld charged=%lld billed=%lld %s\n", due, charged, billed,
        due == charged && due == billed ? "adds_up" : "DOES_NOT_ADD_UP");
    std::printf("descriptors_before=%ld descriptors_after=%ld (the clients closed)\n", descriptorsBefore,
        descriptorsAfter);
    std::printf("rss_after_kb=%ld\n", residentKilobytes());
    std::printf("ratio=%.3f (payments per second over envelope round trips per second)\n",
        phases[0].perSecond() > 0 ? phases[1].perSecond() / phases[0].perSecond() : 0.0);
    backEnd.reset();
    server.stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    curl_global_cleanup();
    return lost == 0 && due == charged && due == billed ? 0 : 1;
}
