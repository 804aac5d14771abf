#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class EGOImageViewEx;

// The fingerprint unlock screen: the avatar, the finger button "touchID_midFinger", "点击唤醒指纹解锁"
// and "其他账号登录". The owner wires the buttons.
class KVTouchIDView : public CommonView {
public:
    static std::shared_ptr<KVTouchIDView> initWithOwnerWithEvent(std::weak_ptr<CommonViewOwner> owner);
    const std::shared_ptr<platform::ui::Button>& btnMidFinger() const { return btnMidFinger_; }
    const std::shared_ptr<platform::ui::Label>& labMidFinger() const { return labMidFinger_; }
    const std::shared_ptr<platform::ui::Button>& btnFoot() const { return btnFoot_; }
    const std::shared_ptr<EGOImageViewEx>& imageHead() const { return imageHead_; }

protected:
    KVTouchIDView();
    void build();

private:
    std::shared_ptr<platform::ui::Button> btnMidFinger_;
    std::shared_ptr<platform::ui::Label> labMidFinger_;
    std::shared_ptr<platform::ui::Button> btnFoot_;
    std::shared_ptr<EGOImageViewEx> imageHead_;
};
