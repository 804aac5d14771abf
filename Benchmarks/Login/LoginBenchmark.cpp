// The login page's work per keystroke and per slide: filtering 1,000 stored names by the case- and
// diacritic-insensitive prefix match against a plain byte-prefix match over the same names (the
// anchor), and building one slide record against one MD5 of its device header. Prints ratio= lines:
// our time over the anchor's, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Src/LoginAndUserInfo/Model/UserNameMatcher.h"
#include "Src/SlideSDK/SlideSDKVIew.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& storedNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        const char* domains[] = { "mail.cn", "Example.com", "wallet.test" };
        const char* accented[] = { "Émile", "Zoë", "José", "Ångström" };
        for (int i = 0; i < 1000; ++i) {
            char text[64];
            if (i % 4 == 0)
                std::snprintf(text, sizeof text, "User%03d@%s", i, domains[i % 3]);
            else if (i % 10 == 1)
                std::snprintf(text, sizeof text, "%s%d@%s", accented[i % 4], i, domains[i % 3]);
            else
                std::snprintf(text, sizeof text, "13%09d", i * 7919);
            made.emplace_back(text);
        }
        return made;
    }();
    return names;
}

// What a user types, one keystroke after another.
const std::vector<std::string>& keystrokes()
{
    static const std::vector<std::string> typed
        = { "1", "13", "130", "1300", "13000", "u", "us", "use", "USER", "em" };
    return typed;
}

void NameFilterFolded(benchmark::State& state)
{
    UserNameMatcher matcher;
    matcher.setNames(storedNames());
    for (auto _ : state) {
        for (const auto& candidate : keystrokes())
            benchmark::DoNotOptimize(matcher.match(candidate));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keystrokes().size()));
}
BENCHMARK(NameFilterFolded)->Unit(benchmark::kMicrosecond);

void NameFilterBytePrefix(benchmark::State& state)
{
    const auto& names = storedNames();
    for (auto _ : state) {
        for (const auto& candidate : keystrokes()) {
            std::vector<std::string> out;
            for (const auto& name : names) {
                if (name.compare(0, candidate.size(), candidate) == 0)
                    out.push_back(name);
            }
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keystrokes().size()));
}
BENCHMARK(NameFilterBytePrefix)->Unit(benchmark::kMicrosecond);

// Folding every name on every keystroke, what the filter avoids by folding once when names are read.
void NameFilterFoldEachKeystroke(benchmark::State& state)
{
    const auto& names = storedNames();
    for (auto _ : state) {
        for (const auto& candidate : keystrokes()) {
            const std::string prefix = UserNameMatcher::folded(candidate);
            std::vector<std::string> out;
            for (const auto& name : names) {
                if (UserNameMatcher::folded(name).compare(0, prefix.size(), prefix) == 0)
                    out.push_back(name);
            }
            benchmark::DoNotOptimize(out);
        }
    }
}
BENCHMARK(NameFilterFoldEachKeystroke)->Unit(benchmark::kMicrosecond);

const std::string& slideHeader()
{
    static const std::string header
        = "1^123^640,1136^2147483648^1073741824^1765000000000^5123.250000^_^9.300000^_";
    return header;
}

void SlideRecord(benchmark::State& state)
{
    std::vector<std::string> samples;
    for (int i = 0; i < 17; ++i)
        samples.push_back(SlideSDKVIew::sample(22 + i * 15.5, 21.75, 1765000000000.0 + i * 16, 930.25));
    for (auto _ : state)
        benchmark::DoNotOptimize(SlideSDKVIew::slideRecord(slideHeader(), samples, "qavsd"));
}
BENCHMARK(SlideRecord)->Unit(benchmark::kMicrosecond);

void HeaderDigest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::DataEncoding::hexString(platform::Digest::md5(slideHeader() + "qavsd")));
}
BENCHMARK(HeaderDigest)->Unit(benchmark::kMicrosecond);

void printRatio(
    const RunTimesReporter& reporter, const char* label, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || b->real <= 0)
        return;
    std::printf("%s ratio=%.3f (%s %.3f us, %s %.3f us)\n", label, a->real / b->real, ours.c_str(),
        a->real * 1e6, anchor.c_str(), b->real * 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "10 keystrokes over 1000 names, folded prefix over byte prefix:", "NameFilterFolded",
        "NameFilterBytePrefix");
    printRatio(reporter,
        "10 keystrokes, folding each name per keystroke over byte prefix:", "NameFilterFoldEachKeystroke",
        "NameFilterBytePrefix");
    printRatio(reporter, "one slide record over one MD5 of its header:", "SlideRecord", "HeaderDigest");
    benchmark::Shutdown();
    return 0;
}
