#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The one-line prompt a success page places under its message when the order earns a reward: an
// icon and a link-like button that runs the owner's event: type 1 "立即去抢红包" (the draw), type 0
// "充值抢红包啦" (the rules); any other type is an empty, clear view.
class RedPacketConnectView : public CommonView {
public:
    static std::shared_ptr<RedPacketConnectView> initWithFrame(
        const platform::gfx::Rect& frame, std::function<void()> event, long redpacketType);

    const std::shared_ptr<platform::ui::ImageView>& redPacketImageView() const { return redPacketImageView_; }
    const std::shared_ptr<platform::ui::Button>& redPacketRuleBtn() const { return redPacketRuleBtn_; }
    const std::shared_ptr<platform::ui::Button>& redPacketResultBtn() const { return redPacketResultBtn_; }
    // The button shown (the draw or the rule button), or none.
    const std::shared_ptr<platform::ui::Button>& button() const
    {
        return redPacketResultBtn_ ? redPacketResultBtn_ : redPacketRuleBtn_;
    }

private:
    explicit RedPacketConnectView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }
    std::function<void()> event_;
    std::shared_ptr<platform::ui::ImageView> redPacketImageView_;
    std::shared_ptr<platform::ui::Button> redPacketRuleBtn_;
    std::shared_ptr<platform::ui::Button> redPacketResultBtn_;
};
