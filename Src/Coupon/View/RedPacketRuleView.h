#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class WebView;
} // namespace platform::ui

// The recharge activity's rule card: the rules as the back end's web page and, after a recharge
// (type 1), "关 闭" (tag 3), or from an activity entry (type 0) the close icon (tag 0), "充值普路摩" (tag 1)
// and "充值澄苑" (tag 2). Its buttons send the press event to the owner, which tells them apart by tag.
// 480 high on a 640 × 1136 screen, else 392. No page makes it yet: it stands ready as a component.
class RedPacketRuleView : public CommonView {
public:
    static std::shared_ptr<RedPacketRuleView> initWithOwnerWithEvent(
        std::weak_ptr<CommonViewOwner> owner, std::string pressEvent, long redpacketType);

    int viewHeight() const { return viewHeight_; }
    // The back end's base address followed by "/ridozaze/resource/page/coupons/index.html".
    static std::string rulePageAddress();
    const std::shared_ptr<platform::ui::WebView>& redPacketRuleWebView() const
    {
        return redPacketRuleWebView_;
    }
    const std::shared_ptr<platform::ui::ImageView>& backgroundView() const { return backgroundView_; }
    void gotoPlumoraCtr() { }
    void gotoChengyuanCtr() { }

private:
    explicit RedPacketRuleView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }
    void addRuleViewWithRedpacketType(long type);
    void addCommon(bool fourInch, const char* background4, const char* background35);
    std::shared_ptr<platform::ui::Button> addButton(const platform::gfx::Rect& frame, long tag);

    int viewHeight_ = 392;
    std::shared_ptr<platform::ui::ImageView> backgroundView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::WebView> redPacketRuleWebView_;
    std::shared_ptr<platform::ui::Button> cancelBtn_;
    std::shared_ptr<platform::ui::Button> plumoraBtn_;
    std::shared_ptr<platform::ui::Button> chengyuanBtn_;
    std::shared_ptr<platform::ui::Button> closeBtn_;
};
