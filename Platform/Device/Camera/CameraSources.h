#pragma once

#include "Platform/Device/Camera.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::device {

// The picture of a frame, opaque ARGB at the frame's size (full-range BT.601); none for a frame that
// is not whole.
std::shared_ptr<gfx::Image> imageOfFrame(const VideoFrame& frame);
// The frame of a picture (its alpha ignored); an empty frame for none.
VideoFrame frameOfImage(const gfx::Image& image);

// A folder of pictures (PNG, JPEG, WebP, GIF) played in the order of their names, one every
// 1 / framesPerSecond seconds of the clock, from the first again after the last. The folder is read
// when the source starts; pictures that do not decode are skipped. Frames are decoded and delivered
// on the source's own serial queue.
class FolderFrameSource final : public FrameSource {
public:
    FolderFrameSource(std::string folder, double framesPerSecond);
    ~FolderFrameSource() override;
    void start(Deliver deliver, int width, int height) override;
    void stop() override;
    // The picture files found, in play order (after start).
    static std::vector<std::string> picturesIn(const std::string& folder);
    struct State;

private:
    std::string folder_;
    double interval_;
    std::shared_ptr<State> state_;
};

// A video device (a V4L2 node such as "/dev/video0") through GStreamer: frames of the session's
// preset size in "420f", taken on GStreamer's streaming thread; while one is being handed on, newer
// ones replace it.
class DeviceFrameSource final : public FrameSource {
public:
    explicit DeviceFrameSource(std::string node);
    ~DeviceFrameSource() override;
    void start(Deliver deliver, int width, int height) override;
    void stop() override;
    // Whether this build can open devices; when not, `why` says so.
    static bool isSupported(std::string* why);
    // The reason the last start failed (the device did not open); empty when it runs.
    std::string failure() const;
    struct Pipeline;

private:
    std::string node_;
    std::unique_ptr<Pipeline> pipeline_;
};

// The camera the process uses: no camera (the default: sessions get only the frames fed to them), a
// folder of pictures, or a video device. Choosing one sets the sessions' frame source; sessions that
// are running keep theirs until they stop.
class CameraSettings {
public:
    static constexpr double kDefaultFramesPerSecond = 10;
    static void useNone();
    static void useFolder(const std::string& folder, double framesPerSecond = kDefaultFramesPerSecond);
    // False, with the reason, when the build has no device support or the node is no device.
    static bool useDevice(const std::string& node, std::string* why);
    // "none", "folder DIR" or "device NODE", for the host's messages.
    static std::string description();
};

} // namespace platform::device
