// Text measuring and drawing costs of the graphics layer: what every label sizing and every
// screen render pays.

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace platform::gfx;

namespace {

// One title for each of the twelve rows drawn below; a change in the row count needs a matching
// change here.
const std::string kRowTitles[] = { "余额", "银行卡", "账单", "转账到银行卡", "信用卡还款", "手机充值",
    "Payment code 付款码", "我的红包", "基金理财", "生活缴费", "安全中心", "设置 Settings" };

void measureLine(benchmark::State& state)
{
    Font font = Font::systemFontOfSize(17);
    for (auto _ : state) {
        Size size = TextLayout::sizeOfLine("转账到银行卡 Transfer", font);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(measureLine);

void measureWrapped(benchmark::State& state)
{
    AttributedString text(
        "支付成功后，可在账单中查看详细的交易记录。Payment details are kept in your bill list.",
        TextAttributes { .font = Font::systemFontOfSize(15) });
    // At about 15 points per full-width character, the 21 leading Chinese characters alone need
    // some 315 points, so the text has to wrap at 280.
    for (auto _ : state) {
        Size size = TextLayout::boundingSize(text, Size(280, 0), LineBreakMode::WordWrap, 0);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(measureWrapped);

void measureTruncated(benchmark::State& state)
{
    AttributedString text("一段很长的中文说明文字会在这一行的末尾被截断显示省略号",
        TextAttributes { .font = Font::systemFontOfSize(15) });
    // Its 27 characters take about 405 points, twice the 200 allowed, so every iteration takes the
    // truncating path.
    for (auto _ : state) {
        Size size = TextLayout::boundingSize(text, Size(200, 0), LineBreakMode::TruncateTail, 1);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(measureTruncated);

// A 320x568 screen at scale 2 with 12 rows: background, separators, a title and a detail per row.
void drawTwelveRows(benchmark::State& state)
{
    Font title = Font::systemFontOfSize(17);
    Font detail = Font::systemFontOfSize(14);
    Color separator = Color::fromHex(0xC8C7CC);
    Color grey = Color::fromHex(0x8E8E93);
    for (auto _ : state) {
        // Created in the loop, so each iteration also pays for a fresh 640x1136 pixel surface.
        DrawingContext context(Size(320, 568), true, 2);
        context.setFillColor(Color::fromHex(0xEFEFF4));
        context.fillRect(Rect(0, 0, 320, 568));
        for (int row = 0; row < 12; ++row) {
            // Row 0 starts at 64 and row 11 at 548; the last one would end at 592, so the screen's
            // lower edge at 568 cuts it.
            double y = 64 + row * 44.0;
            context.setFillColor(Color::whiteColor());
            context.fillRect(Rect(0, y, 320, 44));
            context.setFillColor(separator);
            // Half a point is one pixel at scale 2, placed on the row's last pixel line. It is
            // filled after the white background, which would cover it otherwise.
            context.fillRect(Rect(15, y + 43.5, 305, 0.5));
            TextLayout text(kRowTitles[row], title, Color::blackColor());
            // The title spans 15 to 215 and the value 215 to 305, so the two never share space.
            text.setMaxWidth(200);
            text.setNumberOfLines(1);
            text.setLineBreakMode(LineBreakMode::TruncateTail);
            text.draw(context, Point(15, y + 11));
            TextLayout value("¥" + std::to_string(100 * row) + ".00", detail, grey);
            value.setMaxWidth(90);
            value.setAlignment(TextAlignment::Right);
            value.draw(context, Point(215, y + 13));
        }
        auto image = context.makeImage();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(drawTwelveRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
