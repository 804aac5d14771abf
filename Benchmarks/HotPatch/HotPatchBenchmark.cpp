// Two measurements, each with its anchor in the same run:
// - the check and unpack of a 1 MiB hot-patch package as the app does it (signature of the reply with
//   the environment's key, the file's MD5 against the signed digest, gunzip, PBE decryption, UTF-8)
//   against the same OpenSSL and zlib calls alone (one verify, one MD5, one inflate, one DES-CBC);
// - frames through the card recogniser at 1280 × 720 (the page's path: the frame to the session, the
//   capture queue, the recogniser reading the card rectangle) against the code reader alone on the same
//   rectangle's picture, as frames per second.
// The `ratio=` lines are the anchor's time over ours (below 1: ours does more).
#include "../Common/RunTimesReporter.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "Kits/CardRecognitionKit/CardRecognitionKit.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Sandbox/Backend/HotPatch/HotPatchRole.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Src/Application/HotPatch/KVHotPatch.h"
#include "Src/Application/HotPatch/KVHotPatchSettings.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

struct PatchFixture {
    std::string folder;
    std::string path;
    platform::Data package;
    platform::Value reply;
    std::string signedText;
    std::string publicKey;
    std::shared_ptr<KVHotPatch> hotPatch;
};

const PatchFixture& patchFixture()
{
    static const PatchFixture fixture = [] {
        PatchFixture made;
        made.folder
            = (std::filesystem::temp_directory_path() / ("hotpatch-bench-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(made.folder);
        made.path = made.folder + "/hotpatch.pkg";
        std::mt19937 random(7);
        std::string script;
        script.reserve(1 << 20);
        while (script.size() < (1u << 20) - 64)
            script += "hotPatch.log('" + std::to_string(random()) + "');\n";
        made.package = *sandbox::HotPatchRole::makePackage(
            script, KVHotPatchSettings::password(), KVCryptoSettings::pbeSalt());
        if (!platform::FileManager::writeAtomically(made.path, made.package)) {
            std::fprintf(stderr, "could not write the package\n");
            std::abort();
        }
        auto keys = sandbox::WalletKeyPair::generate();
        made.publicKey = keys->publicKeyBase64();
        auto& environment = KVRemoteAPIEnvObject::shareInstance();
        environment.setProductionPublicKey(made.publicKey);
        environment.setTestPublicKey(made.publicKey);
        PlumoraRSAWrapper::shareInstance().reset();
        const std::string md5 = platform::DataEncoding::hexString(
            platform::Digest::md5(made.package), platform::DataEncoding::HexCase::Lower);
        made.reply = platform::Value::dictionary(
            { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "status", "1" },
                { "url", "https://127.0.0.1/hotpatch/1.pkg" }, { "md5", md5 }, { "version", "3" } });
        made.signedText = KVHotPatch::signedText(made.reply);
        made.reply.set("singe", *keys->signSHA1(made.signedText));
        made.hotPatch = KVHotPatch::create();
        if (!made.hotPatch->validateResponseMsg(made.reply) || !KVHotPatch::validateHotPatch(made.path, md5)
            || !KVHotPatch::openPackage(made.package)) {
            std::fprintf(stderr, "the package does not pass its own checks\n");
            std::abort();
        }
        return made;
    }();
    return fixture;
}

void BM_HotPatchCheckAndUnpack(benchmark::State& state)
{
    const auto& fixture = patchFixture();
    const std::string md5 = fixture.reply["md5"].string();
    for (auto _ : state) {
        bool ok = fixture.hotPatch->validateResponseMsg(fixture.reply);
        ok = ok && KVHotPatch::validateHotPatch(fixture.path, md5);
        auto bytes = platform::FileManager::contentsAtPath(fixture.path);
        auto script = bytes ? KVHotPatch::openPackage(*bytes) : std::nullopt;
        if (!ok || !script)
            state.SkipWithError("check failed");
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.package.size()));
}
BENCHMARK(BM_HotPatchCheckAndUnpack)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work in direct library calls: no files twice, no texts, no settings.
void BM_RawOpenSSLAndZlib(benchmark::State& state)
{
    const auto& fixture = patchFixture();
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
    auto der = *platform::DataEncoding::dataFromBase64(fixture.publicKey);
    const unsigned char* cursor = der.data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size()));
    auto signature = *platform::DataEncoding::dataFromBase64(fixture.reply["singe"].string());
    const std::string password = KVHotPatchSettings::password();
    const std::string salt = KVCryptoSettings::pbeSalt();
    for (auto _ : state) {
        EVP_MD_CTX* verify = EVP_MD_CTX_new();
        int verified = EVP_DigestVerifyInit(verify, nullptr, EVP_sha1(), nullptr, key) == 1
            && EVP_DigestVerify(verify, signature.data(), signature.size(),
                   reinterpret_cast<const unsigned char*>(fixture.signedText.data()),
                   fixture.signedText.size())
                == 1;
        EVP_MD_CTX_free(verify);
        auto bytes = platform::FileManager::contentsAtPath(fixture.path);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        EVP_Digest(bytes->data(), bytes->size(), digest, &digestLength, EVP_md5(), nullptr);
        platform::Data inflated(bytes->size() + 64);
        z_stream stream {};
        inflateInit2(&stream, 31);
        stream.next_in = bytes->data();
        stream.avail_in = static_cast<uInt>(bytes->size());
        stream.next_out = inflated.data();
        stream.avail_out = static_cast<uInt>(inflated.size());
        inflate(&stream, Z_FINISH);
        inflated.resize(stream.total_out);
        inflateEnd(&stream);
        unsigned char material[16];
        EVP_Digest(nullptr, 0, material, nullptr, EVP_md5(), nullptr);
        std::string round = password + salt;
        EVP_Digest(round.data(), round.size(), material, nullptr, EVP_md5(), nullptr);
        for (int i = 1; i < 50; ++i)
            EVP_Digest(material, 16, material, nullptr, EVP_md5(), nullptr);
        EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
        EVP_CIPHER* des = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
        platform::Data plain(inflated.size() + 16);
        int written = 0;
        int last = 0;
        EVP_DecryptInit_ex(cipher, des, nullptr, material, material + 8);
        EVP_DecryptUpdate(cipher, plain.data(), &written, inflated.data(), static_cast<int>(inflated.size()));
        const bool opened = EVP_DecryptFinal_ex(cipher, plain.data() + written, &last) == 1;
        EVP_CIPHER_free(des);
        EVP_CIPHER_CTX_free(cipher);
        if (!verified || !opened)
            state.SkipWithError("raw check failed");
        benchmark::DoNotOptimize(plain);
    }
    EVP_PKEY_free(key);
    if (legacy)
        OSSL_PROVIDER_unload(legacy);
    if (base)
        OSSL_PROVIDER_unload(base);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.package.size()));
}
BENCHMARK(BM_RawOpenSSLAndZlib)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1280 × 720 camera picture with a bank card's code inside the card rectangle of a 320-point screen.
struct FrameFixture {
    platform::device::VideoFrame frame;
    platform::gfx::Rect rect { { 146.25, 112.5 }, { 787.5, 495 } };
    std::shared_ptr<platform::gfx::Image> crop;
};

