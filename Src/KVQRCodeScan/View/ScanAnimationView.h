#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class ContentLayer;
class Label;
} // namespace platform::ui

// The status panel over the scan window: a spinner and a line of text.
class ScanActivityView : public platform::ui::View {
public:
    static constexpr const char* kStarting = "正在加载...";
    static std::shared_ptr<ScanActivityView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& messageTitle();
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView();
    void startActivityViewAnimating();
    void stopActivityViewAnimating();

protected:
    explicit ScanActivityView(const platform::gfx::Rect& frame);
    void build();

private:
    std::shared_ptr<platform::ui::Label> messageTitle_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};

// The overlay of the scan pages: everything but the square scan window darkened, the window's outline
// and corner marks, a scan line sweeping through the window and the status panel over it (shown from
// the start until the first stopLoading). Main thread.
class ScanAnimationView : public platform::ui::View {
public:
    static constexpr const char* kLoading = "已扫描，正在处理...";
    static constexpr const char* kNetworkException = "当前网络不可用\n请检查网络设置";
    static constexpr const char* kSweepKey = "position";
    static constexpr double kSweepDuration = 2.299999952316284;
    static constexpr double kSweepRepeats = 100000;

    static std::shared_ptr<ScanAnimationView> initWithFrame(const platform::gfx::Rect& frame);

    platform::gfx::Rect scanFrame() const { return scanFrame_; }
    void setScanFrame(const platform::gfx::Rect& frame) { scanFrame_ = frame; }
    const std::shared_ptr<ScanActivityView>& titleView();
    // The scan line, in the coordinates of the clipping view that covers the window.
    const std::shared_ptr<platform::ui::ContentLayer>& scanLineLayer() const { return scanLine_; }

    void startScanAnimation();
    void stopScanAnimation();
    bool isScanning() const;
    void showLoading();
    void stopLoading();
    void showNetWorkException();

    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit ScanAnimationView(const platform::gfx::Rect& frame);
    void commonInit();

private:
    platform::gfx::Rect scanFrame_;
    std::shared_ptr<platform::ui::View> clipView_;
    std::shared_ptr<platform::ui::ContentLayer> scanLine_;
    std::shared_ptr<ScanActivityView> titleView_;
};
