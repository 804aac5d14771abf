#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <vector>

namespace platform {
class Timer;
}
namespace platform::ui {
class ImageView;
class TapGestureRecognizer;
} // namespace platform::ui
class KVAdvertisementDataSource;

// Receives the carousel's taps: the 0-based position of the advert in the list.
class KVAdvertiseViewDelegate {
public:
    virtual ~KVAdvertiseViewDelegate() = default;
    virtual void tapAdViewWithIndex(long index) = 0;
};

// The carousel's page indicator: small dots of a fixed 8-point size.
class KVAdvertPageControl : public platform::ui::PageControl {
public:
    static std::shared_ptr<KVAdvertPageControl> create(const platform::gfx::Rect& frame = {});
    static constexpr double kDotSize = 8;
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit KVAdvertPageControl(const platform::gfx::Rect& frame)
        : PageControl(frame)
    {
    }
};

// The endless, self-turning strip of advert pictures. For n adverts it holds n + 2 slots of the view's
// size side by side: the last advert, the adverts in order, the first advert, so a swipe past either
// end lands on a copy and jumps back to the advert it copies. With more than one advert a repeating
// 5.5 s timer turns the page; a drag stops it and its end starts it again; a tap stops it and reports
// the advert's index (taps on the two copies are ignored). Main thread.
class KVAdvertiseView : public platform::ui::View, public platform::ui::ScrollViewDelegate {
public:
    static std::shared_ptr<KVAdvertiseView> create(const platform::gfx::Rect& frame = {});
    ~KVAdvertiseView() override;

    static constexpr double kTurnInterval = 5.5;

    void setDelegate(std::weak_ptr<KVAdvertiseViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Rebuilds the strip from the list; none or an empty list leaves it empty and still.
    void updateAdvertisementView(const std::shared_ptr<KVAdvertisementDataSource>& dataSource);
    void ifADScroll(bool scrolls);
    void startTimeTask();
    void stopTimeTask();
    void runTimePage();
    void turnPage();
    // A tap at a point of the strip's content.
    void handleImageTapAt(platform::gfx::Point contentPoint);

    const std::shared_ptr<platform::ui::ScrollView>& advertisementSV() const { return scrollView_; }
    const std::shared_ptr<KVAdvertPageControl>& advertisementPC() const { return pageControl_; }
    long dataCount() const { return dataCount_; }
    bool hasTimer() const { return static_cast<bool>(adTime_); }
    // The picture views of the slots, in slot order (n + 2 of them, or none).
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& slotViews() const { return slots_; }

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;

protected:
    explicit KVAdvertiseView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void initAdvertisementView();
    double slotWidth() const;
    long slotAtOffset(double x) const;

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<KVAdvertPageControl> pageControl_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
    std::weak_ptr<KVAdvertiseViewDelegate> delegate_;
    std::shared_ptr<platform::Timer> adTime_;
    // Turning waits for the first-launch guide to go.
    bool turnsAfterGuide_ = false;
    std::vector<platform::ObserverToken> guideObservers_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> slots_;
    long dataCount_ = 0;
};
