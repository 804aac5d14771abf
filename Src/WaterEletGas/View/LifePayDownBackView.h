#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The bar that closes the bill-type sheet: the same strip and 50-point button as the bottom bar, with
// the closing images and no title. The page wires the button.
class LifePayDownBackView : public CommonView {
public:
    static constexpr const char* kAccessibilityId = "lifePay.closeSheet";
    static std::shared_ptr<LifePayDownBackView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& shadowImageView() const { return shadowImageView_; }
    const std::shared_ptr<platform::ui::Button>& payBtn() const { return payBtn_; }

protected:
    explicit LifePayDownBackView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::ImageView> shadowImageView_;
    std::shared_ptr<platform::ui::Button> payBtn_;
};
