// What the live page costs, in one run:
// - render+frame png: one whole render of a 320x568 page at 2x (a bar, twelve rows of texts and a
//   button) and its frame PNG from a new encoder, as the host publishes a first frame. Anchor: the
//   same page drawn by hand (Benchmarks/Common/HandDrawnScreen.h: plain cairo and pango, each text laid
//   out once, each background painted once), packed to RGB and written by libpng at the frame's own
//   settings (level 1, run lengths, the Up filter): the same pixels through the same encoder
//   work, so ratio= render+encode / anchor (medians) is what the view tree and the frame writer add.
//   The screen's status bar strip is drawn by the host and not by the anchor.
// - frame encode: the frame's PNG alone, whole and for a tap (the bands of the frame before kept),
//   against a raw libpng write of the same pixels at the same settings. ratio= encode / raw write.
// - input to frame: a tap sent to the live server over loopback until the page's event stream says
//   the new frame is there. Anchor: exactly the work that tap needs, done in this process as the
//   server does it: the lift's change (the button's highlight off, the label's text), the render of
//   what it changed on the kept screen and the encode of the rows drawn again by a kept encoder
//   (told which rows, not comparing the others); ratio= latency / anchor (medians) is what the
//   transport and waiting add.
//   A second line sets it against a GET /status round trip on the same server.
// - idle: two seconds with a page's stream open and no input; prints the process CPU time over the
//   wall time (ratio=) and how often the main loop woke.
#include "Benchmarks/Common/HandDrawnScreen.h"
#include "Apps/WalletHost/WalletHostFrameEncoder.h"
#include "Apps/WalletHost/WalletHostLive.h"
#include "Benchmarks/Common/LoopbackSocket.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace platform::ui;
namespace gfx = platform::gfx;
using Seconds = std::chrono::duration<double>;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double now()
{
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double processCPUSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Page {
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<Label> flag;
    std::shared_ptr<Button> button;
};

Page makePage()
{
    Page page;
    auto controller = ViewController::create();
    page.window = ApplicationWindow::create(Screen::mainScreen().bounds());
    page.window->setRootViewController(controller);
    page.window->makeKeyAndVisible();
    auto root = controller->view();
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto bar = View::create({ 0, 0, 320, 64 });
    bar->setBackgroundColor(gfx::Color(0.12, 0.53, 0.93));
    auto title = Label::create({ 60, 20, 200, 44 });
    title->setText("账单");
    title->setTextAlignment(gfx::TextAlignment::Center);
    bar->addSubview(title);
    root->addSubview(bar);
    for (int i = 0; i < 12; ++i) {
        auto row = Label::create({ 15, 70.0 + i * 34, 290, 30 });
        row->setText("交易记录 " + std::to_string(i + 1) + "   2016-05-04 09:05  ¥ 128.00");
        root->addSubview(row);
    }
    page.flag = Label::create({ 20, 480, 120, 30 });
    page.flag->setText("关");
    root->addSubview(page.flag);
    auto button = Button::create({ { 180, 476 }, { 120, 40 } }, ButtonType::System);
    button->setTitle("切换");
    page.button = button;
    auto flag = page.flag;
    button->addAction(
        [flag](Control&) { flag->setText(flag->text() == "关" ? "开" : "关"); }, ControlEventTouchUpInside);
    root->addSubview(button);
    page.window->layoutIfNeeded();
    return page;
}

// The floor of a frame's encode: the same pixels, already as RGB rows, written by libpng at the
// frame's settings (level 1, run lengths, the "up" filter) with no transform on the way.
void rawPNGChunk(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

std::string rawPNG(const std::vector<std::uint8_t>& rgb, int width, int height)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, rawPNGChunk, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- a small loopback client

int connectTo(int port)
{
    return connectLoopback(port);
}

std::string request(
    int port, const std::string& method, const std::string& path, const std::string& body = {})
{
    const int fd = connectTo(port);
    if (fd < 0)
        return {};
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nConnection: close\r\nX-Wallet-Host: live\r\nContent-Type: "
          "application/x-www-form-urlencoded\r\n"
          "Content-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    std::string in;
    char buffer[8192];
    for (;;) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 10000) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        in.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return in;
}

// Reads the stream until a frame event newer than `after`; answers its number (-1 on time-out).
long nextFrame(int fd, std::string& buffer, long after)
{
    for (;;) {
        for (auto at = buffer.find("data: {\"frame\":"); at != std::string::npos;
             at = buffer.find("data: {\"frame\":")) {
            const auto end = buffer.find("\n\n", at);
            if (end == std::string::npos)
                break;
            const long frame = std::atol(buffer.c_str() + at + 15);
            buffer.erase(0, end + 2);
            if (frame > after)
                return frame;
        }
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 10000) <= 0) {
            std::fprintf(stderr, "no frame event after %ld within 10 s\n", after);
            return -1;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            std::fprintf(stderr, "the event stream closed (%zd)\n", n);
            return -1;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace

int main()
{
    auto& loop = platform::RunLoop::main();
    Page page = makePage();
    platform::testing::UIDriver driver;

    // ---- render + PNG against the same page drawn by hand and written by libpng at the same settings
    const auto& screen = Screen::mainScreen();
    const int width = static_cast<int>(screen.bounds().size.width * screen.scale());
    const int height = static_cast<int>(screen.bounds().size.height * screen.scale());
    handdrawn::Scene scene;
    handdrawn::collect(*page.window, *page.window, scene);
    handdrawn::Screen hand(scene, width, height, screen.scale());
    std::vector<double> renders, platformRenders, anchors;
    std::size_t pngBytes = 0, platformBytes = 0, anchorBytes = 0;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int i = 0; i < 40; ++i) {
        double start = now();
        driver.redrawWholeScreen();
        auto image = driver.snapshotScreen();
        auto png = WalletHostLiveServer::framePNG(*image);
        renders.push_back(now() - start);
        pngBytes = png.size();
        benchmark::DoNotOptimize(png.data());

        start = now();
        driver.redrawWholeScreen();
        auto again = driver.snapshotScreen();
        auto platformPNG = again->pngData();
        platformRenders.push_back(now() - start);
        platformBytes = platformPNG.size();
        benchmark::DoNotOptimize(platformPNG.data());

        start = now();
        hand.drawFrame();
        for (int y = 0; y < height; ++y) {
            const unsigned char* row = hand.pixels() + static_cast<std::ptrdiff_t>(y) * hand.stride();
            std::uint8_t* to
                = packed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
            for (int x = 0; x < width; ++x, row += 4, to += 3) {
                to[0] = row[2];
                to[1] = row[1];
                to[2] = row[0];
            }
        }
        auto raw = rawPNG(packed, width, height);
        anchors.push_back(now() - start);
        anchorBytes = raw.size();
        benchmark::DoNotOptimize(raw.data());
    }
    const double render = median(renders), anchor = median(anchors), platformRender = median(platformRenders);
    std::printf(
        "render+frame png %dx%d: %.2f ms (%zu bytes), anchor the page by hand + libpng at the frame's "
        "settings %.2f ms (%zu bytes), ratio=%.2f\n",
        width, height, render * 1e3, pngBytes, anchor * 1e3, anchorBytes, render / anchor);
    std::printf("render+platform png (Image::pngData): %.2f ms (%zu bytes), ratio=%.2f\n",
        platformRender * 1e3, platformBytes, platformRender / anchor);

    // ---- the frame's encode alone against a raw libpng write of the same pixels. The encoder is the
    // server's kind, kept from frame to frame, and fed two frames that differ in every row (the second
    // a shade off the first), so each encode compresses the whole frame.
    std::vector<double> encodes, rawWrites;
    {
        auto image = driver.snapshotScreen();
        const int w = image->pixelWidth(), h = image->pixelHeight();
        std::vector<std::uint32_t> frames[2];
        std::vector<std::uint8_t> rgbs[2];
        for (int f = 0; f < 2; ++f) {
            frames[f].resize(static_cast<std::size_t>(w) * h);
            rgbs[f].resize(static_cast<std::size_t>(w) * h * 3);
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    image->pixelBytes() + static_cast<std::ptrdiff_t>(y) * image->bytesPerRow());
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t pixel = f == 0 ? row[x] : row[x] ^ 0x00010101u;
                    const std::size_t at = static_cast<std::size_t>(y) * w + x;
                    frames[f][at] = pixel;
                    rgbs[f][at * 3] = static_cast<std::uint8_t>(pixel >> 16);
                    rgbs[f][at * 3 + 1] = static_cast<std::uint8_t>(pixel >> 8);
                    rgbs[f][at * 3 + 2] = static_cast<std::uint8_t>(pixel);
                }
            }
        }
        WalletHostFrameEncoder encoder;
        for (int i = 0; i < 41; ++i) {
            const int f = i % 2;
            double start = now();
            auto png = encoder.encode(reinterpret_cast<const std::uint8_t*>(frames[f].data()), w, h,
                static_cast<std::size_t>(w) * 4);
            const double took = now() - start;
            benchmark::DoNotOptimize(png.data());
            start = now();
            auto raw = rawPNG(rgbs[f], w, h);
            const double rawTook = now() - start;
            benchmark::DoNotOptimize(raw.data());
            if (i == 0)
                continue; // the first fills the encoder's buffers
            encodes.push_back(took);
            rawWrites.push_back(rawTook);
        }
    }
    const double encode = median(encodes), rawWrite = median(rawWrites);
    std::printf(
        "frame encode alone: %.2f ms, anchor raw libpng write of the same RGB pixels at level 1 %.2f ms, "
        "ratio=%.2f\n",
        encode * 1e3, rawWrite * 1e3, encode / rawWrite);

    // ---- a tap's frame: the encoder keeps the bands of the frame before, as the live server does
    std::vector<double> tapEncodes;
    std::size_t tapBands = 0, allBands = 0;
    {
        WalletHostFrameEncoder encoder;
        auto before = driver.snapshotScreen();
        page.flag->setText(page.flag->text() == "关" ? "开" : "关");
        auto after = driver.snapshotScreen();
        page.flag->setText(page.flag->text() == "关" ? "开" : "关");
        (void)encoder.encode(*before);
        for (int i = 0; i < 40; ++i) {
            const auto& shown = i % 2 == 0 ? after : before;
            const double start = now();
            auto png = encoder.encode(*shown);
            tapEncodes.push_back(now() - start);
            benchmark::DoNotOptimize(png.data());
            tapBands = encoder.compressedBands();
            allBands = encoder.bandCount();
        }
    }
    const double tapEncode = median(tapEncodes);

    // ---- what a tap needs, in this process, as the live server does it: the finger's lift (the
    // button no longer highlighted, its action changing the label), the render on the kept screen
    // and the encode of the rows that render drew again by a kept encoder (the frame of the press,
    // the button highlighted, comes before and is not timed)
    std::vector<double> tapWorks;
    {
        auto encodeDrawn = [&](WalletHostFrameEncoder& encoder) {
            auto image = driver.snapshotScreen();
            int firstRow = 0, endRow = image->pixelHeight();
            if (const auto* composer = driver.composer(); composer && !composer->wasFullRedraw()) {
                double top = image->pixelHeight(), bottom = 0;
                for (const auto& r : composer->damage()) {
                    top = std::min(top, r.minY());
                    bottom = std::max(bottom, r.maxY());
                }
                firstRow = std::max(0, static_cast<int>(std::floor(top)));
                endRow
                    = std::max(firstRow, std::min(image->pixelHeight(), static_cast<int>(std::ceil(bottom))));
            }
            return encoder.encodeChangedRows(*image, firstRow, endRow);
        };
        WalletHostFrameEncoder encoder;
        (void)encoder.encode(*driver.snapshotScreen());
        for (int i = 0; i < 41; ++i) {
            page.button->setHighlighted(true);
            (void)encodeDrawn(encoder);
            const double start = now();
            page.button->setHighlighted(false);
            page.flag->setText(page.flag->text() == "关" ? "开" : "关");
            auto png = encodeDrawn(encoder);
            const double took = now() - start;
            benchmark::DoNotOptimize(png.data());
            if (i > 0)
                tapWorks.push_back(took);
        }
        if (page.flag->text() != "关")
            page.flag->setText("关");
    }
    const double tapWork = median(tapWorks);
    std::printf("tap frame encode (%zu of %zu bands changed): %.2f ms, anchor raw libpng write of the whole "
                "frame %.2f ms, ratio=%.2f\n",
        tapBands, allBands, tapEncode * 1e3, rawWrite * 1e3, tapEncode / rawWrite);

    // ---- input to published frame, against a status round trip
    WalletHostLiveServer::Options options;
    options.backEnd = "none";
    WalletHostLiveServer live(driver, options);
    std::string error;
    if (!live.start(&error)) {
        std::fprintf(stderr, "the live server did not start: %s\n", error.c_str());
        return 1;
    }
    const int port = live.port();
    std::atomic<bool> clientDone { false };
    std::vector<double> latencies, roundTrips;
    int streamFd = -1;
    std::thread client([&] {
        streamFd = connectTo(port);
        const std::string open
            = "GET /events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
        ::send(streamFd, open.data(), open.size(), MSG_NOSIGNAL);
        std::string buffer;
        long frame = nextFrame(streamFd, buffer, 0);
        const std::string at = "&x=240&y=496";
        for (int i = 0; i < 30 && frame > 0; ++i) {
            request(port, "POST", "/touch", "phase=down" + at);
            // The frame that shows this tap is the first one after the newest published now (the
            // stream may still hold events of frames before it).
            const long before = static_cast<long>(live.frameNumber());
            const double start = now();
            request(port, "POST", "/touch", "phase=up" + at);
            frame = nextFrame(streamFd, buffer, before);
            if (frame < 0)
                break;
            latencies.push_back(now() - start);
            const double trip = now();
            request(port, "GET", "/status");
            roundTrips.push_back(now() - trip);
        }
        clientDone = true;
        platform::RunLoop::main().post([] {});
    });
    live.runMainLoop([&] { return clientDone.load(); });
    client.join();
    const double latency = median(latencies), roundTrip = median(roundTrips);
    std::printf("input to frame: %.2f ms over %zu taps, anchor the tap's own work (its render on the kept "
                "screen + its changed bands) %.2f ms, ratio=%.2f\n",
        latency * 1e3, latencies.size(), tapWork * 1e3, latency / tapWork);
    std::printf("input to frame against a GET /status round trip: %.2f ms / %.2f ms, ratio=%.2f\n",
        latency * 1e3, roundTrip * 1e3, latency / roundTrip);

    // ---- idle, with the page's stream still open
    bool idleOver = false;
    const auto wakes = loop.wakeCount();
    const double cpu = processCPUSeconds();
    const double start = now();
    loop.addTimer(2.0, false, [&] { idleOver = true; });
    live.runMainLoop([&] { return idleOver; });
    const double wall = now() - start;
    std::printf("idle: %.4f s CPU over %.2f s wall, main loop woke %llu times, ratio=%.4f\n",
        processCPUSeconds() - cpu, wall, static_cast<unsigned long long>(loop.wakeCount() - wakes),
        (processCPUSeconds() - cpu) / wall);
    if (streamFd >= 0)
        ::close(streamFd);
    live.stop();
    return latencies.size() == 30 ? 0 : 1;
}
