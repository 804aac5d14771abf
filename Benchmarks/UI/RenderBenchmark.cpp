// Rendering a phone screen: a 320x568 page at 2x with a top bar and a 12-row table, through the
// view tree and the renderer. Anchor: the same look drawn by hand (Benchmarks/Common/HandDrawnScreen.h)
// as a careful programmer would, plain cairo and pango into one kept bitmap, each text laid out once
// and each background painted once; it is the same work because it paints the same boxes, texts and
// chevrons at the same scale. BM_RenderScreenWithTable draws the whole frame each time (the kept
// bitmap is invalidated first) against the whole hand-drawn frame; BM_RenderScreenWithTableChangingText
// changes one row's detail text each frame, as a ticking label does, against drawing that label's
// rectangle by hand (the box under it painted, the new text laid out and shown). Each reports ratio=
// (median time per frame over the anchor's, both drawn in turns in the same run, timed in the
// thread's processor time).
#include "Benchmarks/Common/HandDrawnScreen.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;
namespace gfx = platform::gfx;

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

struct Screen {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<TwelveRows> source;
};

Screen makeScreen()
{
    Screen screen;
    screen.window = Window::create({ 0, 0, 320, 568 });
    screen.window->setBackgroundColor(gfx::Color::whiteColor());
    auto bar = View::create({ 0, 0, 320, 64 });
    bar->setBackgroundColor(gfx::Color(0.97, 0.97, 0.97));
    auto title = Label::create({ 60, 20, 200, 44 });
    title->setText("账单");
    title->setTextAlignment(gfx::TextAlignment::Center);
    bar->addSubview(title);
    screen.window->addSubview(bar);
    screen.table = TableView::create({ 0, 64, 320, 504 });
    screen.table->setRowHeight(42);
    screen.source = std::make_shared<TwelveRows>();
    screen.table->setDataSource(screen.source);
    screen.window->addSubview(screen.table);
    screen.table->reloadData();
    screen.window->layoutIfNeeded();
    return screen;
}

// This thread's processor time, so the ratios hold on a busy machine too.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

handdrawn::Scene sceneOf(Screen& screen)
{
    handdrawn::Scene scene;
    handdrawn::collect(*screen.window, *screen.window, scene);
    return scene;
}

using RawScreen = handdrawn::Screen;

std::unique_ptr<RawScreen> rawScreenOf(Screen& screen)
{
    return std::make_unique<RawScreen>(sceneOf(screen), 640, 1136, 2);
}

// The anchor alone: the hand-drawn whole frame, plain cairo and pango.
void BM_RawCairoPangoScreen(benchmark::State& state)
{
    Screen screen = makeScreen();
    handdrawn::Scene scene = sceneOf(screen);
    RawScreen raw(scene, 640, 1136, 2);
    if (!raw.ready()) {
        state.SkipWithError("no memory for the anchor's bitmap");
        return;
    }
    for (auto _ : state)
        raw.drawFrame();
    state.counters["boxes"] = static_cast<double>(scene.boxes.size());
    state.counters["texts"] = static_cast<double>(scene.texts.size());
}
BENCHMARK(BM_RawCairoPangoScreen)->Unit(benchmark::kMillisecond);

// The other anchor alone: one label's text set on its kept layout by hand and its rectangle drawn.
void BM_RawCairoPangoLabelChange(benchmark::State& state)
{
    Screen screen = makeScreen();
    auto cell = screen.table->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    RawScreen raw(sceneOf(screen), 640, 1136, 2);
    if (!cell || !raw.ready()) {
        state.SkipWithError("no row or no memory for the anchor's bitmap");
        return;
    }
    raw.drawFrame();
    const std::size_t index = raw.textIndexOf(cell->detailTextLabel().get());
    long tick = 0;
    for (auto _ : state)
        raw.drawTextChange(index, "2016-05-04 09:05  ¥ " + std::to_string(++tick), gfx::Color::whiteColor());
}
BENCHMARK(BM_RawCairoPangoLabelChange)->Unit(benchmark::kMicrosecond);

