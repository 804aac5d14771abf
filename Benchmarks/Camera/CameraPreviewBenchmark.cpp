// A 1280 × 720 camera frame to a drawn preview: what each frame costs the camera pages (the
// conversion on the source's thread, the hand-over to the main loop and the draw of the scaled
// picture into a 320 × 568 screen at scale 2), against the anchor of cairo scaling the same picture
// alone.

#include "Platform/Device/Camera.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/CaptureVideoPreviewLayer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

namespace {

using platform::device::CaptureDevice;
using platform::device::CaptureSession;
using platform::device::VideoFrame;

VideoFrame benchmarkFrame()
{
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
        }
    return VideoFrame::fromRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 3);
}

void frameToDrawnPreview(benchmark::State& state)
{
    const VideoFrame frame = benchmarkFrame();
    auto session = CaptureSession::create();
    session->addInput(CaptureDevice::defaultVideoDevice());
    session->startRunning();
    auto preview = platform::ui::CaptureVideoPreviewLayer::create(session);
    preview->setVideoGravity(platform::ui::VideoGravity::ResizeAspectFill);
    preview->setFrame({ 0, 0, 320, 568 });
    platform::gfx::DrawingContext screen({ 320, 568 }, true, 2);
    for (auto _ : state) {
        session->feedFrame(frame);
        platform::RunLoop::main().runUntilIdle();
        preview->draw(screen);
        benchmark::DoNotOptimize(preview->currentFrame());
    }
    session->stopRunning();
}
BENCHMARK(frameToDrawnPreview)->Unit(benchmark::kMillisecond);

// The anchor: cairo alone scaling an ARGB picture of the frame into the same 640 × 1136 pixels.
void rawCairoScale(benchmark::State& state)
{
    auto picture = platform::device::imageOfFrame(benchmarkFrame());
    cairo_surface_t* source
        = cairo_image_surface_create_for_data(const_cast<unsigned char*>(picture->pixelBytes()),
            CAIRO_FORMAT_ARGB32, picture->pixelWidth(), picture->pixelHeight(), picture->bytesPerRow());
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    cairo_t* cr = cairo_create(target);
    const double scale = 1136.0 / 720;
    for (auto _ : state) {
        cairo_save(cr);
        cairo_translate(cr, (640 - 1280 * scale) / 2, 0);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
}
BENCHMARK(rawCairoScale)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
