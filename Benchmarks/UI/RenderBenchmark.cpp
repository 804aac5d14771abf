// Rendering a phone screen: a 320x568 page at 2x with a top bar and a 12-row table.
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform::ui;

class TwelveRows : public TableViewDataSource {
public:
    long numberOfRowsInSection(TableView&, long) override { return 12; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell)
            cell = TableViewCell::create(TableViewCellStyle::Subtitle, "Row");
        cell->textLabel()->setText("交易记录 " + std::to_string(ip.row + 1));
        cell->detailTextLabel()->setText("2016-05-04 09:05  ¥ 128.00");
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
};

void BM_RenderScreenWithTable(benchmark::State& state)
{
    auto window = Window::create({0, 0, 320, 568});
    window->setBackgroundColor(platform::gfx::Color::whiteColor());
    auto bar = View::create({0, 0, 320, 64});
    bar->setBackgroundColor(platform::gfx::Color(0.97, 0.97, 0.97));
    auto title = Label::create({60, 20, 200, 44});
    title->setText("账单");
    title->setTextAlignment(platform::gfx::TextAlignment::Center);
    bar->addSubview(title);
    window->addSubview(bar);
    auto table = TableView::create({0, 64, 320, 504});
    table->setRowHeight(42);
    auto source = std::make_shared<TwelveRows>();
    table->setDataSource(source);
    window->addSubview(table);
    table->reloadData();
    for (auto _ : state) {
        auto image = Renderer::snapshot(*window, 2);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_RenderScreenWithTable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
