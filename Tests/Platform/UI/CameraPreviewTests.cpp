// The camera's frame sources and its preview: a folder of pictures played on the manual clock, what a
// session opens and closes, the preview's latest frame and its gravity, and the device refused with
// its reason.

#include "Platform/Device/Camera.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/CaptureVideoPreviewLayer.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

namespace platform::ui {
namespace {

using device::CameraSettings;
using device::CaptureDevice;
using device::CaptureSession;
using device::FolderFrameSource;
using device::VideoFrame;

// A picture of one colour, written as PNG.
void writeCameraPicture(const std::string& path, gfx::Color colour, int width = 64, int height = 36)
{
    // A failed ASSERT returns from this helper only; the calling test carries on with the picture
    // missing.
    auto image = gfx::Image::imageWithColor(colour, { double(width), double(height) });
    ASSERT_TRUE(image && image->writePNG(path)) << path;
}

// The frames a session hands its output: their mean luma, in order.
struct SeenFrames {
    // Guards both vectors: add() runs on the output queue's thread while the test reads through
    // copy().
    std::mutex mutex;
    std::vector<int> lumas;
    std::vector<int> widths;
    void add(const VideoFrame& frame)
    {
        // The mean is summed before the lock is taken, so a reader waits only for the two appends.
        long sum = 0;
        for (auto v : frame.luma)
            sum += v;
        std::lock_guard lock(mutex);
        // An empty plane gives -1, which avoids dividing by zero and can't be taken for a real
        // mean of 0 to 255.
        lumas.push_back(frame.luma.empty() ? -1 : int(sum / long(frame.luma.size())));
        widths.push_back(frame.width);
    }
    // Returns a copy made under the lock, so the test can go on comparing it while later frames
    // arrive.
    std::vector<int> copy()
    {
        std::lock_guard lock(mutex);
        return lumas;
    }
};

class CameraPreviewTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the folder is made inside the home it provides.
        PlatformTest::SetUp();
        folder = home() + "/frames";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The settings and the default device are reached through statics and would carry over
        // into the next test, so both are put back before the base tears down.
        CameraSettings::useNone();
        CaptureDevice::defaultVideoDevice()->reset();
        PlatformTest::TearDown();
    }
    // Starts a session on the default device and leaves its output queue in the fixture, where
    // play() needs it. Choose the source through CameraSettings before calling this. The handler
    // shares ownership of seen, so a late frame still has somewhere to go.
    std::shared_ptr<CaptureSession> runningSession(const std::shared_ptr<SeenFrames>& seen)
    {
        auto session = CaptureSession::create();
        session->addInput(CaptureDevice::defaultVideoDevice());
        queue = DispatchQueue::createSerial("camera test output");
        session->setVideoDataOutput([seen](const VideoFrame& frame) { seen->add(frame); }, queue);
        session->startRunning();
        return session;
    }
    // Moves the clock by one frame at a time and lets every queue finish.
    void play(double seconds, double step = 0.1)
    {
        // Needs runningSession() first, as it dereferences queue. The tolerance absorbs rounding:
        // ten additions of 0.1 come to just under 1.0, and without it play(1.0) would take an
        // eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            // The order follows a frame's path: the clock makes it due, the output queue handles
            // it, then the main loop runs what was posted there.
            advance(step);
            drain(*queue);
            runMainUntilIdle();
        }
        // One more pass, for work that the last main-loop run may have handed back to the queue.
        drain(*queue);
        runMainUntilIdle();
    }
    std::string folder;
    std::shared_ptr<DispatchQueue> queue;
};

