// What the bill list costs beyond reading its reply: one reply of 1,000 bill rows with pay lines, in
// month groups, parsed and mapped into the shared row store, and 1,000 card-transfer details built
// from their replies, each against the bare JSON parse of the same reply text. The program prints two
// `ratio=` lines, each over its anchor measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Foundation/Value.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVTransferOrderDetailInfoService.h"
#include "Src/Order/Model/OrderBaseManagerDTO.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using platform::Value;

constexpr int kRows = 1000;

const std::string& listReplyText()
{
    static const std::string text = [] {
        Value groups = Value::array();
        for (int month = 0; month < 10; ++month) {
            Value list = Value::array();
            for (int i = 0; i < kRows / 10; ++i) {
                const int n = month * 100 + i;
                list.append(Value::dictionary({ { "productType", std::to_string(n % 9) },
                    { "orderName", "订单" + std::to_string(n) }, { "payAmount", std::to_string(n) + ".00" },
                    { "createTime", "2026-12-11 10:00:00" }, { "statusCn", "交易成功" },
                    { "statusColor", "#999999" }, { "status", "00" }, { "orderNo", "P" + std::to_string(n) },
                    { "merOrderNo", "M" + std::to_string(n) }, { "inExpFlag", n % 2 ? "IN" : "OUT" },
                    { "toUserName", "null" },
                    { "payDetail",
                        Value::array({ Value::dictionary({ { "amount", std::to_string(n * 100) },
                                           { "isDiscount", "false" }, { "payType", "QAV_QUICKPAY" },
                                           { "payTypeName", "储蓄卡" }, { "payChannelName", "招商银行" } }),
                            Value::dictionary({ { "amount", "100" }, { "isDiscount", "true" },
                                { "payTypeName", "红包" } }) }) } }));
            }
            groups.append(Value::dictionary(
                { { "group", "2026年" + std::to_string(month + 1) + "月" }, { "list", list } }));
        }
        return Value::dictionary(
            { { "responseCode", "0000" }, { "responseResult", groups }, { "recordCount", "1000" } })
            .toJSON();
    }();
    return text;
}

const std::string& cardReplyText()
{
    static const std::string text = Value::dictionary(
        { { "ResponseCode", "0000" },
            { "responseData",
                Value::dictionary({ { "transferAmount", "1234.50" }, { "payStatus", "01" },
                    { "transferFee", "2.5" }, { "cardHoldName", "李小红" },
                    { "bankName", "中国工商银行股份有限公司北京分行营业部" },
                    { "cardNo", "6222020200112233445" }, { "noticeTxt", "房租" },
                    { "createTime", "2026-12-01 10:00:00" }, { "busType", "转账到银行卡" },
                    { "payType", "余额" }, { "orderNo", "TC1" }, { "payTime", "p" }, { "noticeTime", "n" },
                    { "payVersion",
                        "2" } }) } }).toJSON();
    return text;
}

void ParseListReply(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Value::fromJSON(listReplyText()));
}
BENCHMARK(ParseListReply)->Unit(benchmark::kMillisecond);

void MapListIntoStore(benchmark::State& state)
{
    auto& store = OrderBaseManagerDTO::shareInstance();
    for (auto _ : state) {
        store.resetData();
        const auto reply = Value::fromJSON(listReplyText());
        store.encodeFromArray((*reply)["responseResult"], 0);
        benchmark::DoNotOptimize(store.rowCount());
    }
}
BENCHMARK(MapListIntoStore)->Unit(benchmark::kMillisecond);

void ParseCardReplies(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i)
            benchmark::DoNotOptimize(Value::fromJSON(cardReplyText()));
}
BENCHMARK(ParseCardReplies)->Unit(benchmark::kMillisecond);

void BuildCardDetails(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i) {
            const auto reply = Value::fromJSON(cardReplyText());
            benchmark::DoNotOptimize(
                KVTransferOrderDetailInfoBaseDTO::encodeTransferDataFromDictionary((*reply)["responseData"]));
        }
}
BENCHMARK(BuildCardDetails)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto mapped = reporter.times("MapListIntoStore");
    auto parsed = reporter.times("ParseListReply");
    if (mapped && parsed && parsed->cpu > 0)
        std::printf("1,000 bill rows into the store: MapListIntoStore / ParseListReply ratio=%.2f\n",
            mapped->cpu / parsed->cpu);
    auto built = reporter.times("BuildCardDetails");
    auto anchor = reporter.times("ParseCardReplies");
    if (built && anchor && anchor->cpu > 0)
        std::printf("1,000 card-transfer details: BuildCardDetails / ParseCardReplies ratio=%.2f\n",
            built->cpu / anchor->cpu);
    benchmark::Shutdown();
    return 0;
}
