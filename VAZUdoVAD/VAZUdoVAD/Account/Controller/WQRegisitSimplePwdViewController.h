#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui

// What the six-digit simple password is, between the offer and the six digits: "确认开通" goes on to
// the digits, back returns to the offer.
class WQRegisitSimplePwdViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQRegisitSimplePwdViewController> create();

    const std::shared_ptr<platform::ui::Button>& openedImmediatelyBtn() const
    {
        return openedImmediatelyBtn_;
    }
    void openSimplePwd();
    void backAction();

protected:
    WQRegisitSimplePwdViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    std::shared_ptr<platform::ui::Button> openedImmediatelyBtn_;
};
