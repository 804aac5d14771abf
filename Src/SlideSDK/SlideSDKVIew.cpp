#include "Src/SlideSDK/SlideSDKVIew.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVFoundationsdk.h"
#include "Platform/Device/Device.h"
#include "Platform/Device/Memory.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/Screen.h"
#include "Src/SlideSDK/NSString+ThreeDES.h"
#include "Src/SlideSDK/NSString+slidemd5.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {

std::mutex& slideSuffixMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& slideSuffixValue()
{
    static std::string suffix = "qavsd";
    return suffix;
}

gfx::Color slideHexColor(const char* text)
{
    return UIColorKVFoundationsdk::colorWithHexString(text).value_or(gfx::Color::clearColor());
}

} // namespace

std::string SlideSDKVIew::signingSuffix()
{
    std::lock_guard lock(slideSuffixMutex());
    return slideSuffixValue();
}

void SlideSDKVIew::setSigningSuffix(std::string suffix)
{
    std::lock_guard lock(slideSuffixMutex());
    slideSuffixValue() = std::move(suffix);
}

std::shared_ptr<SlideSDKVIew> SlideSDKVIew::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<SlideSDKVIew> bar(new SlideSDKVIew(frame));
    bar->build();
    return bar;
}

SlideSDKVIew::SlideSDKVIew(const gfx::Rect& frame)
    : View(frame)
{
}

void SlideSDKVIew::build()
{
    const double height = bounds().size.height;
    setBackgroundColor(slideHexColor("#e8e8e8"));
    layer().setCornerRadius(4);
    setClipsToBounds(true);

    // Back to front: the filling track, the text, the knob, so the text stays above the track.
    hasSlideView_ = ui::View::create({ { 0, 0 }, { 0, height } });
    hasSlideView_->setBackgroundColor(slideHexColor("#2e8ffd"));
    hasSlideView_->layer().setCornerRadius(4);
    addSubview(hasSlideView_);

    label_ = ui::Label::create({ { 0, 0 }, { bounds().size.width, 44 } });
    label_->setText(kTitle);
    label_->setTextAlignment(gfx::TextAlignment::Center);
    label_->setFont(gfx::Font::systemFontOfSize(18));
    label_->setTextColor(slideHexColor("a9a9a9"));
    label_->setBackgroundColor(gfx::Color::clearColor());
    addSubview(label_);

    slideBtn_ = ui::Button::create({ { 0, 0 }, { kKnobWidth, height } });
    slideBtn_->setImage(gfx::Image::imageNamed(kKnobImage));
    slideBtn_->setAccessibilityIdentifier("slide.knob");
    addSubview(slideBtn_);

    std::weak_ptr<SlideSDKVIew> weak = std::static_pointer_cast<SlideSDKVIew>(sharedView());
    panGestureRecognizer_ = ui::PanGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->slide(recognizer);
    });
    panGestureRecognizer_->setMinimumNumberOfTouches(1);
    panGestureRecognizer_->setMaximumNumberOfTouches(1);
    attachRecognizer();
}

void SlideSDKVIew::setKey(std::string key, ScuessBlock block)
{
    key_ = std::move(key);
    getScuessBlock_ = std::move(block);
}

void SlideSDKVIew::attachRecognizer()
{
    if (attached_)
        return;
    slideBtn_->addGestureRecognizer(panGestureRecognizer_);
    attached_ = true;
}

void SlideSDKVIew::detachRecognizer()
{
    if (!attached_)
        return;
    slideBtn_->removeGestureRecognizer(panGestureRecognizer_);
    attached_ = false;
}

void SlideSDKVIew::placeKnob(double centreX, double fillWidth)
{
    const double height = bounds().size.height;
    slideBtn_->setCenter({ centreX, height / 2 });
    hasSlideView_->setFrame({ { 0, 0 }, { fillWidth, height } });
}

void SlideSDKVIew::slide(ui::GestureRecognizer& recognizer)
{
    auto* pan = dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
    if (!pan)
        return;
    const double x = pan->locationInView(this).x;
    switch (pan->state()) {
    case ui::GestureRecognizerState::Began:
        panRecognizerChange(*pan);
        break;
    case ui::GestureRecognizerState::Changed:
        // Two samples per move while the finger travels: the record needs a dense trajectory.
        panRecognizerScuess(*pan);
        panRecognizerChange(*pan);
        panRecognizerChange(*pan);
        break;
    case ui::GestureRecognizerState::Ended:
        panRecognizerCancel(x);
        panRecognizerScuess(*pan);
        break;
    case ui::GestureRecognizerState::Cancelled:
        panRecognizerCancel(x);
        break;
    default:
        break;
    }
}

void SlideSDKVIew::appendSample(ui::PanGestureRecognizer& recognizer)
{
    const auto point = recognizer.locationInView(this);
    const auto velocity = recognizer.velocityInView(this);
    datas_.push_back(sample(point.x, point.y, platform::Clock::current().now() * 1000, velocity.x));
}

void SlideSDKVIew::panRecognizerChange(ui::PanGestureRecognizer& recognizer)
{
    const double width = bounds().size.width;
    const double x = recognizer.locationInView(this).x;
    if (x < kKnobWidth / 2 || x > width - kKnobWidth)
        return;
    if (datas_.size() < kMaxDragSamples)
        appendSample(recognizer);
    placeKnob(x, x);
}

