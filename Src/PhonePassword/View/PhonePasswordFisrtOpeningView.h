#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The explanation of the six-digit password on its first opening, with the "确认开通" button; the page
// adds itself as the button's target. No behaviour of its own.
class PhonePasswordFisrtOpeningView : public CommonView {
public:
    static std::shared_ptr<PhonePasswordFisrtOpeningView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ui::Label>& tipOne() const { return tipOne_; }
    const std::shared_ptr<platform::ui::Label>& tipTwo() const { return tipTwo_; }
    const std::shared_ptr<platform::ui::Label>& tipThree() const { return tipThree_; }
    const std::shared_ptr<platform::ui::Button>& openedImmediatelyBtn() const
    {
        return openedImmediatelyBtn_;
    }

protected:
    explicit PhonePasswordFisrtOpeningView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    std::shared_ptr<platform::ui::Label> tipOne_;
    std::shared_ptr<platform::ui::Label> tipTwo_;
    std::shared_ptr<platform::ui::Label> tipThree_;
    std::shared_ptr<platform::ui::Button> openedImmediatelyBtn_;
};