const FrameFixture& frameFixture()
{
    static const FrameFixture fixture = [] {
        FrameFixture made;
        const int width = 1280;
        const int height = 720;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 255);
        auto code = platform::gfx::Codes::qrCodeImage("CARD:6222021234567890123");
        const int cx = static_cast<int>(made.rect.origin.x + made.rect.size.width / 2);
        const int cy = static_cast<int>(made.rect.origin.y + made.rect.size.height / 2);
        for (int y = 0; y < code->pixelHeight(); ++y) {
            for (int x = 0; x < code->pixelWidth(); ++x) {
                const std::uint8_t v = code->colorAtPixel(x, y).red() < 0.5 ? 0 : 255;
                std::uint8_t* out = rgb.data()
                    + (static_cast<std::size_t>(cy - code->pixelHeight() / 2 + y) * width + cx
                          - code->pixelWidth() / 2 + x)
                        * 3;
                out[0] = out[1] = out[2] = v;
            }
        }
        made.frame = platform::device::VideoFrame::fromRGB(rgb.data(), width, height, width * 3, 3);
        const int x0 = 146, y0 = 112, x1 = 934, y1 = 608;
        std::vector<std::uint32_t> pixels;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t v = made.frame.luma[static_cast<std::size_t>(y) * width + x];
                pixels.push_back(0xff000000u | (v << 16) | (v << 8) | v);
            }
        }
        made.crop = platform::gfx::Image::fromPixels(x1 - x0, y1 - y0, pixels.data());
        return made;
    }();
    return fixture;
}

void BM_CardFramesThroughTheRecogniser(benchmark::State& state)
{
    const auto& fixture = frameFixture();
    auto session = platform::device::CaptureSession::create();
    auto queue = platform::DispatchQueue::createSerial("VideoDataOutputQueue");
    std::atomic<long> recognised { 0 };
    session->addInput(platform::device::CaptureDevice::defaultVideoDevice());
    session->setVideoDataOutput(
        [&](const platform::device::VideoFrame& frame) {
            CardRecognizer::bankCardRecognizer().detect(
                frame, fixture.rect, nullptr, [&](const platform::Value&) { ++recognised; });
        },
        queue);
    session->startRunning();
    for (auto _ : state) {
        session->feedFrame(fixture.frame);
        queue->drain();
    }
    if (recognised.load() != static_cast<long>(state.iterations()))
        state.SkipWithError("a frame was not recognised");
    state.counters["fps"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CardFramesThroughTheRecogniser)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CodeReaderAlone(benchmark::State& state)
{
    const auto& fixture = frameFixture();
    for (auto _ : state) {
        auto codes = platform::gfx::Codes::readCodes(*fixture.crop);
        if (codes.empty())
            state.SkipWithError("no code");
        benchmark::DoNotOptimize(codes);
    }
    state.counters["fps"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CodeReaderAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("BM_HotPatchCheckAndUnpack");
    auto raw = reporter.times("BM_RawOpenSSLAndZlib");
    if (ours && raw && ours->real > 0)
        std::printf(
            "hot-patch check and unpack, %.2f MiB: ours %.2f ms, raw calls %.2f ms ratio=%.2f (raw time / "
            "ours)\n",
            static_cast<double>(patchFixture().package.size()) / (1024.0 * 1024.0), ours->real * 1e3,
            raw->real * 1e3, raw->real / ours->real);
    auto frames = reporter.times("BM_CardFramesThroughTheRecogniser");
    auto reader = reporter.times("BM_CodeReaderAlone");
    if (frames && reader && frames->real > 0)
        std::printf(
            "card frames at 1280x720: %.1f fps through the recogniser, %.1f fps code reader alone ratio=%.2f "
            "(reader time / ours)\n",
            1.0 / frames->real, 1.0 / reader->real, reader->real / frames->real);
    std::error_code ignored;
    std::filesystem::remove_all(patchFixture().folder, ignored);
    benchmark::Shutdown();
    return 0;
}
