#pragma once

#include "Platform/UI/Control.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

class KVRedPaperShareViewDelegate {
public:
    virtual ~KVRedPaperShareViewDelegate() = default;
    // Share ways: 0 chat friend, 1 chat timeline, 2 micro-blog, 3 copy link.
    virtual void shareActionWithType(long type) = 0;
};

// The full-screen share panel over the key window: a dimmed backdrop, the card with a headline and
// a hint, and four share items ("微信好友", "微信朋友圈", "新浪微博", "复制链接") that tell the delegate
// their way. A tap on the backdrop or the close button only hides the panel; its page unhides it again and
// takes it off the window when the page goes.
class KVRedPaperShareView : public platform::ui::Control {
public:
    static std::shared_ptr<KVRedPaperShareView> initWithFrame(const platform::gfx::Rect& frame);

    void setDelegate(std::weak_ptr<KVRedPaperShareViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::Button>& quxiaoBtn() const { return quxiaoBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& imageshareback() const { return imageshareback_; }
    const std::shared_ptr<platform::ui::Label>& labsucess() const { return labsucess_; }
    const std::shared_ptr<platform::ui::Label>& labshare() const { return labshare_; }
    // The item of a way (0-3).
    std::shared_ptr<platform::ui::Button> itemButton(long way) const;

    void shareClick(long tag);
    void closeAction();

    static constexpr const char* kItemTitles[4] = { "微信好友", "微信朋友圈", "新浪微博", "复制链接" };

protected:
    explicit KVRedPaperShareView(const platform::gfx::Rect& frame)
        : Control(frame)
    {
    }

private:
    void build();

    std::weak_ptr<KVRedPaperShareViewDelegate> delegate_;
    std::shared_ptr<platform::ui::Button> quxiaoBtn_;
    std::shared_ptr<platform::ui::ImageView> imageshareback_;
    std::shared_ptr<platform::ui::Label> labsucess_;
    std::shared_ptr<platform::ui::Label> labshare_;
    std::shared_ptr<platform::ui::Button> items_[4];
};