TEST_F(CameraPreviewTest, AFolderPlaysItsPicturesInNameOrderAtItsRateAndFromTheStartAgain)
{
    // Names out of order on purpose; the text file and the broken picture are not played.
    writeCameraPicture(folder + "/b.png", gfx::Color(0.5, 0.5, 0.5));
    writeCameraPicture(folder + "/a.png", gfx::Color::blackColor());
    writeCameraPicture(folder + "/c.png", gfx::Color::whiteColor());
    std::ofstream(folder + "/notes.txt") << "not a picture";
    std::ofstream(folder + "/broken.png") << "not a png";
    // The listing goes by file name and not by content: broken.png is counted although it can't be
    // decoded, and notes.txt is left out.
    EXPECT_EQ(FolderFrameSource::picturesIn(folder).size(), 4u) << "by name: a, b, broken, c";

    CameraSettings::useFolder(folder, 10);
    auto seen = std::make_shared<SeenFrames>();
    auto session = runningSession(seen);
    EXPECT_TRUE(session->hasOpenSource());
    play(0.05, 0.05);
    EXPECT_EQ(seen->copy().size(), 1u) << "the first picture comes at once";
    // The clock now stands at 0.45, so pictures have come at 0, 0.1, 0.2, 0.3 and 0.4. The broken
    // picture takes up no turn of its own, or the third frame would not be c.
    play(0.4, 0.05);
    const auto lumas = seen->copy();
    ASSERT_EQ(lumas.size(), 5u) << "one picture every 0.1 s";
    EXPECT_EQ(lumas[0], 0) << "a";
    // Half grey lies between 127 and 128, and the conversion to luma may round it, hence the
    // margin of 2.
    EXPECT_NEAR(lumas[1], 128, 2) << "b";
    EXPECT_EQ(lumas[2], 255) << "c (the broken picture skipped)";
    EXPECT_EQ(lumas[3], 0) << "a again";
    EXPECT_NEAR(lumas[4], 128, 2);
}

TEST_F(CameraPreviewTest, StoppingClosesTheSourceAndNoFrameComesAfter)
{
    writeCameraPicture(folder + "/a.png", gfx::Color::whiteColor());
    CameraSettings::useFolder(folder, 20);
    auto seen = std::make_shared<SeenFrames>();
    auto session = runningSession(seen);
    // At 20 pictures a second one is due every 0.05 s, so 0.2 s must bring at least four.
    play(0.2, 0.05);
    // play() has drained the output queue, so no frame from before the stop can still arrive and
    // raise the count.
    const auto before = seen->copy().size();
    EXPECT_GE(before, 4u);
    session->stopRunning();
    EXPECT_FALSE(session->hasOpenSource());
    // A source left running would deliver about twenty more frames in this second.
    play(1.0, 0.05);
    EXPECT_EQ(seen->copy().size(), before);

    // Started again, it plays again; a session that goes away closes its source with it.
    session->startRunning();
    play(0.1, 0.05);
    EXPECT_GT(seen->copy().size(), before);
    // The output handler holds seen but not the session, so no cycle keeps the session alive once
    // this pointer is dropped.
    session.reset();
    const auto atEnd = seen->copy().size();
    // Still works without the session, because the fixture keeps its own reference to the queue.
    play(0.5, 0.05);
    EXPECT_EQ(seen->copy().size(), atEnd);
}

TEST_F(CameraPreviewTest, WithoutACameraASessionOpensNothingAndThePreviewStaysBlack)
{
    CameraSettings::useNone();
    EXPECT_EQ(CameraSettings::description(), "none");
    auto seen = std::make_shared<SeenFrames>();
    auto session = runningSession(seen);
    EXPECT_FALSE(session->hasOpenSource());
    auto host = View::create({ 0, 0, 40, 40 });
    host->setBackgroundColor(gfx::Color::blackColor());
    auto preview = CaptureVideoPreviewLayer::create(session);
    preview->setFrame(host->bounds());
    // The preview lies over the whole host, so the pixel read below would show anything it drew.
    host->layer().addSublayer(preview);
    play(1.0);
    EXPECT_TRUE(seen->copy().empty());
    EXPECT_FALSE(preview->currentFrame());
    auto shot = Renderer::snapshot(*host, 1);
    ASSERT_TRUE(shot);
    EXPECT_LT(shot->colorAtPixel(20, 20).red(), 0.01);
}

