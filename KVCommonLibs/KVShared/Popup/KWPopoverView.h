#pragma once

#include "Platform/UI/View.h"

#include <memory>

// A full-window dimmed overlay that carries one content view and pops it up from a point: the
// overlay grows from scale 0 to 1.05 in 0.3 s after a 0.1-s delay, then settles to its size in 0.08 s,
// its anchor at the point (so the centre of a full-screen page grows from the middle). The window is
// the key window, or the application's first one when none is key. `dismiss` shrinks and fades it in
// 0.3 s and takes it off the window. Showing again makes a new dimming view and pops again.
class KWPopoverView : public platform::ui::View {
public:
    static std::shared_ptr<KWPopoverView> initWithFrame(const platform::gfx::Rect& frame = {});

    // Dimming 0.75.
    void showPopoverAtPoint(platform::gfx::Point point, platform::ui::View& inView,
        const std::shared_ptr<platform::ui::View>& withContentView);
    // The same with dimming 0.6.
    void showPopoverAtPointConnect(platform::gfx::Point point, platform::ui::View& inView,
        const std::shared_ptr<platform::ui::View>& withConnectView);
    void dismiss();
    void tapped();

    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<platform::ui::View> view) { contentView_ = std::move(view); }
    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    void setBgView(std::shared_ptr<platform::ui::View> view) { bgView_ = std::move(view); }
    platform::gfx::Rect boxFrame() const { return boxFrame_; }
    void setBoxFrame(const platform::gfx::Rect& frame) { boxFrame_ = frame; }

    static constexpr double growDelay = 0.1;
    static constexpr double growDuration = 0.3;
    static constexpr double settleDuration = 0.08;
    static constexpr double dismissDuration = 0.3;

protected:
    explicit KWPopoverView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void show(platform::gfx::Point point, platform::ui::View& inView,
        const std::shared_ptr<platform::ui::View>& content, double dimming);

    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> bgView_;
    platform::gfx::Rect boxFrame_;
};
