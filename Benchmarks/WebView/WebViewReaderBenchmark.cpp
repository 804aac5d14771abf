// The text web view's HTML reader on hostile pages of 256 KB: 16,000 titles and 16,000 inline
// scripts, each against a plain page of the same size. The reader is linear, so each ratio line stays
// near one (it was in the thousands when every title lower-cased the rest of the page and every script
// counted lines from the start).
#include "Benchmarks/Common/RunTimesReporter.h"

#include "Platform/UI/WebView/WebViewParsedDocument.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTags = 16000;

std::string readerBenchPage(const std::string& piece)
{
    std::string page;
    page.reserve(piece.size() * kTags);
    for (int i = 0; i < kTags; ++i)
        page += piece;
    return page;
}

void readerBenchRead(benchmark::State& state, const std::string& page)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ui::WebViewParsedDocument::parse(page));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.size()));
}

// 16 to 18 bytes a piece: pages of about the same size.
void BM_PlainPage(benchmark::State& state)
{
    static const std::string page = readerBenchPage("<p>plain text</p");
    readerBenchRead(state, page);
}
BENCHMARK(BM_PlainPage)->Unit(benchmark::kMillisecond);

void BM_ManyTitles(benchmark::State& state)
{
    static const std::string page = readerBenchPage("<title>t</title>");
    readerBenchRead(state, page);
}
BENCHMARK(BM_ManyTitles)->Unit(benchmark::kMillisecond);

void BM_ManyLineScripts(benchmark::State& state)
{
    static const std::string page = readerBenchPage("<script>\n</script>");
    readerBenchRead(state, page);
}
BENCHMARK(BM_ManyLineScripts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto plain = reporter.times("BM_PlainPage");
    for (const char* name : { "BM_ManyTitles", "BM_ManyLineScripts" }) {
        auto hostile = reporter.times(name);
        if (plain && hostile && plain->real > 0)
            std::printf("%s: %.2f ms, plain page %.2f ms ratio=%.2f (hostile / plain)\n", name,
                hostile->real * 1e3, plain->real * 1e3, hostile->real / plain->real);
    }
    benchmark::Shutdown();
    return 0;
}
