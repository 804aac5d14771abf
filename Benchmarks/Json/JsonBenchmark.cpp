// Parsing and writing a typical reply of about 2 KB and a wide object of 10,000 keys: how long Value's
// JSON layer takes, and what it adds over the JSON library's own tree. At the end the run prints
// `ratio=` lines: Value's CPU time over the library's, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/Value.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::string typicalReply()
{
    std::string records;
    for (int i = 0; i < 11; ++i) {
        if (i > 0)
            records += ",";
        records += R"({"orderNo":"2017061512000)" + std::to_string(i)
            + R"(","amount":"128.50","fee":0.35,)"
              R"("status":)"
            + std::to_string(i % 3) + R"(,"merchantName":"便利店 No.)" + std::to_string(i)
            + R"(","createTime":"2017-06-15 12:00:1)" + std::to_string(i % 10)
            + R"(","canRefund":true,"remark":null})";
    }
    return R"({"code":"0000","msg":"成功","timestamp":1497499200123,"data":{"pageNo":1,"pageSize":11,"total":57,)"
           R"("balance":"10240.00","userInfo":{"loginId":"13800138000","userName":"张三","level":3,"verified":true},)"
           R"("list":[)"
        + records + "]}}";
}

const std::string& reply()
{
    static const std::string text = typicalReply();
    return text;
}

constexpr int kWideKeys = 10000;

// One object of 10,000 keys (texts, integers, doubles, booleans and a few nulls), as a big list reply
// keyed by id would be.
const std::string& wideObject()
{
    static const std::string text = [] {
        std::string out = "{";
        for (int i = 0; i < kWideKeys; ++i) {
            if (i > 0)
                out += ',';
            out += "\"item" + std::to_string(i * 7919 % 100003) + "_" + std::to_string(i) + "\":";
            switch (i % 5) {
            case 0:
                out += "\"value " + std::to_string(i) + "\"";
                break;
            case 1:
                out += std::to_string(i * 31);
                break;
            case 2:
                out += std::to_string(i) + ".25";
                break;
            case 3:
                out += (i % 2) ? "true" : "false";
                break;
            default:
                out += (i % 10 == 4) ? "null" : "\"x\"";
            }
        }
        out += "}";
        return out;
    }();
    return text;
}

void ValueParse(benchmark::State& state)
{
    for (auto _ : state) {
        auto value = platform::Value::fromJSON(reply());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(ValueParse);

void ValueWriteCompact(benchmark::State& state)
{
    auto value = *platform::Value::fromJSON(reply());
    for (auto _ : state) {
        std::string text = value.toJSON();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(ValueWriteCompact);

void ValueWriteIndented(benchmark::State& state)
{
    auto value = *platform::Value::fromJSON(reply());
    for (auto _ : state) {
        std::string text = value.toJSON(true);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(ValueWriteIndented);

// The library alone, for comparison: its own ordered tree, no conversion to Value.
void LibraryParseOrderedTree(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = nlohmann::ordered_json::parse(reply(), nullptr, false);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply().size()));
}
BENCHMARK(LibraryParseOrderedTree);

void LibraryDumpOrderedTree(benchmark::State& state)
{
    auto tree = nlohmann::ordered_json::parse(reply(), nullptr, false);
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(LibraryDumpOrderedTree);

void ValueParseWideObject(benchmark::State& state)
{
    for (auto _ : state) {
        auto value = platform::Value::fromJSON(wideObject());
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * kWideKeys);
}
BENCHMARK(ValueParseWideObject)->Unit(benchmark::kMicrosecond);

// The anchor: the library's own tree (its default object type) from the same text.
void LibraryParseWideObject(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(wideObject(), nullptr, false);
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kWideKeys);
}
BENCHMARK(LibraryParseWideObject)->Unit(benchmark::kMicrosecond);

void ValueWriteWideObject(benchmark::State& state)
{
    auto value = *platform::Value::fromJSON(wideObject());
    for (auto _ : state) {
        std::string text = value.toJSON();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(ValueWriteWideObject)->Unit(benchmark::kMicrosecond);

void LibraryDumpWideObject(benchmark::State& state)
{
    auto tree = nlohmann::json::parse(wideObject(), nullptr, false);
    for (auto _ : state) {
        std::string text = tree.dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(LibraryDumpWideObject)->Unit(benchmark::kMicrosecond);

// Reading every key of the wide object by name.
void ValueWideObjectLookups(benchmark::State& state)
{
    auto value = *platform::Value::fromJSON(wideObject());
    std::vector<std::string> keys = value.dictionaryItems().keys();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const auto& key : keys)
            found += value.contains(key) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(ValueWideObjectLookups)->Unit(benchmark::kMicrosecond);

void LibraryWideObjectLookups(benchmark::State& state)
{
    auto tree = nlohmann::json::parse(wideObject(), nullptr, false);
    std::vector<std::string> keys;
    for (auto it = tree.begin(); it != tree.end(); ++it)
        keys.push_back(it.key());
    for (auto _ : state) {
        std::size_t found = 0;
        for (const auto& key : keys)
            found += tree.contains(key) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(LibraryWideObjectLookups)->Unit(benchmark::kMicrosecond);

void ReplyFieldReads(benchmark::State& state)
{
    auto value = *platform::Value::fromJSON(reply());
    for (auto _ : state) {
        long long sum = 0;
        for (const auto& record : value["data"]["list"].arrayItems())
            sum += record["status"].integerValue() + static_cast<long long>(record["amount"].doubleValue());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(ReplyFieldReads);

} // namespace

namespace {

} // namespace

namespace {

// Ours over the anchor, in CPU time: below 1 is faster.
void printRatio(
    const RunTimesReporter& reporter, const char* what, const std::string& ours, const std::string& anchor)
{
    auto a = reporter.times(ours);
    auto b = reporter.times(anchor);
    if (!a || !b || b->cpu <= 0)
        return;
    std::printf("%s: %s / %s ratio=%.2f\n", what, ours.c_str(), anchor.c_str(), a->cpu / b->cpu);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "parse of a 2 KB reply (CPU time, lower is better)", "ValueParse",
        "LibraryParseOrderedTree");
    printRatio(reporter, "parse of a 10,000-key object (CPU time, goal <= 2)", "ValueParseWideObject",
        "LibraryParseWideObject");
    printRatio(
        reporter, "write of a 10,000-key object (CPU time)", "ValueWriteWideObject", "LibraryDumpWideObject");
    printRatio(reporter, "lookups in a 10,000-key object (CPU time)", "ValueWideObjectLookups",
        "LibraryWideObjectLookups");
    benchmark::Shutdown();
    return 0;
}
