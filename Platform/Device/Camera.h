#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/DispatchQueue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform::device {

enum class CameraAuthorization { NotDetermined, Restricted, Denied, Authorized };

// One video frame in full-range bi-planar 4:2:0 ("420f"): a luma plane of width × height bytes and
// an interleaved Cb Cr plane of (width / 2) × (height / 2) pairs. Frames live in memory only.
struct VideoFrame {
    int width = 0;
    int height = 0;
    Data luma;
    Data chroma;
    static constexpr const char* kPixelFormat = "420f";
    // A frame of 8-bit RGB(A) pixels (full-range BT.601); `stride` bytes per row, `channels` 3 or 4.
    static VideoFrame fromRGB(const std::uint8_t* pixels, int width, int height, int stride, int channels);
};

// The default video device: focus point and continuous focus, torch and flash, locked for a change.
// A Linux machine has no camera, so the host (or a test) says what the device has. Thread-safe.
class CaptureDevice {
public:
    enum class FocusMode { Locked, AutoFocus, ContinuousAutoFocus };
    enum class TorchMode { Off, On };

    static std::shared_ptr<CaptureDevice> defaultVideoDevice();
    // What the device has (tests and the host).
    void setCapabilities(bool focusPointOfInterest, bool continuousAutoFocus, bool torch, bool flash);
    void setLockFails(bool fails);

    bool isFocusPointOfInterestSupported() const;
    bool isContinuousAutoFocusSupported() const;
    bool hasTorch() const;
    bool hasFlash() const;
    bool lockForConfiguration();
    void unlockForConfiguration();
    bool isLocked() const;
    // Changes need the lock; without it they are ignored.
    void setFocusPointOfInterest(double x, double y);
    void setFocusMode(FocusMode mode);
    void setTorchMode(TorchMode mode);
    void setFlashMode(TorchMode mode);
    std::pair<double, double> focusPointOfInterest() const;
    FocusMode focusMode() const;
    TorchMode torchMode() const;
    TorchMode flashMode() const;
    void reset();

private:
    mutable std::mutex mutex_;
    bool focusPoint_ = true;
    bool continuous_ = true;
    bool torch_ = true;
    bool flash_ = true;
    bool lockFails_ = false;
    bool locked_ = false;
    double focusX_ = 0.5;
    double focusY_ = 0.5;
    FocusMode focusMode_ = FocusMode::Locked;
    TorchMode torchMode_ = TorchMode::Off;
    TorchMode flashMode_ = TorchMode::Off;
};

// Camera permission, as the system keeps it (the host or a test sets it).
class Camera {
public:
    static CameraAuthorization authorizationStatus();
    static void setAuthorizationStatus(CameraAuthorization status);
    // Asks the user for video access when nobody asked yet (the answer is the one set with
    // setRequestAnswer, by default granted) and keeps the answer; the handler gets whether access is
    // granted, on the main queue, never inside this call.
    static void requestAccess(std::function<void(bool granted)> handler);
    static void setRequestAnswer(bool granted);
    // Whether the device has a camera to take pictures with (the picker's camera source); true until the
    // host or a test says otherwise.
    static bool isSourceAvailable();
    static void setSourceAvailable(bool available);
};

// Where a running session's pictures come from (a camera device, a folder of pictures). It is opened
// when a session starts running and closed when it stops, so nothing is open while no page reads the
// camera. Frames are delivered on the source's own thread or queue, never on the main thread's time.
class FrameSource {
public:
    using Deliver = std::function<void(VideoFrame frame)>;
    virtual ~FrameSource() = default;
    // Starts delivering; the size of the session's preset is what a device is asked for.
    virtual void start(Deliver deliver, int width, int height) = 0;
    // Stops; no frame is delivered once this returns. Not called from inside `deliver`.
    virtual void stop() = 0;
};

// A capture session with its preset, the video device as input and a video data output that hands
// frames to its delegate on the caller's serial queue. Late frames are dropped: while one frame is
// still being handled, the frames that arrive are discarded. Frames come from the frame source the
// process is set to (none by default) and from feedFrame (tests feed pictures). Thread-safe.
class CaptureSession {
public:
    enum class Preset { Hd1280x720, Hd1920x1080 };
    using FrameHandler = std::function<void(const VideoFrame& frame)>;
    using PreviewHandler = std::function<void(const std::shared_ptr<const VideoFrame>& frame)>;
    using SourceFactory = std::function<std::unique_ptr<FrameSource>()>;

    // What every session opens when it starts running; empty (the default) opens nothing, so the
    // pictures are only those fed.
    static void setFrameSourceFactory(SourceFactory factory);
    static bool hasFrameSourceFactory();

    static std::shared_ptr<CaptureSession> create();
    // The newest session that is running, for the host to show it pictures; null when none runs.
    static std::shared_ptr<CaptureSession> runningSession();
    ~CaptureSession();

    void setSessionPreset(Preset preset);
    Preset sessionPreset() const;
    // The size of the frames of a preset (landscape).
    static int presetWidth(Preset preset);
    static int presetHeight(Preset preset);
    bool canAddInput(const std::shared_ptr<CaptureDevice>& device) const;
    void addInput(std::shared_ptr<CaptureDevice> device);
    bool hasInput() const;
    // The video data output: pixel format "420f", late frames discarded, delivered on the queue.
    void setVideoDataOutput(FrameHandler handler, std::shared_ptr<DispatchQueue> queue);
    bool hasOutput() const;
    // The preview: every frame a running session takes (late ones too), on the delivering thread.
    void setPreviewHandler(PreviewHandler handler);

    // Opens the frame source (when one is set) and starts taking frames.
    void startRunning();
    void stopRunning();
    bool isRunning() const;

    // Delivers a frame when running with an input and an output; false when it was dropped (not
    // running, or the last frame still in hand).
    bool feedFrame(VideoFrame frame);
    // Whether a frame source is open now.
    bool hasOpenSource() const;
    long droppedFrames() const { return dropped_.load(); }
    long deliveredFrames() const { return delivered_.load(); }

private:
    CaptureSession() = default;
    std::weak_ptr<CaptureSession> self_;
    mutable std::mutex mutex_;
    Preset preset_ = Preset::Hd1920x1080;
    std::shared_ptr<CaptureDevice> input_;
    FrameHandler handler_;
    std::shared_ptr<DispatchQueue> queue_;
    PreviewHandler preview_;
    std::unique_ptr<FrameSource> source_;
    // Serialises opening and closing the source (which waits for its thread) apart from mutex_, which
    // the source's own deliveries take.
    mutable std::mutex sourceMutex_;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
    std::atomic<long> dropped_ { 0 };
    std::atomic<long> delivered_ { 0 };
};

} // namespace platform::device
