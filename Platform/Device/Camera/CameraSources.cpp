/*
 * Converts between 4:2:0 frames and images, and supplies capture sessions with frames from a
 * folder of pictures. CameraSettings gives CaptureSession a factory, which is called when a
 * session starts. A folder source then loops over its pictures: a tick on a serial queue delivers
 * one and sets the next tick. Ticks hold the State weakly and work under its mutex, so stop can
 * end them from another thread or from inside a delivery.
 */
#include "Platform/Device/Camera/CameraSources.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Graphics/Image.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace platform::device {

namespace {

std::uint8_t frameClampByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// An empty name has no dot and leaves before front() is called. The last extension decides, in
// either case: "a.b.JPG" passes, ".png" and "photo." do not.
bool isPictureName(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.front() == '.')
        return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "webp" || ext == "gif";
}

} // namespace

// Gives null for odd or non-positive sizes and for planes that are too short, since the loops read
// whole 2 × 2 blocks. Extra bytes in a plane are ignored.
std::shared_ptr<gfx::Image> imageOfFrame(const VideoFrame& frame)
{
    const int w = frame.width;
    const int h = frame.height;
    if (w <= 0 || h <= 0 || (w & 1) || (h & 1) || frame.luma.size() < static_cast<std::size_t>(w) * h
        || frame.chroma.size() < static_cast<std::size_t>(w) * h / 2)
        return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // Integer BT.601 full range, 16.16 fixed point: R = Y + 1.402 Cr', G = Y - 0.344 Cb' - 0.714 Cr',
    // B = Y + 1.772 Cb'.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* luma = frame.luma.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* chroma = frame.chroma.data() + static_cast<std::size_t>(y / 2) * w;
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; x += 2) {
            const int cb = chroma[x] - 128;
            const int cr = chroma[x + 1] - 128;
            // The constants are the factors times 65536, and the shift divides that out: Cr 228
            // gives cr = 100 and dr = 9188100 >> 16 = 140. With luma 200 red would be 340, hence
            // the clamp.
            const int dr = (91881 * cr) >> 16;
            const int dg = (-22554 * cb - 46802 * cr) >> 16;
            const int db = (116130 * cb) >> 16;
            for (int i = 0; i < 2; ++i) {
                const int l = luma[x + i];
                out[x + i] = 0xFF000000u | (std::uint32_t(frameClampByte(l + dr)) << 16)
                    | (std::uint32_t(frameClampByte(l + dg)) << 8) | frameClampByte(l + db);
            }
        }
    }
    return gfx::Image::fromPixels(w, h, pixels.data(), 1.0);
}

// Repacks the rows as tight RGB, ignoring the top byte of each pixel. fromRGB crops odd sizes, so
// an image one pixel wide gives an empty frame.
VideoFrame frameOfImage(const gfx::Image& image)
{
    const int w = image.pixelWidth();
    const int h = image.pixelHeight();
    const std::uint8_t* bytes = image.pixelBytes();
    if (!bytes || w <= 0 || h <= 0)
        return {};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            bytes + static_cast<std::size_t>(y) * image.bytesPerRow());
        std::uint8_t* out = rgb.data() + static_cast<std::size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            out[x * 3] = static_cast<std::uint8_t>(p >> 16);
            out[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
            out[x * 3 + 2] = static_cast<std::uint8_t>(p);
        }
    }
    return VideoFrame::fromRGB(rgb.data(), w, h, w * 3, 3);
}

struct FolderFrameSource::State {
    // Recursive: a session released during a delivery stops its source from inside the tick.
    std::recursive_mutex mutex;
    bool running = false;
    Deliver deliver;
    std::vector<std::string> files;
    // Same indexes as files. No value means not tried yet; a frame of width 0 means the picture
    // gave no frame, and it is not decoded again.
    std::vector<std::optional<VideoFrame>> decoded;
    std::size_t next = 0;
    std::shared_ptr<DispatchQueue> queue;
};

FolderFrameSource::FolderFrameSource(std::string folder, double framesPerSecond)
    : folder_(std::move(folder))
    , interval_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / CameraSettings::kDefaultFramesPerSecond)
{
}

FolderFrameSource::~FolderFrameSource()
{
    stop();
}

// Names sort by their bytes, so "10.png" plays before "2.png". A folder that cannot be listed
// gives no pictures.
std::vector<std::string> FolderFrameSource::picturesIn(const std::string& folder)
{
    std::vector<std::string> pictures;
    auto names = FileManager::contentsOfDirectory(folder);
    if (!names)
        return pictures;
    std::sort(names->begin(), names->end());
    for (const auto& name : *names)
        if (isPictureName(name))
            pictures.push_back(folder + "/" + name);
    return pictures;
}

namespace {

// One picture on the queue, then the next one after the interval, until the source stops.
void folderTick(const std::weak_ptr<FolderFrameSource::State>& weak, double interval);

} // namespace

