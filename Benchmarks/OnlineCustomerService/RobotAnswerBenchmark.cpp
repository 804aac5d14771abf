// Styling and measuring 1,000 robot answers (menu lines blue, address pieces blue, then the text's size
// in the chat's width) against measuring the same answers, unstyled, with TextLayout alone. Prints a
// ratio= line: our time over the anchor's, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& answers()
{
    static const std::vector<std::string> list = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 1000; ++i)
            made.push_back("您好，这是第" + std::to_string(i)
                + "个回答：\n1.余额怎么提现\n2.理财收益何时到账\n[3].青禾额度\n"
                + "更多请看$url=http://127.0.0.1/help/" + std::to_string(i) + ".html$谢谢");
        return made;
    }();
    return list;
}

constexpr platform::gfx::Size kLimit { 180, 0 };

void StyleAndMeasure1000(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& answer : answers()) {
            auto styled = mutableString(answer);
            benchmark::DoNotOptimize(platform::gfx::TextLayout::boundingSize(*styled, kLimit));
        }
    }
}
BENCHMARK(StyleAndMeasure1000)->Unit(benchmark::kMillisecond);

void TextLayoutAlone1000(benchmark::State& state)
{
    platform::gfx::TextAttributes attributes;
    attributes.font = platform::gfx::Font::systemFontOfSize(15);
    for (auto _ : state) {
        for (const auto& answer : answers())
            benchmark::DoNotOptimize(platform::gfx::TextLayout::boundingSize(
                platform::gfx::AttributedString(answer, attributes), kLimit));
    }
}
BENCHMARK(TextLayoutAlone1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("StyleAndMeasure1000");
    auto anchor = reporter.times("TextLayoutAlone1000");
    if (ours && anchor && anchor->real > 0)
        std::printf(
            "1000 robot answers styled and measured over TextLayout alone: ratio=%.3f (%.3f ms, %.3f ms)\n",
            ours->real / anchor->real, ours->real * 1e3, anchor->real * 1e3);
    benchmark::Shutdown();
    return 0;
}
