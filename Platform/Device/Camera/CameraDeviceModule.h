#pragma once

#include <cstddef>
#include <string>

// Video devices go through GStreamer, which lives in a module of its own loaded by the first
// DeviceFrameSource: GStreamer and what it pulls in (its base and app libraries, libunwind, libdw)
// are needed only when a device is chosen. The module sees nothing of the platform but this header,
// so it binds to no program's code.
namespace platform::device::camera_device {

// One NV12 frame of the asked size (the luma plane, then interleaved Cb Cr), on GStreamer's
// streaming thread.
using FrameCall = void (*)(void* user, const unsigned char* bytes, std::size_t size);

struct ModuleEntry {
    int version;
    // Whether GStreamer starts and has the device source; false with the reason otherwise.
    bool (*ready)(std::string* why);
    // v4l2src on the node, scaled to width x height NV12, delivering to `frame`. Answers the pipeline,
    // or nullptr with the failure; a pipeline with a failure set did not go to playing.
    void* (*start)(
        const char* node, int width, int height, FrameCall frame, void* user, std::string* failure);
    // Stops and frees the pipeline, joining its streaming thread: no frame comes after it returns.
    void (*stop)(void* pipeline);
};
inline constexpr int kModuleVersion = 1;
inline constexpr const char* kModuleEntryName = "wallet_camera_device_entry";

} // namespace platform::device::camera_device
