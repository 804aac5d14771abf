#include "Platform/Device/Camera/CameraSources.h"

#include "Platform/Foundation/Logger.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cstring>
#include <mutex>

namespace platform::device {

// v4l2src ! videoconvert ! videoscale ! NV12 at the preset size ! appsink (one buffer, late ones
// dropped). NV12 is the luma plane followed by interleaved Cb Cr: the session's "420f" as it is.
struct DeviceFrameSource::Pipeline {
    GstElement* pipeline = nullptr;
    std::mutex mutex;
    Deliver deliver;
    int width = 0;
    int height = 0;
    std::string failure;
};

namespace {

bool gstreamerReady(std::string* why)
{
    static std::once_flag once;
    static bool ready = false;
    static std::string reason;
    std::call_once(once, [] {
        GError* error = nullptr;
        ready = gst_init_check(nullptr, nullptr, &error);
        if (!ready)
            reason = std::string("GStreamer did not start: ") + (error ? error->message : "unknown");
        if (error)
            g_error_free(error);
        if (ready && !gst_element_factory_find("v4l2src")) {
            ready = false;
            reason = "GStreamer has no v4l2src (install gstreamer1.0-plugins-good)";
        }
    });
    if (!ready && why)
        *why = reason;
    return ready;
}

GstFlowReturn deviceNewSample(GstAppSink* sink, gpointer data)
{
    auto* pipeline = static_cast<DeviceFrameSource::Pipeline*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map {};
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        std::lock_guard lock(pipeline->mutex);
        const std::size_t lumaSize = static_cast<std::size_t>(pipeline->width) * pipeline->height;
        if (pipeline->deliver && map.size >= lumaSize * 3 / 2) {
            VideoFrame frame;
            frame.width = pipeline->width;
            frame.height = pipeline->height;
            frame.luma.assign(map.data, map.data + lumaSize);
            frame.chroma.assign(map.data + lumaSize, map.data + lumaSize + lumaSize / 2);
            auto deliver = pipeline->deliver;
            deliver(std::move(frame));
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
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
    return gstreamerReady(why);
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
    if (!gstreamerReady(&p.failure))
        return;
    GstElement* pipeline = gst_pipeline_new("camera");
    GstElement* source = gst_element_factory_make("v4l2src", nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !source || !convert || !scale || !filter || !sink) {
        p.failure = "GStreamer lacks videoconvert, videoscale or appsink";
        for (GstElement* e : { pipeline, source, convert, scale, filter, sink })
            if (e)
                gst_object_unref(e);
        return;
    }
    // The node is set as a property, never parsed into a pipeline description.
    g_object_set(source, "device", node_.c_str(), nullptr);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "NV12", "width", G_TYPE_INT,
        p.width, "height", G_TYPE_INT, p.height, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "max-buffers", 1u, "drop", TRUE, "sync", FALSE, nullptr);
    GstAppSinkCallbacks callbacks {};
    callbacks.new_sample = deviceNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &p, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, scale, filter, sink, nullptr);
    if (!gst_element_link_many(source, convert, scale, filter, sink, nullptr)) {
        p.failure = "the camera pipeline does not link";
        gst_object_unref(pipeline);
        return;
    }
    p.pipeline = pipeline;
    // A live source goes to playing without waiting here; a device that fails says so on the bus.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        p.failure = node_ + " did not open";
        PLATFORM_LOG_ERROR("camera: %s", p.failure.c_str());
    }
}

void DeviceFrameSource::stop()
{
    if (!pipeline_)
        return;
    {
        std::lock_guard lock(pipeline_->mutex);
        pipeline_->deliver = nullptr;
    }
    if (pipeline_->pipeline) {
        // Joins the streaming thread, so no frame comes after this.
        gst_element_set_state(pipeline_->pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline_->pipeline);
    }
    pipeline_.reset();
}

} // namespace platform::device
