#include "Platform/Device/Camera/CameraDeviceModule.h"
#include "Platform/Device/Camera/CameraSources.h"

#include "Platform/Foundation/Logger.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::device {

struct DeviceFrameSource::Pipeline {
    void* pipeline = nullptr; // the module's
    std::mutex mutex;
    Deliver deliver;
    int width = 0;
    int height = 0;
    std::string failure;
};

namespace {

struct Loaded {
    std::once_flag once;
    const camera_device::ModuleEntry* entry = nullptr;
    std::string reason;
};

// The device module, loaded once and kept: the one this build made, from where it was made.
const camera_device::ModuleEntry* deviceModule(std::string* why)
{
    static Loaded state;
    std::call_once(state.once, [] {
        void* module = ::dlopen(WALLET_CAMERA_DEVICE_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* error = ::dlerror();
            state.reason
                = std::string("the video device module (GStreamer) did not load: ") + (error ? error : "");
            return;
        }
        using EntryFunction = const camera_device::ModuleEntry* (*)();
        auto function = reinterpret_cast<EntryFunction>(::dlsym(module, camera_device::kModuleEntryName));
        const camera_device::ModuleEntry* found = function ? function() : nullptr;
        if (!found || found->version != camera_device::kModuleVersion) {
            state.reason = "the video device module (GStreamer) is not of this build";
            return;
        }
        state.entry = found;
    });
    if (!state.entry && why)
        *why = state.reason;
    return state.entry;
}

void deviceFrame(void* user, const unsigned char* bytes, std::size_t size)
{
    auto* pipeline = static_cast<DeviceFrameSource::Pipeline*>(user);
    std::lock_guard lock(pipeline->mutex);
    const std::size_t lumaSize = static_cast<std::size_t>(pipeline->width) * pipeline->height;
    if (pipeline->deliver && size >= lumaSize * 3 / 2) {
        VideoFrame frame;
        frame.width = pipeline->width;
        frame.height = pipeline->height;
        frame.luma.assign(bytes, bytes + lumaSize);
        frame.chroma.assign(bytes + lumaSize, bytes + lumaSize + lumaSize / 2);
        auto deliver = pipeline->deliver;
        deliver(std::move(frame));
    }
}

} // namespace

DeviceFrameSource::DeviceFrameSource(std::string node)
    : node_(std::move(node))
{
}

DeviceFrameSource::~DeviceFrameSource()
{
    stop();
}

bool DeviceFrameSource::isSupported(std::string* why)
{
    const auto* module = deviceModule(why);
    return module && module->ready(why);
}

std::string DeviceFrameSource::failure() const
{
    return pipeline_ ? pipeline_->failure : std::string();
}

void DeviceFrameSource::start(Deliver deliver, int width, int height)
{
    stop();
    pipeline_ = std::make_unique<Pipeline>();
    auto& p = *pipeline_;
    p.deliver = std::move(deliver);
    p.width = width & ~3;
    p.height = height & ~1;
    const auto* module = deviceModule(&p.failure);
    if (!module)
        return;
    p.pipeline = module->start(node_.c_str(), p.width, p.height, deviceFrame, &p, &p.failure);
    if (p.pipeline && !p.failure.empty())
        PLATFORM_LOG_ERROR("camera: %s", p.failure.c_str());
}

void DeviceFrameSource::stop()
{
    if (!pipeline_)
        return;
    {
        std::lock_guard lock(pipeline_->mutex);
        pipeline_->deliver = nullptr;
    }
    if (pipeline_->pipeline)
        deviceModule(nullptr)->stop(pipeline_->pipeline);
    pipeline_.reset();
}

} // namespace platform::device
