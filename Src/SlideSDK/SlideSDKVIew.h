#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class GestureRecognizer;
class Label;
class PanGestureRecognizer;
} // namespace platform::ui

// The drag-to-verify bar at the foot of the login form. The user drags the knob from the left end to
// the right end; the bar samples the drag ("[x,y,ms,vx]", at most 16 from dragging) and, when the
// knob reaches the end with at least 7 samples, builds the slide record (a signed device header and
// the trajectory enciphered with a key derived from the header's part) and calls the owner's block
// with it once per attempt. Too few samples spring the knob back. The bar sends nothing itself and
// never logs the record. Main thread.
class SlideSDKVIew : public platform::ui::View {
public:
    using ScuessBlock = std::function<void(const std::string& slideRecord)>;

    static std::shared_ptr<SlideSDKVIew> initWithFrame(const platform::gfx::Rect& frame);

    void setKey(std::string key, ScuessBlock block);
    const std::string& key() const { return key_; }
    // Back to rest: knob at the left end, no samples, the recogniser attached, the label's text and
    // colour restored.
    void resetView();
    // The record of the samples stored now (the bar itself calls it on success).
    std::string postXYRequest() const;

    static long long getTotalMemorySize();
    static long long getAvailableMemorySize();

    bool hasResutl() const { return hasResutl_; }
    const std::vector<std::string>& datas() const { return datas_; }
    const std::shared_ptr<platform::ui::Button>& slideBtn() const { return slideBtn_; }
    const std::shared_ptr<platform::ui::View>& hasSlideView() const { return hasSlideView_; }
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    const std::shared_ptr<platform::ui::PanGestureRecognizer>& panGestureRecognizer() const
    {
        return panGestureRecognizer_;
    }

    // The record from its parts: the device header, the samples and the signing suffix. Pure.
    static std::string slideRecord(
        const std::string& header, const std::vector<std::string>& samples, const std::string& suffix);
    // The device header "1^123^<w>,<h>^<total>^<available>^<ms>^<uptime>^_^<version>^_".
    static std::string deviceHeader();
    // "[%.2f,%.2f,%.f,%.2f]".
    static std::string sample(double x, double y, double milliseconds, double velocityX);

    // The five lower-case letters the record's signature ends with, shared with the verification
    // service.
    static std::string signingSuffix();
    static void setSigningSuffix(std::string suffix);

    static constexpr double kKnobWidth = 44;
    static constexpr std::size_t kMaxDragSamples = 16;
    static constexpr std::size_t kMinSamples = 7;
    static constexpr const char* kTitle = "滑动登录";
    static constexpr const char* kKnobImage = "SlideSDK.bundle/slideicon";
    static constexpr const char* kScuessImage = "SlideSDK.bundle/slideScuessicon";

protected:
    explicit SlideSDKVIew(const platform::gfx::Rect& frame);

private:
    void build();
    void slide(platform::ui::GestureRecognizer& recognizer);
    void panRecognizerChange(platform::ui::PanGestureRecognizer& recognizer);
    void panRecognizerCancel(double x);
    void panRecognizerScuess(platform::ui::PanGestureRecognizer& recognizer);
    void appendSample(platform::ui::PanGestureRecognizer& recognizer);
    void placeKnob(double centreX, double fillWidth);
    void attachRecognizer();
    void detachRecognizer();

    bool hasResutl_ = false;
    std::shared_ptr<platform::ui::PanGestureRecognizer> panGestureRecognizer_;
    std::shared_ptr<platform::ui::Button> slideBtn_;
    std::shared_ptr<platform::ui::View> hasSlideView_;
    std::shared_ptr<platform::ui::Label> label_;
    std::string key_;
    ScuessBlock getScuessBlock_;
    std::vector<std::string> datas_;
    bool attached_ = false;
};
