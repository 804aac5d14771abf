// What the pattern-formatted field pays per keystroke: typing a 19-digit card number and an 18-character
// ID number one character at a time, each keystroke laying the whole text out again with partial
// matching, against the anchor of one plain whole-text match of the finished text per keystroke (the
// least a field that checks its text at all must do). Prints ratio= lines: ours over the anchor's,
// measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Regex.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kCardPattern = "^(\\d{4}(?: )){4}\\d{3}$";
constexpr const char* kIdPattern = "^(\\d{6}(?: )){1}(\\d{8}(?: )){1}\\d{3}([0-9]|[a-zA-Z])$";
const std::string kCard = "6217856100012346688";
const std::string kId = "11010119900307231X";

void typeAll(const char* pattern, const std::string& text)
{
    std::string typed;
    for (char c : text) {
        typed.push_back(c);
        benchmark::DoNotOptimize(KVPatternTextField::formattedText(pattern, typed));
    }
}

void anchorAll(const char* pattern, const std::string& laidOut, std::size_t keystrokes)
{
    const platform::Regex regex(pattern);
    for (std::size_t i = 0; i < keystrokes; ++i)
        benchmark::DoNotOptimize(regex.matches(laidOut));
}

void PatternTypingCard(benchmark::State& state)
{
    for (auto _ : state)
        typeAll(kCardPattern, kCard);
}
BENCHMARK(PatternTypingCard)->Unit(benchmark::kMicrosecond);

void AnchorWholeMatchCard(benchmark::State& state)
{
    for (auto _ : state)
        anchorAll(kCardPattern, "6217 8561 0001 2346 688", kCard.size());
}
BENCHMARK(AnchorWholeMatchCard)->Unit(benchmark::kMicrosecond);

void PatternTypingId(benchmark::State& state)
{
    for (auto _ : state)
        typeAll(kIdPattern, kId);
}
BENCHMARK(PatternTypingId)->Unit(benchmark::kMicrosecond);

void AnchorWholeMatchId(benchmark::State& state)
{
    for (auto _ : state)
        anchorAll(kIdPattern, "110101 19900307 231X", kId.size());
}
BENCHMARK(AnchorWholeMatchId)->Unit(benchmark::kMicrosecond);

void printPatternRatio(
    const RunTimesReporter& reporter, const char* label, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || b->real <= 0)
        return;
    std::printf("%s ratio=%.3f (%s %.1f us, %s %.1f us)\n", label, a->real / b->real, ours.c_str(),
        a->real * 1e6, anchor.c_str(), b->real * 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printPatternRatio(reporter,
        "typing a card number, laid out per keystroke over one whole match per keystroke:",
        "PatternTypingCard", "AnchorWholeMatchCard");
    printPatternRatio(reporter,
        "typing an ID number, laid out per keystroke over one whole match per keystroke:", "PatternTypingId",
        "AnchorWholeMatchId");
    benchmark::Shutdown();
    return 0;
}