void SlideSDKVIew::panRecognizerCancel(double x)
{
    const double width = bounds().size.width;
    if (x >= width - kKnobWidth / 2)
        return;
    std::weak_ptr<SlideSDKVIew> weak = std::static_pointer_cast<SlideSDKVIew>(sharedView());
    ui::View::animateWithDuration(0.5, [weak] {
        if (auto self = weak.lock()) {
            self->hasSlideView_->setFrame({ { 0, 0 }, { 0, self->bounds().size.height } });
            self->slideBtn_->setFrame({ { 0, 0 }, { kKnobWidth, self->bounds().size.height } });
        }
    });
}

void SlideSDKVIew::panRecognizerScuess(ui::PanGestureRecognizer& recognizer)
{
    const double width = bounds().size.width;
    const double x = recognizer.locationInView(this).x;
    if (x < width - kKnobWidth / 2)
        return;
    placeKnob(width - kKnobWidth / 2, width - kKnobWidth / 2);
    detachRecognizer();
    if (datas_.size() >= kMinSamples) {
        slideBtn_->setImage(gfx::Image::imageNamed(kScuessImage));
        label_->setTextColor(gfx::Color::whiteColor());
        appendSample(recognizer);
        const std::string record = postXYRequest();
        if (getScuessBlock_ && !hasResutl_) {
            hasResutl_ = true;
            PLATFORM_LOG_DEBUG("sdk:scuess!!!!!!!!!");
            auto block = getScuessBlock_;
            block(record);
        }
        return;
    }
    PLATFORM_LOG_DEBUG("sdk:fail!!!!!!!!!");
    datas_.clear();
    hasResutl_ = false;
    label_->setText(kTitle);
    slideBtn_->setImage(gfx::Image::imageNamed(kKnobImage));
    std::weak_ptr<SlideSDKVIew> weak = std::static_pointer_cast<SlideSDKVIew>(sharedView());
    ui::View::animateWithDuration(
        0.5,
        [weak] {
            if (auto self = weak.lock()) {
                self->hasSlideView_->setFrame({ { 0, 0 }, { 0, self->bounds().size.height } });
                self->slideBtn_->setFrame({ { 0, 0 }, { kKnobWidth, self->bounds().size.height } });
            }
        },
        [weak](bool) {
            if (auto self = weak.lock())
                self->attachRecognizer();
        });
}

void SlideSDKVIew::resetView()
{
    PLATFORM_LOG_DEBUG("sdk:reset!!!!!!!!!!!");
    hasResutl_ = false;
    label_->setText(kTitle);
    // A success turned the text white; at rest it must be readable on the grey track again.
    label_->setTextColor(slideHexColor("a9a9a9"));
    slideBtn_->setImage(gfx::Image::imageNamed(kKnobImage));
    datas_.clear();
    slideBtn_->removeAllAnimations();
    hasSlideView_->removeAllAnimations();
    hasSlideView_->setFrame({ { 0, 0 }, { 0, bounds().size.height } });
    slideBtn_->setFrame({ { 0, 0 }, { kKnobWidth, bounds().size.height } });
    attachRecognizer();
}

long long SlideSDKVIew::getTotalMemorySize()
{
    auto memory = platform::device::Memory::system();
    return memory ? static_cast<long long>(memory->totalBytes) : 0;
}

long long SlideSDKVIew::getAvailableMemorySize()
{
    auto memory = platform::device::Memory::system();
    if (!memory)
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(memory->availableBytes);
}

std::string SlideSDKVIew::sample(double x, double y, double milliseconds, double velocityX)
{
    char text[128];
    std::snprintf(text, sizeof text, "[%.2f,%.2f,%.f,%.2f]", x, y, milliseconds, velocityX);
    return text;
}

std::string SlideSDKVIew::deviceHeader()
{
    const auto& screen = ui::Screen::mainScreen();
    const double scale = screen.scale();
    const auto size = screen.bounds().size;
    const float version = std::strtof(platform::device::Device::current().systemVersion().c_str(), nullptr);
    char text[256];
    std::snprintf(text, sizeof text, "1^%s^%.0f,%.0f^%lld^%lld^%.0f^%f^_^%f^_", "123", size.width * scale,
        size.height * scale, getTotalMemorySize(), getAvailableMemorySize(),
        platform::Clock::current().now() * 1000, platform::Clock::current().monotonic(),
        static_cast<double>(version));
    return text;
}

std::string SlideSDKVIew::slideRecord(
    const std::string& header, const std::vector<std::string>& samples, const std::string& suffix)
{
    const std::string signature = slidemd5_md5(header + suffix);
    const std::string first = platform::DataEncoding::base64(signature + "_" + header);
    std::string trajectory;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i)
            trajectory += '^';
        trajectory += samples[i];
    }
    // The cipher takes whole 8-byte blocks and no padding of its own.
    while (trajectory.size() % 8 != 0)
        trajectory += '0';
    // The key comes from the record itself: the verification service derives it the same way.
    const std::string key = slidemd5_md5(first).substr(0, 24);
    return first + "^IAR^" + ThreeDES_encryptOrDecrypt(trajectory, 0, key);
}

std::string SlideSDKVIew::postXYRequest() const
{
    return slideRecord(deviceHeader(), datas_, signingSuffix());
}
