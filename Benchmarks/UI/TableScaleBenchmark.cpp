// What a long table costs as it grows: one scroll step of one row (the rows entering and leaving the
// screen, on a 568-point screen) and a reload (the height pass and the rows on screen), each at 1,000,
// 10,000 and 100,000 rows of label cells. The program prints `ratio=` lines: each size against the
// same work at 1,000 rows, measured in the same run (processor time of the thread).
#include "Benchmarks/Common/RunTimesReporter.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace platform::ui;

constexpr double kRowHeight = 44;

class CountedRows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit CountedRows(long rows)
        : rows_(rows)
    {
    }
    long numberOfRowsInSection(TableView&, long) override { return rows_; }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        // Two heights, so the offsets are a real running sum rather than a multiple of one height.
        return path.row % 3 == 0 ? kRowHeight + 20 : kRowHeight;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell)
            cell = TableViewCell::create(TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText("第 " + std::to_string(path.row) + " 行");
        return cell;
    }

private:
    long rows_ = 0;
};

struct Table {
    explicit Table(long count)
        : window(Window::create({ 0, 0, 320, 568 }))
        , table(TableView::create({ 0, 0, 320, 568 }))
        , rows(std::make_shared<CountedRows>(count))
    {
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<CountedRows> rows;
};

// The step moves down through the middle of the table and back, so every size scrolls the same
// stretch of rows (the same cells enter and leave).
void BM_TableScrollStep(benchmark::State& state)
{
    Table fixture(state.range(0));
    auto& table = *fixture.table;
    const double middle = table.contentSize().height / 2;
    double offset = middle;
    double step = kRowHeight;
    long steps = 0;
    for (auto _ : state) {
        offset += step;
        if (++steps % 200 == 0)
            step = -step;
        table.setContentOffset({ 0, offset });
        table.layoutIfNeeded();
    }
    benchmark::DoNotOptimize(table.visibleCells());
}
BENCHMARK(BM_TableScrollStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TableReload(benchmark::State& state)
{
    Table fixture(state.range(0));
    auto& table = *fixture.table;
    table.setContentOffset({ 0, table.contentSize().height / 2 });
    for (auto _ : state) {
        table.reloadData();
        table.layoutIfNeeded();
    }
    benchmark::DoNotOptimize(table.visibleCells());
}
BENCHMARK(BM_TableReload)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void printRatios(const RunTimesReporter& reporter, const char* name, const char* what)
{
    auto anchor = reporter.times(std::string(name) + "/1000");
    if (!anchor || anchor->cpu <= 0)
        return;
    for (long rows : { 10000L, 100000L }) {
        auto ours = reporter.times(std::string(name) + "/" + std::to_string(rows));
        if (ours)
            std::printf("%s at %ld rows against 1,000: %s/%ld / %s/1000 ratio=%.2f\n", what, rows, name, rows,
                name, ours->cpu / anchor->cpu);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimesReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, "BM_TableScrollStep", "scroll step of one row");
    printRatios(reporter, "BM_TableReload", "reload");
    benchmark::Shutdown();
    return 0;
}