// The closing lines, one per benchmark (its last, measured run), printed after all have run.
std::map<std::string, std::string>& summary()
{
    static std::map<std::string, std::string> lines;
    return lines;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The ratio against the anchor, from frames of both drawn in turns (so both see the same machine
// load) and timed in the thread's processor time: the median frame of each.
void reportRatio(benchmark::State& state, const char* name, const char* anchorName,
    const std::function<void()>& anchorFrame, const std::function<void()>& frame)
{
    constexpr int rounds = 300;
    std::vector<double> anchorTimes, frameTimes;
    for (int i = 0; i < rounds; ++i) {
        double t0 = threadMilliseconds();
        anchorFrame();
        double t1 = threadMilliseconds();
        frame();
        double t2 = threadMilliseconds();
        anchorTimes.push_back(t1 - t0);
        frameTimes.push_back(t2 - t1);
    }
    double anchor = median(anchorTimes);
    double ms = median(frameTimes);
    if (anchor <= 0)
        return;
    state.counters["ratio"] = ms / anchor;
    state.SetLabel(std::string("anchor: ") + anchorName);
    char line[320];
    std::snprintf(line, sizeof line, "%s: %.3f ms per frame, anchor %s %.3f ms, ratio=%.2f", name, ms,
        anchorName, anchor, ms / anchor);
    summary()[name] = line;
}

// A whole frame through the view tree. Anchor: the hand-drawn whole frame of the same look (the same
// boxes, texts and chevrons at the same scale into one kept bitmap, each background once).
void BM_RenderScreenWithTable(benchmark::State& state)
{
    Screen screen = makeScreen();
    auto frame = [&] {
        // A whole frame: nothing of the last one is reused.
        Renderer::invalidateSnapshot(*screen.window);
        auto image = Renderer::snapshot(*screen.window, 2);
        benchmark::DoNotOptimize(image);
    };
    for (auto _ : state)
        frame();
    auto raw = rawScreenOf(screen);
    if (raw->ready())
        reportRatio(
            state, "BM_RenderScreenWithTable", "BM_RawCairoPangoScreen", [&] { raw->drawFrame(); }, frame);
}
BENCHMARK(BM_RenderScreenWithTable)->Unit(benchmark::kMillisecond);

// One row's detail text changed, then a frame on the kept bitmap. Anchor: the same label's text set
// on its kept layout by hand and its rectangle painted with the colour under it and the text shown.
void BM_RenderScreenWithTableChangingText(benchmark::State& state)
{
    Screen screen = makeScreen();
    auto cell = screen.table->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    long tick = 0;
    auto text = [](long n) { return "2016-05-04 09:05  ¥ " + std::to_string(n); };
    auto frame = [&] {
        if (cell)
            cell->detailTextLabel()->setText(text(++tick));
        auto image = Renderer::snapshot(*screen.window, 2);
        benchmark::DoNotOptimize(image);
    };
    for (auto _ : state)
        frame();
    if (!cell)
        return;
    // The anchor changes the same label's text the same way, by hand.
    auto raw = rawScreenOf(screen);
    if (!raw->ready())
        return;
    raw->drawFrame();
    const std::size_t index = raw->textIndexOf(cell->detailTextLabel().get());
    // The anchor's texts count on from where the label's are, so both lay out texts of as many
    // digits (glyphs are most of a text's cost): the same work.
    long anchorTick = tick;
    const gfx::Color under = gfx::Color::whiteColor();
    reportRatio(
        state, "BM_RenderScreenWithTableChangingText", "one label's rectangle by hand",
        [&] { raw->drawTextChange(index, text(++anchorTick), under); }, frame);
    state.counters["redrawn"] = static_cast<double>(Renderer::snapshotComposer(*screen.window)
            ? Renderer::snapshotComposer(*screen.window)->drawnViews().size()
            : 0);
}
BENCHMARK(BM_RenderScreenWithTableChangingText)->Unit(benchmark::kMillisecond);

// A frame where nothing changed: what looking for changes costs (the walk of the tree and the
// recording of the views whose drawing is compared), set against the same hand-drawn label change.
void BM_RenderScreenWithTableNothingChanged(benchmark::State& state)
{
    Screen screen = makeScreen();
    (void)Renderer::snapshot(*screen.window, 2);
    auto frame = [&] {
        auto image = Renderer::snapshot(*screen.window, 2);
        benchmark::DoNotOptimize(image);
    };
    for (auto _ : state)
        frame();
    Renderer::invalidateSnapshot(*screen.window);
    (void)Renderer::snapshot(*screen.window, 2);
    if (const auto* composer = Renderer::snapshotComposer(*screen.window))
        state.counters["views"] = static_cast<double>(composer->drawnViews().size());
}
BENCHMARK(BM_RenderScreenWithTableNothingChanged)->Unit(benchmark::kMicrosecond);

// The layout pass a text change asks for, alone.
void BM_LayoutAfterTextChange(benchmark::State& state)
{
    Screen screen = makeScreen();
    auto cell = screen.table->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    long tick = 0;
    for (auto _ : state) {
        if (cell)
            cell->detailTextLabel()->setText(std::to_string(++tick));
        screen.window->layoutIfNeeded();
    }
}
BENCHMARK(BM_LayoutAfterTextChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& [name, line] : summary())
        std::printf("%s\n", line.c_str());
    return 0;
}
