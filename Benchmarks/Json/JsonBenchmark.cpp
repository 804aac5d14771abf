// Parsing and writing a typical reply of about 2 KB: how long Value's JSON layer takes, and what it
// adds over the JSON library's own tree.
#include "Platform/Foundation/Value.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

std::string typicalReply()
{
    std::string records;
    for (int i = 0; i < 11; ++i) {
        if (i > 0)
            records += ",";
        records += R"({"orderNo":"2017061512000)" + std::to_string(i) + R"(","amount":"128.50","fee":0.35,)"
            R"("status":)" + std::to_string(i % 3) + R"(,"merchantName":"便利店 No.)" + std::to_string(i)
            + R"(","createTime":"2017-06-15 12:00:1)" + std::to_string(i % 10) + R"(","canRefund":true,"remark":null})";
    }
    return R"({"code":"0000","msg":"成功","timestamp":1497499200123,"data":{"pageNo":1,"pageSize":11,"total":57,)"
           R"("balance":"10240.00","userInfo":{"loginId":"13800138000","userName":"张三","level":3,"verified":true},)"
           R"("list":[)" + records + "]}}";
}

const std::string& reply()
{
    static const std::string text = typicalReply();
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

BENCHMARK_MAIN();