void FolderFrameSource::start(Deliver deliver, int width, int height)
{
    (void)width, (void)height; // the pictures are played at their own size
    // Ends an earlier run. Its ticks point to the old State, so they cannot touch the new one.
    stop();
    auto state = std::make_shared<State>();
    state->running = true;
    state->deliver = std::move(deliver);
    state->files = picturesIn(folder_);
    state->decoded.resize(state->files.size());
    state->queue = DispatchQueue::createSerial("camera frames");
    state_ = state;
    const double interval = interval_;
    // A timer even for the first: it is set now, so a clock moved right after the start finds it.
    std::weak_ptr<State> weak = state;
    state->queue->after(0, [weak, interval] { folderTick(weak, interval); });
}

namespace {

void folderTick(const std::weak_ptr<FolderFrameSource::State>& weak, double interval)
{
    auto state = weak.lock();
    if (!state)
        return;
    // Held through the delivery, which is what makes stop wait. `state` is declared first, so the
    // mutex is unlocked before the state can be freed.
    std::lock_guard lock(state->mutex);
    if (!state->running || state->files.empty())
        return;
    // Skips pictures that do not decode, but tries each once a round.
    for (std::size_t tried = 0; tried < state->files.size() && state->running; ++tried) {
        const std::size_t index = state->next;
        // With three files of which the second does not decode, next = 1 tries index 1, then
        // delivers index 2 and leaves next at 0.
        state->next = (state->next + 1) % state->files.size();
        auto& cached = state->decoded[index];
        if (!cached) {
            auto image = gfx::Image::imageWithContentsOfFile(state->files[index]);
            cached = image ? frameOfImage(*image) : VideoFrame {};
        }
        if (cached->width > 0) {
            // A copy, because a stop from inside the delivery clears state->deliver, which would
            // destroy the function while it runs.
            auto deliver = state->deliver;
            deliver(*cached);
            break;
        }
    }
    // Checked again, since the delivery may have stopped the source and taken the queue.
    if (state->running && state->queue)
        state->queue->after(interval, [weak, interval] { folderTick(weak, interval); });
}

} // namespace

void FolderFrameSource::stop()
{
    auto state = std::move(state_);
    if (!state)
        return;
    // Declared outside the block so that it is released after the mutex: joining the thread under
    // the mutex would hang if a tick were waiting for it.
    std::shared_ptr<DispatchQueue> queue;
    {
        // Taking the mutex waits out a delivery in progress; later ticks see the source stopped.
        std::lock_guard lock(state->mutex);
        state->running = false;
        state->deliver = nullptr;
        queue = std::move(state->queue);
    }
    // Releasing the queue drops its pending tick and joins its thread, which it cannot do from that
    // thread (a session let go during a delivery): then another thread lets it go.
    if (queue && queue->isCurrent())
        DispatchQueue::global().async([queue] {});
}

namespace {

std::mutex& cameraSettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& cameraDescription()
{
    static std::string description = "none";
    return description;
}

} // namespace

// Affects sessions started later; one already running keeps its open source.
void CameraSettings::useNone()
{
    std::lock_guard lock(cameraSettingsMutex());
    CaptureSession::setFrameSourceFactory({});
    cameraDescription() = "none";
}

// The folder is read when a session starts, not here, so a missing one is accepted and gives no
// frames.
void CameraSettings::useFolder(const std::string& folder, double framesPerSecond)
{
    std::lock_guard lock(cameraSettingsMutex());
    CaptureSession::setFrameSourceFactory(
        [folder, framesPerSecond] { return std::make_unique<FolderFrameSource>(folder, framesPerSecond); });
    cameraDescription() = "folder " + folder;
}

// On failure the earlier choice stays in place, as both checks come before the factory is set.
bool CameraSettings::useDevice(const std::string& node, std::string* why)
{
    if (!DeviceFrameSource::isSupported(why))
        return false;
    struct stat info { };
    // stat follows symbolic links, so a link to a device node passes, while a regular file or
    // folder does not.
    if (::stat(node.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        if (why)
            *why = node + " is no video device";
        return false;
    }
    std::lock_guard lock(cameraSettingsMutex());
    CaptureSession::setFrameSourceFactory([node] { return std::make_unique<DeviceFrameSource>(node); });
    cameraDescription() = "device " + node;
    return true;
}

std::string CameraSettings::description()
{
    std::lock_guard lock(cameraSettingsMutex());
    return cameraDescription();
}

#ifndef WALLET_CAMERA_GSTREAMER
struct DeviceFrameSource::Pipeline { };

DeviceFrameSource::DeviceFrameSource(std::string node)
    : node_(std::move(node))
{
}

DeviceFrameSource::~DeviceFrameSource() = default;

void DeviceFrameSource::start(Deliver deliver, int width, int height)
{
    (void)deliver, (void)width, (void)height;
}

void DeviceFrameSource::stop() { }

// The false answer makes useDevice return before it sets a factory for this source, whose start
// delivers nothing.
bool DeviceFrameSource::isSupported(std::string* why)
{
    if (why)
        *why = "this build has no GStreamer, so it cannot open video devices";
    return false;
}

std::string DeviceFrameSource::failure() const
{
    return "no GStreamer";
}
#endif

} // namespace platform::device
