// What storing the known cities costs: six city-list replies of 1,000 cities each (half of them shared
// between bill types) merged one after another into the stored set, each merge archived and flushed to
// the settings as the background fetch does, against building the same union in memory alone. The
// program prints a `ratio=` line: the stored fill over its in-memory anchor, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::Value;

constexpr int kCities = 1000;

const std::string& cityBenchHome()
{
    static const std::string home = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wallet-citybench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        platform::Home::setRoot(pattern);
        return pattern;
    }();
    return home;
}

// One reply's groups for a bill type: 1,000 cities in 26 letter groups, the first 500 shared by all types.
const std::vector<Value>& cityLists()
{
    static const std::vector<Value> lists = [] {
        std::vector<Value> made;
        for (int type = 0; type < 6; ++type) {
            Value groups = Value::array();
            for (int letter = 0; letter < 26; ++letter) {
                Value citys = Value::array();
                for (int i = letter; i < kCities; i += 26) {
                    const int code = i < kCities / 2 ? i : type * kCities + i;
                    citys.append(Value::dictionary({ { "cityCode", std::to_string(100000 + code) },
                        { "cityName", "城市" + std::to_string(code) } }));
                }
                groups.append(
                    Value::dictionary({ { "firstLetter", std::string(1, static_cast<char>('A' + letter)) },
                        { "citys", citys } }));
            }
            made.push_back(groups);
        }
        return made;
    }();
    return lists;
}

void UnionInMemory(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<Value> stored;
        for (const auto& groups : cityLists()) {
            auto merged = WaterElectricityGasService::mergedCitySet(stored, groups);
            stored = Value(merged.items);
        }
        benchmark::DoNotOptimize(stored);
    }
}
BENCHMARK(UnionInMemory)->Unit(benchmark::kMillisecond);

void FillStoredCitySet(benchmark::State& state)
{
    (void)cityBenchHome();
    auto& config = Config::currentConfig();
    for (auto _ : state) {
        config.setCitySet(std::nullopt);
        for (const auto& groups : cityLists()) {
            auto merged = WaterElectricityGasService::mergedCitySet(config.citySet(), groups);
            config.setCitySet(merged);
        }
        benchmark::DoNotOptimize(config.citySet());
    }
}
BENCHMARK(FillStoredCitySet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    (void)cityBenchHome();
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("FillStoredCitySet");
    auto anchor = reporter.times("UnionInMemory");
    if (ours && anchor && anchor->cpu > 0)
        std::printf(
            "six lists of 1,000 cities into the stored set: FillStoredCitySet / UnionInMemory ratio=%.2f\n",
            ours->cpu / anchor->cpu);
    std::error_code ignored;
    std::filesystem::remove_all(cityBenchHome(), ignored);
    benchmark::Shutdown();
    return 0;
}
