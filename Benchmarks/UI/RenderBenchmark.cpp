// Rendering a phone screen: a 320x568 page at 2x with a top bar and a 12-row table, through the
// view tree and the renderer, against the anchor BM_RawCairoPangoScreen: hand-written cairo and
// pango code drawing the same boxes, texts and chevrons into one kept surface, with its text
// layouts made once. BM_RenderScreenWithTable reports ratio= (its median time per frame over the
// anchor's, both drawn in turns in the same run and timed in the thread's processor time);
// BM_RenderScreenWithTableChangingText changes one row's text every frame, as a ticking label does.
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/mman.h>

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

// ---- The anchor: what the tree shows, as plain drawing calls.

struct Box {
    gfx::Rect rect;
    gfx::Color color;
};

struct Text {
    gfx::Rect rect;
    std::string text;
    gfx::Font font;
    gfx::Color color;
    gfx::TextAlignment alignment;
};

struct Scene {
    std::vector<Box> boxes;
    std::vector<Text> texts;
    std::vector<gfx::Point> chevrons; // the tip of each disclosure chevron
};

// Walks the laid-out tree once (not timed) for the boxes, texts and chevrons it draws.
void collect(View& view, View& root, Scene& scene)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    gfx::Rect frame = view.convertRectToView(view.bounds(), &root);
    if (auto background = view.backgroundColor(); background && !background->isClear())
        scene.boxes.push_back({ frame, *background });
    if (auto* label = dynamic_cast<Label*>(&view); label && !label->text().empty())
        scene.texts.push_back(
            { frame, label->text(), label->font(), label->textColor(), label->textAlignment() });
    if (auto* cell = dynamic_cast<TableViewCell*>(&view);
        cell && cell->accessoryType() == TableViewCellAccessoryType::DisclosureIndicator)
        scene.chevrons.push_back({ frame.maxX() - 15 - 1.5, frame.midY() });
    for (auto& subview : view.subviews())
        collect(*subview, root, scene);
}

// This thread's processor time, so the ratios hold on a busy machine too.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The anchor's drawing: the scene's boxes, texts and chevrons with plain cairo and pango calls, into
// one kept bitmap, with the text laid out once.
class RawScreen {
public:
    explicit RawScreen(const Scene& scene)
        : scene_(scene)
    {
        // Its pixels come from a mapping of its own, so the anchor leaves the allocator as it found
        // it (a large block freed through malloc changes where the allocator takes the next ones from).
        stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
        bytes_ = static_cast<std::size_t>(stride_) * height;
        pixels_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels_ == MAP_FAILED) {
            pixels_ = nullptr;
            return;
        }
        surface_ = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(pixels_), CAIRO_FORMAT_ARGB32, width, height, stride_);
        // A text context set up as a renderer of points would: 72 dpi, unhinted metrics, grey
        // antialiasing.
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        pango_cairo_context_set_resolution(context_, 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context_, FALSE);
        for (const Text& t : scene_.texts) {
            PangoLayout* layout = pango_layout_new(context_);
            pango_layout_set_text(layout, t.text.c_str(), static_cast<int>(t.text.size()));
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, t.font.family().c_str());
            pango_font_description_set_absolute_size(description, t.font.pointSize() * PANGO_SCALE);
            pango_font_description_set_weight(
                description, static_cast<PangoWeight>(static_cast<int>(t.font.weight())));
            pango_layout_set_font_description(layout, description);
            pango_font_description_free(description);
            pango_layout_set_width(layout, static_cast<int>(t.rect.width() * PANGO_SCALE));
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_alignment(layout,
                t.alignment == gfx::TextAlignment::Center      ? PANGO_ALIGN_CENTER
                    : t.alignment == gfx::TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_LEFT);
            int w = 0, h = 0;
            pango_layout_get_size(layout, &w, &h);
            double lineHeight = static_cast<double>(h) / PANGO_SCALE;
            texts_.push_back({ layout, t.rect.minX(),
                t.rect.minY() + std::max(0.0, (t.rect.height() - lineHeight) / 2), t.color });
        }
    }
    ~RawScreen()
    {
        for (auto& t : texts_)
            g_object_unref(t.layout);
        if (context_)
            g_object_unref(context_);
        if (fontMap_)
            g_object_unref(fontMap_);
        if (surface_)
            cairo_surface_destroy(surface_);
        if (pixels_)
            munmap(pixels_, bytes_);
    }
    RawScreen(const RawScreen&) = delete;
    RawScreen& operator=(const RawScreen&) = delete;

    bool ready() const { return surface_ != nullptr; }

    void drawFrame()
    {
        cairo_t* cr = cairo_create(surface_);
        cairo_scale(cr, 2, 2);
        for (const Box& b : scene_.boxes) {
            cairo_set_source_rgba(cr, b.color.red(), b.color.green(), b.color.blue(), b.color.alpha());
            cairo_rectangle(cr, b.rect.minX(), b.rect.minY(), b.rect.width(), b.rect.height());
            cairo_fill(cr);
        }
        for (const Prepared& t : texts_) {
            cairo_set_source_rgba(cr, t.color.red(), t.color.green(), t.color.blue(), t.color.alpha());
            cairo_move_to(cr, t.x, t.y);
            pango_cairo_show_layout(cr, t.layout);
        }
        cairo_set_source_rgb(cr, 199.0 / 255, 199.0 / 255, 204.0 / 255);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const gfx::Point& tip : scene_.chevrons) {
            cairo_move_to(cr, tip.x - 6.5, tip.y - 6.5);
            cairo_line_to(cr, tip.x, tip.y);
            cairo_line_to(cr, tip.x - 6.5, tip.y + 6.5);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface_));
    }