TEST_F(CameraPreviewTest, ThePreviewShowsTheNewestFrameAndLateFramesStillReachIt)
{
    // The output's queue is held busy, so the session drops frames for the reader; the preview still
    // gets each one and keeps the newest.
    auto session = CaptureSession::create();
    session->addInput(CaptureDevice::defaultVideoDevice());
    auto busy = DispatchQueue::createSerial("held output");
    session->setVideoDataOutput([](const VideoFrame&) {}, busy);
    session->startRunning();
    auto preview = CaptureVideoPreviewLayer::create(session);
    // Eight by four pixels of three bytes each. The buffer is refilled for each frame, with only
    // the red value changing.
    std::vector<std::uint8_t> rgb(8 * 4 * 3);
    auto frameOf = [&](std::uint8_t red) {
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = red;
            rgb[i + 1] = 0;
            rgb[i + 2] = 0;
        }
        return VideoFrame::fromRGB(rgb.data(), 8, 4, 8 * 3, 3);
    };
    std::mutex hold;
    hold.lock();
    // The mutex is already locked, so this block stalls the serial queue and the output handler
    // can't run behind it. The block uses a local by reference, so it must have finished before
    // the test returns.
    busy->async([&] { std::lock_guard wait(hold); });
    // The result tells whether the reader was given the frame. The first is queued for it; the
    // next two are refused while that one is pending.
    EXPECT_TRUE(session->feedFrame(frameOf(40)));
    EXPECT_FALSE(session->feedFrame(frameOf(120))) << "the reader still has the first";
    EXPECT_FALSE(session->feedFrame(frameOf(250)));
    // Must come before the drain, which would otherwise wait for a block that is itself waiting
    // for this mutex.
    hold.unlock();
    drain(*busy);
    runMainUntilIdle();
    ASSERT_TRUE(preview->currentFrame());
    // The earlier frames would read about 0.16 (40 / 255) and 0.47 (120 / 255), so the margin lets
    // only the last one, about 0.98, pass.
    EXPECT_NEAR(preview->currentFrame()->colorAtPixel(3, 2).red(), 250 / 255.0, 0.03);
    EXPECT_EQ(preview->framesShown(), 1) << "one hand-over to the main queue carries the newest";
}

