// The request envelope's encryption: KVPBEUtil (what every request and reply goes through) against a
// reference of the same algorithm on OpenSSL directly, as the routine first did it: MD5 applied 50
// times to derive key and vector at every call, a new DES-CBC context per call, hexadecimal text. Both
// give the same cipher text (checked before the runs). At the end the run prints `ratio=` lines: the
// reference's CPU time over KVPBEUtil's, measured in the same run (the speed-up; the goal is 3 or more).
#include "Benchmarks/Common/RunTimesReporter.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Injection/Injector.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "0123456789ABCDEF";
// Used by the reference alone; KVPBEUtil must arrive at the same cipher text without being handed
// it, or checkAgreement aborts the run.
constexpr const char* kSalt = "qd731648";
const std::string kRequest = "partner=KV_IPHONE&amount=100&cardNo=6222020200000000000&storeId=10052";

// Supplies the key to KVPBEUtil, whose calls take only the text. The field is public so
// checkAgreement can switch keys between passes.
class BenchUser : public KVUserInfoProtocol {
public:
    std::string key = kKey;
    std::string getRandomString() override { return key; }
    void setRandomString(const std::string& randomString) override { key = randomString; }
};

// The first call binds the user in the injector, so it has to come before any KVPBEUtil call;
// checkAgreement sees to that at the top of each benchmark.
std::shared_ptr<BenchUser>& user()
{
    static auto instance = [] {
        auto bound = std::make_shared<BenchUser>();
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(bound);
        return bound;
    }();
    return instance;
}

// A reply of about 2 KB, as a list query answers.
const std::string& replyText()
{
    static const std::string text = [] {
        std::string records;
        for (int i = 0; i < 11; ++i) {
            if (i > 0)
                records += ",";
            records += R"({"orderNo":"2017061512000)" + std::to_string(i)
                + R"(","amount":"128.50","fee":0.35,"status":1,"merchantName":"便利店 No.)"
                + std::to_string(i) + R"(","createTime":"2017-06-15 12:00:10","canRefund":true})";
        }
        return R"({"responseCode":"0000","responseMsg":"成功","data":{"total":57,"list":[)" + records + "]}}";
    }();
    return text;
}

// The reference: the algorithm as it first landed, with nothing kept between calls.
namespace reference {

// OpenSSL 3 keeps single DES in the legacy provider. Loading a provider explicitly stops the
// default one from loading by itself, so both are named here. The static makes it happen once, and
// a failure ends the program.
void loadProviders()
{
    static const bool loaded
        = [] { return OSSL_PROVIDER_load(nullptr, "default") && OSSL_PROVIDER_load(nullptr, "legacy"); }();
    if (!loaded)
        std::abort();
}

// Derives 16 bytes: MD5 over password followed by salt, then 49 more rounds, each over the digest
// before it. A 16-character password and the 8-character salt make a 24-byte seed, which shrinks
// to 16 bytes after the first round. The first half serves as the DES key, the second as the CBC
// vector.
std::vector<unsigned char> material(const std::string& password, const std::string& salt)
{
    // Only the algorithm handle is kept; the 50 rounds are repeated on every call, which is the
    // cost being compared.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    std::string seed = password + salt;
    std::vector<unsigned char> t(seed.begin(), seed.end());
    for (int i = 0; i < 50; ++i) {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(t.data(), t.size(), out, &length, md5, nullptr);
        t.assign(out, out + length);
    }
    return t;
}

// Runs one whole message through DES-CBC in either direction. Returns nullopt when any OpenSSL
// step fails, for instance when decrypting input that is not a multiple of 8 bytes or whose
// padding does not check out.
std::optional<std::vector<unsigned char>> des(
    bool encrypt, const std::vector<unsigned char>& input, const std::string& password)
{
    // The comma operator loads the providers before the fetch, which would find no DES-CBC
    // otherwise. Static initialisation runs once even when two threads arrive together.
    static EVP_CIPHER* const cipher = (loadProviders(), EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr));
    std::vector<unsigned char> t = material(password, kSalt);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    std::optional<std::vector<unsigned char>> result;
    if (EVP_CipherInit_ex2(context, cipher, t.data(), t.data() + 8, encrypt ? 1 : 0, nullptr) == 1) {
        // Padding adds 1 to 8 bytes, so 9 spare bytes are enough: 10 bytes of input become 16 in a
        // buffer of 19, and 16 become 24 in a buffer of 25.
        std::vector<unsigned char> out(input.size() + 9);
        int written = 0;
        int last = 0;
        if (EVP_CipherUpdate(context, out.data(), &written, input.data(), static_cast<int>(input.size())) == 1
            && EVP_CipherFinal_ex(context, out.data() + written, &last) == 1) {
            // Cuts the buffer to what was really written; on decryption this also drops the
            // padding.
            out.resize(static_cast<std::size_t>(written + last));
            result = std::move(out);
        }
    }
    // Reached on success and failure alike, so the context is freed either way.
    EVP_CIPHER_CTX_free(context);
    return result;
}

