// Parsing and writing a typical reply of about 2 KB and a wide object of 10,000 keys: how long Value's
// JSON layer takes, and what it adds over the JSON library's own tree. At the end the run prints
// `ratio=` lines: Value's CPU time over the library's, measured in the same run. The anchors read the
// same text into a tree that can be walked and looked up afterwards, as Value is: the JSON library's
// own tree (its default object type), and simdjson's DOM with its parser reused and the text padded
// once beforehand, as a careful user of that library parses one reply after another.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/Value.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>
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

constexpr int kHugeKeys = 200'000;

// A reply of about 2 MB holding one object of 200,000 keys, the size a list keyed by id reaches.
const std::string& hugeObject()
{
    static const std::string text = [] {
        std::string out = "{";
        for (int i = 0; i < kHugeKeys; ++i) {
            if (i > 0)
                out += ',';
            out += "\"k" + std::to_string(i * 7919 % 1000003) + "\":" + std::to_string(i % 100);
        }
        out += "}";
        return out;
    }();
    return text;
}

// Keys that the standard library's string hash (64-bit MurmurHash2 under a fixed, public seed, in
// libstdc++) maps to one value, as a hostile reply could send them: 24 ASCII bytes, the first 16
// free and the last block solved for (written with JSON escapes where it is not printable). Each key
// is checked against std::hash, so on another library the list is simply short.
constexpr int kCollidingKeys = 50'000;

std::vector<std::string> collidingKeys()
{
    constexpr std::uint64_t m = 0xc6a4a7935bd1e995ull;
    constexpr std::uint64_t seed = 0xc70f6907ull;
    std::uint64_t inverse = m; // Newton's iteration for m^-1 modulo 2^64
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - m * inverse;
    auto shiftMix = [](std::uint64_t v) { return v ^ (v >> 47); };
    auto block = [&](const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        return shiftMix(v * m) * m;
    };
    const std::uint64_t start = seed ^ (24 * m);
    const std::uint64_t target = 0x0123456789abcdefull;
    std::vector<std::string> keys;
    std::size_t expected = 0;
    std::uint64_t counter = 0;
    while (keys.size() < static_cast<std::size_t>(kCollidingKeys) && counter < 400'000'000ull) {
        char key[25];
        std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(counter++));
        std::uint64_t h = start;
        h = (h ^ block(key)) * m;
        h = (h ^ block(key + 8)) * m;
        // The third block must make h ^ block == target.
        std::uint64_t want = (target ^ h) * inverse;
        want = shiftMix(want) * inverse;
        std::memcpy(key + 16, &want, 8);
        bool ascii = true;
        for (int i = 16; i < 24; ++i)
            ascii = ascii && static_cast<unsigned char>(key[i]) < 0x80;
        if (!ascii)
            continue;
        std::string text(key, 24);
        const std::size_t hash = std::hash<std::string_view> {}(text);
        if (keys.empty())
            expected = hash;
        if (hash == expected)
            keys.push_back(std::move(text));
    }
    return keys;
}

const std::string& collidingObject()
{
    static const std::string text = [] {
        std::string out = "{";
        for (const auto& key : collidingKeys()) {
            if (out.size() > 1)
                out += ',';
            out += '"';
            for (char c : key) {
                if (c < 0x20 || c == '"' || c == '\\' || c == 0x7f) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
            }
            out += "\":1";
        }
        return out + "}";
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

// The second anchor: a fast parser's tree of the same text. Its document stays in the reused parser,
// while each Value above is freed inside the timed loop: that freeing is the reader's own work.
void SimdjsonParseWideObject(benchmark::State& state)
{
    const simdjson::padded_string text(wideObject());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element tree;
        if (parser.parse(text).get(tree) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refused the text");
            return;
        }
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kWideKeys);
}
BENCHMARK(SimdjsonParseWideObject)->Unit(benchmark::kMicrosecond);

void ValueParseHugeObject(benchmark::State& state)
{
    for (auto _ : state) {
        auto value = platform::Value::fromJSON(hugeObject());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * hugeObject().size()));
}
BENCHMARK(ValueParseHugeObject)->Unit(benchmark::kMillisecond);

// The same number of keys, all colliding under the standard library's hash.
void ValueParseCollidingKeys(benchmark::State& state)
{
    if (collidingObject().size() < 3) {
        state.SkipWithError("no colliding keys for this standard library");
        return;
    }
    for (auto _ : state) {
        auto value = platform::Value::fromJSON(collidingObject());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * collidingObject().size()));
}
BENCHMARK(ValueParseCollidingKeys)->Unit(benchmark::kMillisecond);

// The anchor for it: as many ordinary keys of the same length.
void ValueParseOrdinaryKeys(benchmark::State& state)
{
    static const std::string text = [] {
        std::string out = "{";
        for (int i = 0; i < kCollidingKeys; ++i) {
            char key[25];
            std::snprintf(key, sizeof key, "%024d", i * 7919);
            out += (i > 0 ? ",\"" : "\"") + std::string(key) + "\":1";
        }
        return out + "}";
    }();
    for (auto _ : state) {
        auto value = platform::Value::fromJSON(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ValueParseOrdinaryKeys)->Unit(benchmark::kMillisecond);

void LibraryParseHugeObject(benchmark::State& state)
{
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(hugeObject(), nullptr, false);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * hugeObject().size()));
}
BENCHMARK(LibraryParseHugeObject)->Unit(benchmark::kMillisecond);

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
    printRatio(reporter, "parse of a 10,000-key object against the library's tree (CPU time, goal <= 0.5)",
        "ValueParseWideObject", "LibraryParseWideObject");
    printRatio(reporter, "parse of a 10,000-key object against simdjson's DOM (CPU time, goal <= 2)",
        "ValueParseWideObject", "SimdjsonParseWideObject");
    printRatio(reporter, "parse of a 2 MB reply of 200,000 keys (CPU time, goal well under a second in all)",
        "ValueParseHugeObject", "LibraryParseHugeObject");
    printRatio(reporter, "parse of 50,000 keys colliding under std::hash (CPU time, goal about 1)",
        "ValueParseCollidingKeys", "ValueParseOrdinaryKeys");
    if (auto huge = reporter.times("ValueParseHugeObject"))
        std::printf("parse of a 2 MB reply of 200,000 keys: %.3f s\n", huge->cpu);
    printRatio(
        reporter, "write of a 10,000-key object (CPU time)", "ValueWriteWideObject", "LibraryDumpWideObject");
    printRatio(reporter, "lookups in a 10,000-key object (CPU time)", "ValueWideObjectLookups",
        "LibraryWideObjectLookups");
    benchmark::Shutdown();
    return 0;
}
