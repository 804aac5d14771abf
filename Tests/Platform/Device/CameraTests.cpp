/*
 * Tests the conversion of RGB pixels to video frames, the delivery of frames by a capture session,
 * and the settings of a capture device. Frames are fed in by hand and handled on a serial queue,
 * so the session test decides exactly when the handler is busy and which frames come too late.
 */
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

using platform::device::CaptureDevice;
using platform::device::CaptureSession;
using platform::device::VideoFrame;

TEST(CameraFrameTest, RGBBecomesFullRangeLumaAndChroma)
{
    struct Case {
        std::uint8_t r, g, b;
        int y, cb, cr;
    };
    // Luma weighs the colours: red gives 0.299 * 255, about 76, and blue 0.114 * 255, about 29.
    // Greys have no colour, so both their chroma values sit at the middle, 128.
    const Case cases[] = { { 255, 255, 255, 255, 128, 128 }, { 0, 0, 0, 0, 128, 128 },
        { 255, 0, 0, 76, 85, 255 }, { 0, 0, 255, 29, 255, 107 } };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> pixels(4 * 4 * 3);
        for (std::size_t i = 0; i < pixels.size(); i += 3) {
            pixels[i] = c.r;
            pixels[i + 1] = c.g;
            pixels[i + 2] = c.b;
        }
        // The last two arguments are the bytes per row and per pixel: 4 pixels of 3 bytes make 12.
        auto frame = VideoFrame::fromRGB(pixels.data(), 4, 4, 12, 3);
        ASSERT_EQ(frame.width, 4);
        ASSERT_EQ(frame.luma.size(), 16u);
        ASSERT_EQ(frame.chroma.size(), 8u) << "two Cb Cr pairs per row of pairs";
        EXPECT_EQ(frame.luma[5], c.y);
        // Chroma may be off by one for rounding, while luma has to match exactly.
        EXPECT_NEAR(frame.chroma[0], c.cb, 1);
        EXPECT_NEAR(frame.chroma[1], c.cr, 1);
    }
    std::vector<std::uint8_t> odd(5 * 3 * 4, 200);
    auto evened = VideoFrame::fromRGB(odd.data(), 5, 3, 20, 4);
    // One chroma pair covers a block of 2 by 2 pixels, so odd sizes are cut down to even ones: 5
    // by 3 becomes 4 by 2. A pixel size of 2 bytes is not accepted and gives an empty frame.
    EXPECT_EQ(evened.width, 4);
    EXPECT_EQ(evened.height, 2);
    EXPECT_EQ(VideoFrame::fromRGB(odd.data(), 5, 3, 20, 2).width, 0);
}

TEST(CameraSessionTest, FramesReachTheQueueOnlyWhileRunningAndLateOnesAreDropped)
{
    auto session = CaptureSession::create();
    auto queue = platform::DispatchQueue::createSerial("VideoDataOutputQueue");
    std::mutex mutex;
    std::condition_variable wake;
    bool release = false;
    std::atomic<int> handled { 0 };
    std::atomic<bool> onQueue { true };
    session->setVideoDataOutput(
        [&](const VideoFrame&) {
            // Once false, the flag stays false, so a single call on a wrong queue is enough to
            // fail the check at the end.
            onQueue = onQueue && queue->isCurrent();
            std::unique_lock lock(mutex);
            // Holds the first frame until the test releases it. Without this wait the handler
            // could finish early and the following frames would not be late.
            wake.wait(lock, [&] { return release; });
            ++handled;
        },
        queue);
    VideoFrame frame;
    frame.width = 2;
    frame.height = 2;
    EXPECT_FALSE(session->feedFrame(frame)) << "not running";
    session->startRunning();
    EXPECT_FALSE(session->feedFrame(frame)) << "no input";
    ASSERT_TRUE(session->canAddInput(CaptureDevice::defaultVideoDevice()));
    session->addInput(CaptureDevice::defaultVideoDevice());
    // The session already has its input and refuses a second one.
    EXPECT_FALSE(session->canAddInput(CaptureDevice::defaultVideoDevice()));
    EXPECT_TRUE(session->feedFrame(frame));
    // The first frame is still in hand: these are late.
    EXPECT_FALSE(session->feedFrame(frame));
    EXPECT_FALSE(session->feedFrame(frame));
    {
        // The flag changes under the mutex, so the handler cannot check it, miss the change and
        // then sleep through the wake-up.
        std::lock_guard lock(mutex);
        release = true;
    }
    wake.notify_all();
    // Waits for the handler to finish, so the count is settled and the session can take the next
    // frame. The flag stays set, so that frame passes without waiting.
    queue->drain();
    EXPECT_EQ(handled.load(), 1);
    EXPECT_TRUE(onQueue.load());
    EXPECT_TRUE(session->feedFrame(frame));
    queue->drain();
    EXPECT_EQ(handled.load(), 2);
    EXPECT_EQ(session->deliveredFrames(), 2);
    // One frame before the start, one without an input and two while the handler was busy make
    // four. The one after stopRunning is the fifth.
    EXPECT_EQ(session->droppedFrames(), 4);
    session->stopRunning();
    EXPECT_FALSE(session->feedFrame(frame));
    EXPECT_EQ(session->droppedFrames(), 5);
    EXPECT_EQ(CaptureSession::presetWidth(CaptureSession::Preset::Hd1280x720), 1280);
    EXPECT_EQ(CaptureSession::presetHeight(CaptureSession::Preset::Hd1920x1080), 1080);
}

TEST(CameraDeviceTest, ChangesNeedTheLockAndTheHardware)
{
    CaptureDevice device;
    // A change made without the lock is ignored silently, so the mode has to be read back to
    // notice it.
    device.setTorchMode(CaptureDevice::TorchMode::On);
    EXPECT_EQ(device.torchMode(), CaptureDevice::TorchMode::Off) << "not locked";
    ASSERT_TRUE(device.lockForConfiguration());
    device.setTorchMode(CaptureDevice::TorchMode::On);
    device.setFocusMode(CaptureDevice::FocusMode::ContinuousAutoFocus);
    device.setFocusPointOfInterest(0.25, 0.75);
    device.unlockForConfiguration();
    EXPECT_EQ(device.torchMode(), CaptureDevice::TorchMode::On);
    EXPECT_EQ(device.focusMode(), CaptureDevice::FocusMode::ContinuousAutoFocus);
    EXPECT_EQ(device.focusPointOfInterest(), (std::pair<double, double> { 0.25, 0.75 }));

    // With these capabilities the torch and the focus point keep their earlier values even under
    // the lock, while the flash still changes.
    device.setCapabilities(false, false, false, true);
    ASSERT_TRUE(device.lockForConfiguration());
    device.setTorchMode(CaptureDevice::TorchMode::Off);
    device.setFlashMode(CaptureDevice::TorchMode::On);
    device.setFocusPointOfInterest(0.5, 0.5);
    device.unlockForConfiguration();
    EXPECT_EQ(device.torchMode(), CaptureDevice::TorchMode::On) << "no torch: unchanged";
    EXPECT_EQ(device.flashMode(), CaptureDevice::TorchMode::On);
    EXPECT_EQ(device.focusPointOfInterest(), (std::pair<double, double> { 0.25, 0.75 }));
    // Locking itself can fail, so its result has to be checked before settings are changed.
    device.setLockFails(true);
    EXPECT_FALSE(device.lockForConfiguration());
}

} // namespace