TEST_F(CameraPreviewTest, GravityPlacesTheFrame)
{
    struct Case {
        const char* name;
        VideoGravity gravity;
        gfx::Rect expected;
    };
    // A 16:9 picture in a 100 × 100 layer.
    const std::vector<Case> cases = {
        { "stretched", VideoGravity::Resize, { 0, 0, 100, 100 } },
        { "fit: whole, bars above and below", VideoGravity::ResizeAspect, { 0, 21.875, 100, 56.25 } },
        { "fill: covers, sides cut", VideoGravity::ResizeAspectFill, { -38.888888, 0, 177.777777, 100 } },
    };
    for (const auto& c : cases) {
        // Fit scales by the smaller ratio, 100 / 1280: the height is 720 * 0.078125 = 56.25 and
        // the top (100 - 56.25) / 2 = 21.875. Fill scales by the larger, 100 / 720: the width is
        // 177.78 and the left edge (100 - 177.78) / 2 = -38.89, outside the layer.
        const gfx::Rect r = CaptureVideoPreviewLayer::placement({ 1280, 720 }, { 100, 100 }, c.gravity);
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3) << c.name;
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3) << c.name;
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3) << c.name;
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3) << c.name;
    }

    // Drawn: fit leaves the background beside the picture, fill covers it, clipped to the layer. The
    // wide frame shows as it is when landscape, turned (tall) when upright.
    writeCameraPicture(folder + "/wide.png", gfx::Color::whiteColor(), 160, 90);
    // The picture is 160 by 90, the same 16:9 shape as in the table, so the same placements apply
    // to what is drawn.
    CameraSettings::useFolder(folder, 10);
    auto seen = std::make_shared<SeenFrames>();
    auto session = runningSession(seen);
    auto host = View::create({ 0, 0, 100, 100 });
    host->setBackgroundColor(gfx::Color::blackColor());
    auto preview = CaptureVideoPreviewLayer::create(session);
    preview->setFrame(host->bounds());
    host->layer().addSublayer(preview);
    // The folder's ticks run on a queue of their own, which a moved clock wakes a moment later.
    play(0.1);
    // Asserted, because without a frame the snapshots below would show only the black host.
    ASSERT_TRUE(runMainUntil([&] { return preview->currentFrame() != nullptr; }, 1.0));
    struct Drawn {
        const char* name;
        VideoOrientation orientation;
        VideoGravity gravity;
        gfx::Point edge; // background with fit, picture with fill
    };
    // Each point is 5 in from an edge. With fit the landscape picture covers y from 21.875 to
    // 78.125, so (50, 5) falls in the bar above it. Turned upright it covers that same range of x,
    // so (5, 50) falls in the bar to its left.
    const std::vector<Drawn> drawn = {
        { "landscape fit", VideoOrientation::LandscapeRight, VideoGravity::ResizeAspect, { 50, 5 } },
        { "landscape fill", VideoOrientation::LandscapeRight, VideoGravity::ResizeAspectFill, { 50, 5 } },
        { "upright fit", VideoOrientation::Portrait, VideoGravity::ResizeAspect, { 5, 50 } },
        { "upright fill", VideoOrientation::Portrait, VideoGravity::ResizeAspectFill, { 5, 50 } },
    };
    for (const auto& d : drawn) {
        // Both properties are changed on a live preview, and the frame it already holds must be
        // drawn anew with no further frame arriving.
        preview->setVideoOrientation(d.orientation);
        preview->setVideoGravity(d.gravity);
        auto shot = Renderer::snapshot(*host, 1);
        // The centre is inside the picture in each case, which shows that a dark edge is a bar and
        // not a preview that drew nothing.
        EXPECT_GT(shot->colorAtPixel(50, 50).red(), 0.95) << d.name;
        const double edge = shot->colorAtPixel(int(d.edge.x), int(d.edge.y)).red();
        if (d.gravity == VideoGravity::ResizeAspect)
            EXPECT_LT(edge, 0.05) << d.name << ": the background beside the picture";
        else
            EXPECT_GT(edge, 0.95) << d.name << ": covered";
    }
}

TEST_F(CameraPreviewTest, AnUprightPreviewTurnsTheFrameAQuarterClockwise)
{
    // A 16 × 8 frame: its left half red, its right half blue, its top two rows green.
    std::vector<std::uint8_t> rgb(16 * 8 * 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &rgb[(y * 16 + x) * 3];
            // Red and blue leave out rows 0 and 1, so each pixel has exactly one full channel.
            p[0] = (y >= 2 && x < 8) ? 255 : 0;
            p[1] = y < 2 ? 255 : 0;
            p[2] = (y >= 2 && x >= 8) ? 255 : 0;
        }
    auto session = CaptureSession::create();
    session->addInput(CaptureDevice::defaultVideoDevice());
    session->startRunning();
    auto preview = CaptureVideoPreviewLayer::create(session);
    // Resize fills the 80 by 160 layer exactly: the turned frame is 8 wide and 16 tall, so one
    // frame pixel covers 10 by 10 points.
    preview->setVideoGravity(VideoGravity::Resize);
    preview->setFrame({ 0, 0, 80, 160 });
    auto host = View::create({ 0, 0, 80, 160 });
    host->layer().addSublayer(preview);
    // No output is set on this session; the preview receives the frame even so.
    session->feedFrame(VideoFrame::fromRGB(rgb.data(), 16, 8, 16 * 3, 3));
    runMainUntilIdle();
    ASSERT_TRUE(preview->currentFrame());
    auto shot = Renderer::snapshot(*host, 1);
    struct Spot {
        const char* name;
        int x, y;
        double red, green, blue;
    };
    // Turned clockwise, frame pixel (x, y) lands in column 7 - y, row x. Screen point (75, 30) is
    // column 7, row 3, thus frame pixel (3, 0), which is green. Point (5, 130) is column 0, row
    // 13, thus (13, 7), which is blue; a turn the other way would put green on that edge.
    const std::vector<Spot> spots = {
        { "the frame's left half is the screen's top", 30, 30, 1, 0, 0 },
        { "its right half the bottom", 30, 130, 0, 0, 1 },
        { "its top rows the right edge", 75, 30, 0, 1, 0 },
        { "and not the left edge", 5, 130, 0, 0, 1 },
    };
    for (const auto& spot : spots) {
        const auto c = shot->colorAtPixel(spot.x, spot.y);
        // The wide margin leaves room for colour conversion and scaling, while the channels
        // compared are either 0 or 1.
        EXPECT_NEAR(c.red(), spot.red, 0.15) << spot.name;
        EXPECT_NEAR(c.green(), spot.green, 0.15) << spot.name;
        EXPECT_NEAR(c.blue(), spot.blue, 0.15) << spot.name;
    }
}

