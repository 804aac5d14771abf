// What the payment code costs to draw and to read. BarCodeCreate's 188 × 188 QR code (redrawn at five
// times the size) and its 332-wide Code 128 bar code, and the offline generator, each against the
// bare platform drawing of the same text (Codes::qrCodeImage, Codes::code128Image); and reading the
// codes of a 640 × 480 camera picture holding the QR code against reading the bare QR image. The
// program prints `ratio=` lines, each over its anchor measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Src/KVQRCodeScan/Model/OfflinePaymentCode.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::gfx::Codes;
using platform::gfx::Image;

const std::string kCode = "8321234567890123456";

OfflinePaymentCodeTables benchTables()
{
    OfflinePaymentCodeTables tables;
    for (int step = 0; step < 120; ++step)
        tables.stepPermutation[step] = (step * 7 + 3) % 120;
    tables.patterns[0] = { { 0, 1, 0, 1 }, { 2, 3, 1, 0 }, { 5, 2, 0, 1 }, { 9, 4, 1, 0 } };
    tables.patterns[1] = { { 1, 2, 1, 0 }, { 4, 1, 0, 1 }, { 8, 4, 0, 1 } };
    tables.digitPairs
        = { { { 0, 9 }, { 1, 14 }, { 2, 7 }, { 3, 12 }, { 4, 11 }, { 5, 15 }, { 6, 10 }, { 8, 13 } } };
    return tables;
}

// A 640 × 480 grey scene with the 940-pixel QR code scaled into its middle third.
std::shared_ptr<Image> cameraPicture()
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    auto code = BarCodeCreate::createQRCodeImageWithString(kCode, { 60, 60 });
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0xFFEEEEEEu);
    const int left = (kWidth - code->pixelWidth()) / 2;
    const int top = (kHeight - code->pixelHeight()) / 2;
    for (int y = 0; y < code->pixelHeight(); ++y)
        std::memcpy(&pixels[(top + y) * kWidth + left], code->pixelBytes() + y * code->bytesPerRow(),
            static_cast<std::size_t>(code->pixelWidth()) * 4);
    return Image::fromPixels(kWidth, kHeight, pixels.data(), 1.0);
}

void BareQRCode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Codes::qrCodeImage(kCode, platform::gfx::QRErrorCorrection::Low, 1, 1));
}
BENCHMARK(BareQRCode);

// The platform drawing the same code at whole modules of about the same size (940 pixels).
void BareQRCodeAt940(benchmark::State& state)
{
    const int modules = Codes::qrCodeImage(kCode, platform::gfx::QRErrorCorrection::Low, 1, 1)->pixelWidth();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Codes::qrCodeImage(kCode, platform::gfx::QRErrorCorrection::Low, 940 / modules, 1));
}
BENCHMARK(BareQRCodeAt940);

void PaymentQRCode188(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BarCodeCreate::createQRCodeImageWithString(kCode, { 188, 188 }));
}
BENCHMARK(PaymentQRCode188);

void BareCode128(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Codes::code128Image(kCode, 2, 61, 10));
}
BENCHMARK(BareCode128);

void PaymentBarCode332(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BarCodeCreate::createBarCodeImageWithString(kCode, { 332, 61 }));
}
BENCHMARK(PaymentBarCode332);

void OfflineGenerator(benchmark::State& state)
{
    const auto tables = benchTables();
    char output[24];
    for (auto _ : state) {
        benchmark::DoNotOptimize(makeOfflinePaymentCode("20261217103000", "123456789", output, tables));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OfflineGenerator);

void ReadBareQRImage(benchmark::State& state)
{
    auto code = BarCodeCreate::createQRCodeImageWithString(kCode, { 60, 60 });
    for (auto _ : state)
        benchmark::DoNotOptimize(Codes::readCodes(*code));
}
BENCHMARK(ReadBareQRImage);

void ReadCameraPicture640x480(benchmark::State& state)
{
    auto picture = cameraPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(Codes::readCodes(*picture));
}
BENCHMARK(ReadCameraPicture640x480);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* ours, const char* anchor, const char* what) {
        auto a = reporter.times(ours);
        auto b = reporter.times(anchor);
        if (a && b && b->cpu > 0)
            std::printf("%s: %s / %s ratio=%.4f\n", what, ours, anchor, a->cpu / b->cpu);
    };
    ratio("PaymentQRCode188", "BareQRCodeAt940", "the 188 x 188 payment QR code (940 pixels)");
    ratio("PaymentQRCode188", "BareQRCode", "the same against the bare one-pixel modules");
    ratio("PaymentBarCode332", "BareCode128", "the 332-wide payment bar code");
    ratio("OfflineGenerator", "BareQRCode", "one offline code");
    ratio("ReadCameraPicture640x480", "ReadBareQRImage", "reading a 640 x 480 camera picture");
    benchmark::Shutdown();
    return 0;
}
