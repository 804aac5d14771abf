// What one frame of the asset analysis's ring sweep costs: the ring view with twelve values parted by
// white gaps, its cover over the part the sweep has not reached yet, and its two centre labels,
// rendered as the screen renders it; against stroking a single ring of the same size once into a
// context of the same size. The ring redraws on every frame of its 1-second sweep, so the frame time
// decides whether the sweep keeps up at 60 frames a second. The program prints a `ratio=` line: the
// frame over its anchor, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/Renderer.h"
#include "Src/Assets/View/KVPieView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::gfx::Color;

constexpr double kSide = 180;
constexpr double kRadius = 90;
constexpr double kRing = 24;

std::shared_ptr<KVPieView> twelveArcRing()
{
    auto pie = KVPieView::initWithFrame({ { 0, 0 }, { kSide, kSide } }, kRadius, kRing);
    pie->setIsShowSeperate(true);
    std::vector<std::string> values;
    std::vector<Color> colors;
    for (int i = 0; i < 12; ++i) {
        values.push_back(std::to_string(100 + 37 * i) + ".00");
        colors.push_back(Color::fromHex(0x3BD290 + 0x101010 * static_cast<unsigned>(i % 6)));
    }
    pie->setDataSource(values, colors);
    pie->setTitle("总资产", "14388.50");
    pie->startAnimation();
    return pie;
}

void RingFrame(benchmark::State& state)
{
    auto pie = twelveArcRing();
    for (auto _ : state) {
        auto image = platform::ui::Renderer::snapshot(*pie, 2);
        benchmark::DoNotOptimize(image);
    }
    state.counters["arcs"] = static_cast<double>(pie->degreeArray().size());
}
BENCHMARK(RingFrame)->Unit(benchmark::kMicrosecond);

void StrokeOneRing(benchmark::State& state)
{
    for (auto _ : state) {
        platform::gfx::DrawingContext context({ kSide, kSide }, false, 2);
        context.setStrokeColor(Color::fromHex(0x3BD290));
        context.setLineWidth(kRing);
        context.beginPath();
        context.addArc({ kSide / 2, kSide / 2 }, kRadius - kRing / 2, 0, 6.283185307179586, true);
        context.strokePath();
        auto image = context.makeImage();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(StrokeOneRing)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("RingFrame");
    auto anchor = reporter.times("StrokeOneRing");
    if (ours && anchor && anchor->real > 0)
        std::printf("one frame of the twelve-arc ring sweep: RingFrame / StrokeOneRing ratio=%.2f\n",
            ours->real / anchor->real);
    benchmark::Shutdown();
    return 0;
}