TEST_F(CameraPreviewTest, FramesAndPicturesConvertBothWays)
{
    struct Case {
        const char* name;
        gfx::Color colour;
    };
    const std::vector<Case> cases = {
        { "red", gfx::Color(1, 0, 0) },
        { "green", gfx::Color(0, 1, 0) },
        { "blue", gfx::Color(0, 0, 1) },
        { "grey", gfx::Color(0.5, 0.5, 0.5) },
        { "orange", gfx::Color(1, 0.6, 0.1) },
    };
    for (const auto& c : cases) {
        // One flat colour has no edges for the chroma to blur across, so the margin below only has
        // to cover the conversion itself.
        auto picture = gfx::Image::imageWithColor(c.colour, { 6, 4 });
        const VideoFrame frame = device::frameOfImage(*picture);
        ASSERT_EQ(frame.width, 6) << c.name;
        ASSERT_EQ(frame.height, 4) << c.name;
        auto back = device::imageOfFrame(frame);
        ASSERT_TRUE(back) << c.name;
        const auto colour = back->colorAtPixel(3, 1);
        EXPECT_NEAR(colour.red(), c.colour.red(), 0.03) << c.name;
        EXPECT_NEAR(colour.green(), c.colour.green(), 0.03) << c.name;
        EXPECT_NEAR(colour.blue(), c.colour.blue(), 0.03) << c.name;
    }
    VideoFrame cut;
    cut.width = 4;
    cut.height = 4;
    // Sixteen bytes are a complete 4 by 4 luma plane, so the absent chroma is the only reason left
    // to refuse the frame.
    cut.luma.resize(16);
    EXPECT_FALSE(device::imageOfFrame(cut)) << "no chroma plane";
}

TEST_F(CameraPreviewTest, ADeviceThatIsNoVideoDeviceIsRefusedWithItsReason)
{
    std::string why;
    std::ofstream(folder + "/plain-file") << "x";
    // Three ways of not being a video device: an ordinary file, a path that doesn't exist and a
    // directory.
    for (const std::string& node : { folder + "/plain-file", folder + "/missing", folder }) {
        // Cleared each round, so a reason left from the previous path can't satisfy the check.
        why.clear();
        EXPECT_FALSE(CameraSettings::useDevice(node, &why)) << node;
        EXPECT_FALSE(why.empty()) << node;
    }
    EXPECT_EQ(CameraSettings::description(), "none") << "a refused device changes nothing";
    std::string support;
    // What follows depends on the build: without support the test checks that the explanation
    // names GStreamer and ends here.
    if (!device::DeviceFrameSource::isSupported(&support)) {
        EXPECT_NE(support.find("GStreamer"), std::string::npos) << support;
        return;
    }
    // With GStreamer: a node that does not open says so, delivers nothing and closes cleanly.
    device::DeviceFrameSource source(folder + "/missing-video");
    int delivered = 0;
    source.start([&](VideoFrame) { ++delivered; }, 1280, 720);
    EXPECT_NE(source.failure().find("did not open"), std::string::npos) << source.failure();
    // Stopping after a failed start must be harmless. The counter, which the callback holds by
    // reference, is read only after this.
    source.stop();
    EXPECT_EQ(delivered, 0);
}

} // namespace
} // namespace platform::ui
