// What the home page's floors cost in a table: 1,000 modules of the eleven kinds (their row heights
// asked at every reload) with the first 100 rows brought into view one after another, so their floor
// cells are made once, then reused and filled again, against the same table work for 1,000 plain
// label rows. The program prints a `ratio=` line: the floor table over its anchor, measured in the same
// run (processor time of the thread).
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Window.h"
#include "Src/HomePage/Model/KVElementDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDTO.h"
#include "Src/HomePage/View/KVFloorRowFactory.h"
#include "Src/HomePage/View/KVHomeFloorBaseTableViewCell.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;

constexpr long kRows = 1000;
constexpr long kShownRows = 100;

std::vector<std::shared_ptr<KVHomeModuleDTO>> benchModules()
{
    struct Kind {
        const char* code;
        int elements;
    };
    const Kind kinds[] = { { "toptitledetail", 1 }, { "left1right2_d", 3 }, { "l1r1ltextrimg_d", 2 },
        { "l1r1toptext_d", 2 }, { "l1r1topimage_d", 2 }, { "l1r1allimage_d", 2 }, { "singleimage_m", 1 },
        { "l1r1limgrimg_d", 2 }, { "threeimage_d", 3 }, { "l1r1ltextrtext_d", 4 }, { "l1r2ltextrimg_d", 4 },
        { "singletextdetail", 1 } };
    std::vector<std::shared_ptr<KVHomeModuleDTO>> modules;
    for (long i = 0; i < kRows; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        auto module = std::make_shared<KVHomeModuleDTO>();
        module->modelFullCode = kind.code;
        for (int e = 0; e < kind.elements; ++e) {
            auto element = std::make_shared<KVImageElementDTO>();
            element->title = "标题" + std::to_string(i);
            element->subTitle = "副标题 " + std::to_string(e);
            element->thirdTitle = "4.1" + std::to_string(e) + "%";
            element->textColorStr = e == 0 ? std::optional<std::string>("#F57E26") : std::nullopt;
            element->linkType = 4;
            module->elementInfoArr.push_back(element);
        }
        modules.push_back(module);
    }
    return modules;
}

class FloorRows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::shared_ptr<KVHomeModuleDTO>> modules = benchModules();
    long numberOfRowsInSection(TableView&, long) override { return kRows; }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        return KVHomeFloorBaseTableViewCell::heightOfCell(
            modules[static_cast<std::size_t>(path.row)]->modelFullCode);
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override
    {
        return KVFloorRowFactory::cellForModule(table, modules[static_cast<std::size_t>(path.row)], false,
            platform::gfx::Color::fromHex(0x3399FF), nullptr);
    }
};

class LabelRows : public TableViewDataSource, public TableViewDelegate {
public:
    long numberOfRowsInSection(TableView&, long) override { return kRows; }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 44; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Label");
        if (!cell)
            cell = TableViewCell::create(TableViewCellStyle::Default, "Label");
        cell->textLabel()->setText("第 " + std::to_string(path.row) + " 行");
        return cell;
    }
};

template <class Rows> void runTable(benchmark::State& state)
{
    auto window = Window::create({ 0, 0, 320, 568 });
    auto table = TableView::create({ 0, 0, 320, 568 });
    auto rows = std::make_shared<Rows>();
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    for (auto _ : state) {
        table->reloadData();
        for (long row = 0; row < kShownRows; ++row) {
            table->scrollToRowAtIndexPath(IndexPath(row, 0), TableViewScrollPosition::Top, false);
            table->layoutIfNeeded();
        }
        benchmark::DoNotOptimize(table->visibleCells());
    }
}

void BM_LabelRowsAnchor(benchmark::State& state)
{
    runTable<LabelRows>(state);
}
BENCHMARK(BM_LabelRowsAnchor)->Unit(benchmark::kMillisecond);

void BM_HomeFloorRows(benchmark::State& state)
{
    runTable<FloorRows>(state);
}
BENCHMARK(BM_HomeFloorRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times("BM_HomeFloorRows");
    auto anchor = reporter.times("BM_LabelRowsAnchor");
    if (ours && anchor && anchor->cpu > 0)
        std::printf("1,000 floor rows, 100 shown: BM_HomeFloorRows / BM_LabelRowsAnchor ratio=%.2f\n",
            ours->cpu / anchor->cpu);
    benchmark::Shutdown();
    return 0;
}
