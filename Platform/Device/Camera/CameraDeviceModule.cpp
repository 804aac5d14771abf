// The video device's module (see CameraDeviceModule.h): every call of GStreamer is here.
#include "Platform/Device/Camera/CameraDeviceModule.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <mutex>

namespace {

using platform::device::camera_device::FrameCall;

struct Delivery {
    FrameCall frame = nullptr;
    void* user = nullptr;
};

bool ready(std::string* why)
{
    static std::once_flag once;
    static bool started = false;
    static std::string reason;
    std::call_once(once, [] {
        GError* error = nullptr;
        started = gst_init_check(nullptr, nullptr, &error);
        if (!started)
            reason = std::string("GStreamer did not start: ") + (error ? error->message : "unknown");
        if (error)
            g_error_free(error);
        if (started && !gst_element_factory_find("v4l2src")) {
            started = false;
            reason = "GStreamer has no v4l2src (install gstreamer1.0-plugins-good)";
        }
    });
    if (!started && why)
        *why = reason;
    return started;
}

GstFlowReturn newSample(GstAppSink* sink, gpointer data)
{
    auto* delivery = static_cast<Delivery*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map {};
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        delivery->frame(delivery->user, map.data, map.size);
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

void freeDelivery(gpointer data)
{
    delete static_cast<Delivery*>(data);
}

// v4l2src ! videoconvert ! videoscale ! NV12 at the asked size ! appsink (one buffer, late ones
// dropped). NV12 is the luma plane followed by interleaved Cb Cr: the session's "420f" as it is.
void* start(const char* node, int width, int height, FrameCall frame, void* user, std::string* failure)
{
    if (!ready(failure))
        return nullptr;
    GstElement* pipeline = gst_pipeline_new("camera");
    GstElement* source = gst_element_factory_make("v4l2src", nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !source || !convert || !scale || !filter || !sink) {
        *failure = "GStreamer lacks videoconvert, videoscale or appsink";
        for (GstElement* e : { pipeline, source, convert, scale, filter, sink })
            if (e)
                gst_object_unref(e);
        return nullptr;
    }
    // The node is set as a property, never parsed into a pipeline description.
    g_object_set(source, "device", node, nullptr);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "NV12", "width", G_TYPE_INT,
        width, "height", G_TYPE_INT, height, nullptr);
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "max-buffers", 1u, "drop", TRUE, "sync", FALSE, nullptr);
    GstAppSinkCallbacks callbacks {};
    callbacks.new_sample = newSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new Delivery { frame, user }, freeDelivery);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, scale, filter, sink, nullptr);
    if (!gst_element_link_many(source, convert, scale, filter, sink, nullptr)) {
        *failure = "the camera pipeline does not link";
        gst_object_unref(pipeline);
        return nullptr;
    }
    // A live source goes to playing without waiting here; a device that fails says so on the bus.
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        *failure = std::string(node) + " did not open";
    return pipeline;
}

void stop(void* opaque)
{
    auto* pipeline = static_cast<GstElement*>(opaque);
    // Joins the streaming thread, so no frame comes after this.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

const platform::device::camera_device::ModuleEntry kEntry {
    platform::device::camera_device::kModuleVersion,
    ready,
    start,
    stop,
};

} // namespace

extern "C" __attribute__((visibility("default"))) const platform::device::camera_device::ModuleEntry*
wallet_camera_device_entry()
{
    return &kEntry;
}