private:
    static constexpr int width = 640;
    static constexpr int height = 1136;
    struct Prepared {
        PangoLayout* layout;
        double x, y;
        gfx::Color color;
    };
    Scene scene_;
    int stride_ = 0;
    std::size_t bytes_ = 0;
    void* pixels_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::vector<Prepared> texts_;
};

Scene sceneOf(Screen& screen)
{
    Scene scene;
    collect(*screen.window, *screen.window, scene);
    return scene;
}

void BM_RawCairoPangoScreen(benchmark::State& state)
{
    Screen screen = makeScreen();
    Scene scene = sceneOf(screen);
    RawScreen raw(scene);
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
void reportRatio(
    benchmark::State& state, const char* name, Screen& screen, const std::function<void()>& frame)
{
    RawScreen raw(sceneOf(screen));
    if (!raw.ready())
        return;
    constexpr int rounds = 300;
    std::vector<double> anchorTimes, frameTimes;
    for (int i = 0; i < rounds; ++i) {
        double t0 = threadMilliseconds();
        raw.drawFrame();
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
    state.SetLabel("anchor: BM_RawCairoPangoScreen");
    char line[256];
    std::snprintf(line, sizeof line,
        "%s: %.3f ms per frame, anchor BM_RawCairoPangoScreen %.3f ms, ratio=%.2f", name, ms, anchor,
        ms / anchor);
    summary()[name] = line;
}

void BM_RenderScreenWithTable(benchmark::State& state)
{
    Screen screen = makeScreen();
    auto frame = [&] {
        auto image = Renderer::snapshot(*screen.window, 2);
        benchmark::DoNotOptimize(image);
    };
    for (auto _ : state)
        frame();
    reportRatio(state, "BM_RenderScreenWithTable", screen, frame);
}
BENCHMARK(BM_RenderScreenWithTable)->Unit(benchmark::kMillisecond);

void BM_RenderScreenWithTableChangingText(benchmark::State& state)
{
    Screen screen = makeScreen();
    auto cell = screen.table->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    long tick = 0;
    auto frame = [&] {
        if (cell)
            cell->detailTextLabel()->setText("2016-05-04 09:05  ¥ " + std::to_string(++tick));
        auto image = Renderer::snapshot(*screen.window, 2);
        benchmark::DoNotOptimize(image);
    };
    for (auto _ : state)
        frame();
    reportRatio(state, "BM_RenderScreenWithTableChangingText", screen, frame);
}
BENCHMARK(BM_RenderScreenWithTableChangingText)->Unit(benchmark::kMillisecond);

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