std::optional<std::string> encrypt(const std::string& plain, const std::string& password)
{
    auto out = des(true, std::vector<unsigned char>(plain.begin(), plain.end()), password);
    if (!out)
        return std::nullopt;
    // Upper case matters, as checkAgreement compares the hexadecimal text itself. Byte 0xA7
    // becomes "A7": 0xA7 >> 4 is 10, and 0xA7 & 15 is 7.
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(out->size() * 2);
    for (unsigned char byte : *out) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Takes digits of either case and reads any other character as 0. An odd last digit becomes the
// high half of its byte, so "A7B" gives 0xA7 and 0xB0.
std::optional<std::string> decrypt(const std::string& hex, const std::string& password)
{
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0'
            : c >= 'A' && c <= 'F'  ? c - 'A' + 10
            : c >= 'a' && c <= 'f'  ? c - 'a' + 10
                                    : 0;
    };
    std::vector<unsigned char> bytes;
    bytes.reserve(hex.size() / 2 + 1);
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(
            static_cast<unsigned char>(digit(hex[i]) << 4 | (i + 1 < hex.size() ? digit(hex[i + 1]) : 0)));
    auto out = des(false, bytes, password);
    if (!out)
        return std::nullopt;
    return std::string(out->begin(), out->end());
}

} // namespace reference

// Both sides must agree before their speeds mean anything.
void checkAgreement()
{
    static const bool checked = [] {
        user();
        for (const std::string& key : { std::string(kKey), std::string() }) {
            // Changing the key through the bound user proves that KVPBEUtil follows it: material
            // kept from the first key would fail the second pass.
            user()->key = key;
            auto ours = KVPBEUtil::pbeEncodeString(kRequest);
            // The tests run in order: a result must exist, equal the reference's text, and decrypt
            // back to the request.
            if (!ours || ours != reference::encrypt(kRequest, key)
                || KVPBEUtil::pbeDecryptString(ours) != kRequest) {
                std::fprintf(stderr, "KVPBEUtil and the reference disagree (key \"%s\")\n", key.c_str());
                std::abort();
            }
        }
        // The reference benchmarks pass kKey explicitly, so the user has to hold it again for both
        // sides to do the same work.
        user()->key = kKey;
        return true;
    }();
    (void)checked;
}

void BM_EnvelopeEncryptDecrypt(benchmark::State& state)
{
    checkAgreement();
    for (auto _ : state) {
        auto cipher = KVPBEUtil::pbeEncodeString(kRequest);
        auto back = KVPBEUtil::pbeDecryptString(cipher);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvelopeEncryptDecrypt);

void BM_ReferenceEncryptDecrypt(benchmark::State& state)
{
    checkAgreement();
    for (auto _ : state) {
        auto cipher = reference::encrypt(kRequest, kKey);
        auto back = reference::decrypt(*cipher, kKey);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceEncryptDecrypt);

void BM_ReplyDecrypt(benchmark::State& state)
{
    checkAgreement();
    // Encrypted once before the loop, and by the reference in both reply benchmarks, so both
    // decryptors get the same input and only decryption is timed.
    const std::string cipher = *reference::encrypt(replyText(), kKey);
    for (auto _ : state) {
        auto plain = KVPBEUtil::pbeDecryptString(cipher);
        benchmark::DoNotOptimize(plain);
    }
    // Counts the plain text's bytes, not the hexadecimal input, which is more than twice as long.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * replyText().size()));
}
BENCHMARK(BM_ReplyDecrypt);

void BM_ReferenceReplyDecrypt(benchmark::State& state)
{
    checkAgreement();
    const std::string cipher = *reference::encrypt(replyText(), kKey);
    for (auto _ : state) {
        auto plain = reference::decrypt(cipher, kKey);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * replyText().size()));
}
BENCHMARK(BM_ReferenceReplyDecrypt);

// The main thread and the transport thread encrypt and decrypt at the same time.
void BM_EnvelopeEncryptDecryptTwoThreads(benchmark::State& state)
{
    // Both threads enter here; the static inside lets one run the check while the other waits, so
    // the key no longer changes once the loops start.
    checkAgreement();
    for (auto _ : state) {
        auto cipher = KVPBEUtil::pbeEncodeString(kRequest);
        auto back = KVPBEUtil::pbeDecryptString(cipher);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnvelopeEncryptDecryptTwoThreads)->Threads(2)->UseRealTime();

} // namespace

namespace {

// How many times faster ours runs than the anchor, in CPU time.
void printSpeedUp(
    const RunTimesReporter& reporter, const char* what, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || a->cpu <= 0)
        return;
    // The anchor is divided by ours, so larger is better: 30 µs against 6 µs gives ratio=5.00. CPU
    // times are in seconds per iteration, which makes 1 / cpu the rate.
    std::printf("%s: %s / %s ratio=%.2f (%.0f per second)\n", what, anchor.c_str(), ours.c_str(),
        b->cpu / a->cpu, 1 / a->cpu);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSpeedUp(reporter, "envelope encrypt+decrypt (speed-up, goal >= 3)", "BM_EnvelopeEncryptDecrypt",
        "BM_ReferenceEncryptDecrypt");
    printSpeedUp(reporter, "2 KB reply decrypt (speed-up)", "BM_ReplyDecrypt", "BM_ReferenceReplyDecrypt");
    benchmark::Shutdown();
    return 0;
}
