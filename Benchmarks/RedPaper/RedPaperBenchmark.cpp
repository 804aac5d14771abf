// What the red-packet module's reading costs over the JSON parse it starts from: a hall page of 1,000
// task rows into the not-joined record (rows kept raw), and a participant page of 1,000 rows into
// participant records, each against parsing the same text into Value alone; and the request envelope
// (compact JSON of a detail query, password-based encryption with the session key, percent-escaping)
// against the JSON writing alone. The program prints `ratio=` lines: each measurement over its anchor,
// measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Injection/Injector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::Value;

constexpr int kRows = 1000;

const std::string& hallText()
{
    static const std::string text = [] {
        Value rows = Value::array();
        for (int i = 0; i < kRows; ++i)
            rows.append(Value::dictionary({ { "taskOrderNo", "HB" + std::to_string(100000000000 + i) },
                { "hbType", i % 4 == 0 ? Value("2") : Value("1") },
                { "orderName", "拼手气任务" + std::to_string(i) }, { "singleAmount", Value(100 + i) },
                { "personNum", Value(2 + i % 48) }, { "participatedNum", Value(1 + i % 2) },
                { "showType", "1" }, { "promoterUserAlias", "138****8000" },
                { "queryUserSubTaskStatus", "WCY" }, { "taskEndTime", Value(1797000000000LL + i) },
                { "taskTotalTime", Value(600000) }, { "isOpen", i % 3 == 0 ? Value() : Value("1") } }));
        return Value::dictionary(
            { { "responseCode", "0000" }, { "responseMsg", "成功" },
                { "responseData",
                    Value::dictionary({ { "taskOrderList", rows }, { "totalNum", Value(kRows) },
                        { "nowTime", "1797000000000" } }) } })
            .toJSON();
    }();
    return text;
}

const std::string& participantText()
{
    static const std::string text = [] {
        Value rows = Value::array();
        for (int i = 0; i < kRows; ++i)
            rows.append(Value::dictionary(
                { { "subTaskOrderNo", "S" + std::to_string(i) }, { "userNo", "2000" + std::to_string(i) },
                    { "userAlias", i % 5 == 0 ? Value() : Value("用户" + std::to_string(i)) },
                    { "getAmount", i % 2 ? Value(88 + i) : Value("null") },
                    { "payedTime", "2026-12-17 10:00:00" }, { "isBest", i == 7 ? "0" : "1" },
                    { "subTaskStatus", "13" }, { "failCode", "" }, { "failReason", "" } }));
        return Value::dictionary(
            { { "responseCode", "0000" },
                { "responseData",
                    Value::dictionary({ { "subTaskList", rows }, { "nowTime", "1797000000000" },
                        { "subTaskTotalCount", Value(kRows) } }) } })
            .toJSON();
    }();
    return text;
}

// A signed-in session with its key, for the envelope's encryption.
class BenchRedPaperUser : public KVUserInfoProtocol {
public:
    bool getIsLogined() override { return true; }
    std::string getLoginId() override { return "13800138000"; }
    std::string getRandomString() override { return "0123456789abcdef"; }
    void setRandomString(const std::string&) override { }
};

void ParseHallIntoValue(benchmark::State& state)
{
    const auto& text = hallText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Value::fromJSON(text));
}
BENCHMARK(ParseHallIntoValue)->Unit(benchmark::kMillisecond);

void ReadHallIntoRecord(benchmark::State& state)
{
    const auto& text = hallText();
    for (auto _ : state) {
        auto reply = Value::fromJSON(text);
        auto record = CommonDTO::dtoFromDic<KVRedPaperAssignmentNotPartDTO>((*reply)["responseData"]);
        benchmark::DoNotOptimize(record->rows().size());
    }
}
BENCHMARK(ReadHallIntoRecord)->Unit(benchmark::kMillisecond);

void ParseParticipantsIntoValue(benchmark::State& state)
{
    const auto& text = participantText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Value::fromJSON(text));
}
BENCHMARK(ParseParticipantsIntoValue)->Unit(benchmark::kMillisecond);

void ReadParticipantsIntoRecords(benchmark::State& state)
{
    const auto& text = participantText();
    for (auto _ : state) {
        auto reply = Value::fromJSON(text);
        std::vector<std::shared_ptr<KVRedPaperDetailListInfoDTO>> list;
        for (const auto& item : (*reply)["responseData"]["subTaskList"].arrayItems())
            list.push_back(CommonDTO::dtoFromDic<KVRedPaperDetailListInfoDTO>(item));
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(ReadParticipantsIntoRecords)->Unit(benchmark::kMillisecond);

const Value& detailFields()
{
    static const Value fields = Value::dictionary({ { "taskOrderNo", "HB100000000001" },
        { "userAlias", "13800138000" }, { "channelNo", "QAV_IOS" }, { "version", "2.6.0" } });
    return fields;
}

void WriteDetailJSON(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KVRedPaperService::plainText(detailFields(), KVRedPaperService::PlainForm::JSON));
}
BENCHMARK(WriteDetailJSON);

void DetailEnvelope(benchmark::State& state)
{
    platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(std::make_shared<BenchRedPaperUser>());
    for (auto _ : state)
        benchmark::DoNotOptimize(KVRedPaperService::escapedData(
            KVRedPaperService::plainText(detailFields(), KVRedPaperService::PlainForm::JSON)));
    state.counters["envelopes_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DetailEnvelope);

void printRedPaperRatio(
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
    RunTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRedPaperRatio(reporter, "hall page of 1,000 rows", "ReadHallIntoRecord", "ParseHallIntoValue");
    printRedPaperRatio(reporter, "participant page of 1,000 rows", "ReadParticipantsIntoRecords",
        "ParseParticipantsIntoValue");
    printRedPaperRatio(reporter, "request envelope", "DetailEnvelope", "WriteDetailJSON");
    if (auto envelope = reporter.times("DetailEnvelope"); envelope && envelope->cpu > 0)
        std::printf("request envelope: %.0f per second\n", 1.0 / envelope->cpu);
    benchmark::Shutdown();
    return 0;
}
