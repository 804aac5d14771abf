// What the red-packet module's reading costs over the JSON parse it starts from: a hall page of 1,000
// task rows into the not-joined record (rows kept raw), and a participant page of 1,000 rows into
// participant records, each against parsing the same text into Value alone; and the request envelope
// (compact JSON of a detail query, password-based encryption with the session key, percent-escaping)
// against the JSON writing alone; the secret-code picture (composed through views at the screen's
// scale, then JPEG at 1.0) against a bare cairo drawing of the same size and texts with the same JPEG
// encoding; and one detail header tick with the full reload of a 200-row participant table against
// the reload of a plain 200-row table. The program prints `ratio=` lines: each measurement over its
// anchor, measured in the same run.
#include "Benchmarks/Common/RunTimesReporter.h"
#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Model/KVRedPaperShareImageDTO.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "KVRedPaper/View/KVRedPaperDetailTableViewCell.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Injection/Injector.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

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

// The background of the secret-code picture: 640 x 1136 pixels of red.
const std::shared_ptr<platform::gfx::Image>& shareBackground()
{
    static const auto image = [] {
        std::vector<std::uint32_t> pixels(640 * 1136, 0xFFF15641u);
        return platform::gfx::Image::fromPixels(640, 1136, pixels.data(), 1.0);
    }();
    return image;
}

void ComposeShareImageAndJPEG(benchmark::State& state)
{
    for (auto _ : state) {
        auto picture = KVRedPaperShareImageDTO::composeImageByImage(shareBackground(), "123456");
        benchmark::DoNotOptimize(picture->jpegData(1.0).size());
    }
}
BENCHMARK(ComposeShareImageAndJPEG)->Unit(benchmark::kMillisecond);

void BareCairoShareImageAndJPEG(benchmark::State& state)
{
    const double scale = platform::ui::Screen::mainScreen().scale();
    const int width = static_cast<int>(320 * scale);
    const int height = static_cast<int>(568 * scale);
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgb(cr, 241 / 255.0, 86 / 255.0, 65 / 255.0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 17);
        cairo_move_to(cr, 15, 568 - 170 + 17);
        cairo_show_text(cr, KVRedPaperShareImageDTO::kInvitation);
        cairo_set_font_size(cr, 70);
        cairo_move_to(cr, 60, 568 - 170 + 21 + 30 + 60);
        cairo_show_text(cr, "123456");
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        auto data = platform::gfx::ImageCodec::encodeJPEG(width, height,
            cairo_image_surface_get_stride(surface), cairo_image_surface_get_data(surface), 1.0);
        benchmark::DoNotOptimize(data.size());
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BareCairoShareImageAndJPEG)->Unit(benchmark::kMillisecond);

constexpr long kParticipantRows = 200;

// 200 participant rows as the detail page fills them.
class BenchParticipantRows : public platform::ui::TableViewDataSource {
public:
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kParticipantRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override
    {
        auto cell = std::dynamic_pointer_cast<KVRedPaperDetailTableViewCell>(
            table.dequeueReusableCellWithIdentifier(KVRedPaperDetailTableViewCell::kReuseIdentifier));
        if (!cell)
            cell = KVRedPaperDetailTableViewCell::create(320);
        cell->labNum()->setText("用户" + std::to_string(indexPath.row));
        cell->labMoney()->setText(std::to_string(indexPath.row % 20) + ".00元");
        cell->labTime()->setText("2026-12-17 10:00:00");
        return cell;
    }
};

// The anchor: a plain table of 200 rows with two texts each.
class BenchPlainRows : public platform::ui::TableViewDataSource {
public:
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return kParticipantRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Plain");
        if (!cell)
            cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Subtitle, "Plain");
        cell->textLabel()->setText("用户" + std::to_string(indexPath.row));
        cell->detailTextLabel()->setText("2026-12-17 10:00:00");
        return cell;
    }
};

void HeaderTickWithParticipantReload(benchmark::State& state)
{
    auto record = std::make_shared<KVRedPaperDetailDTO>();
    record->hbType = "2";
    record->queryUserIsPartake = "1";
    record->status = "101";
    record->queryUserSubTaskStatus = "11";
    record->currentTime = platform::Clock::current().now() * 1000.0;
    record->taskEndTime = record->currentTime + 3600000;
    auto head = KVRedPaperDetailTableHeadView::initWithFrame({ 0, 0, 320, 300 }, record, {});
    auto source = std::make_shared<BenchParticipantRows>();
    auto table = platform::ui::TableView::create({ 0, 0, 320, 504 });
    table->setDataSource(source);
    for (auto _ : state) {
        head->changeDetailTime();
        table->reloadData();
        // The rows on screen are made and laid out, as a frame would.
        table->layoutIfNeeded();
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    head->stopNStimer();
}
BENCHMARK(HeaderTickWithParticipantReload)->Unit(benchmark::kMicrosecond);

void PlainTableReload(benchmark::State& state)
{
    auto source = std::make_shared<BenchPlainRows>();
    auto table = platform::ui::TableView::create({ 0, 0, 320, 504 });
    table->setDataSource(source);
    for (auto _ : state) {
        table->reloadData();
        // The rows on screen are made and laid out, as a frame would.
        table->layoutIfNeeded();
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
BENCHMARK(PlainTableReload)->Unit(benchmark::kMicrosecond);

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
    printRedPaperRatio(reporter, "secret-code picture and JPEG 1.0", "ComposeShareImageAndJPEG",
        "BareCairoShareImageAndJPEG");
    printRedPaperRatio(
        reporter, "header tick and 200-row reload", "HeaderTickWithParticipantReload", "PlainTableReload");
    if (auto envelope = reporter.times("DetailEnvelope"); envelope && envelope->cpu > 0)
        std::printf("request envelope: %.0f per second\n", 1.0 / envelope->cpu);
    benchmark::Shutdown();
    return 0;
}
