#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The bottom bar of the saved-accounts list: a 10-point shadow strip over the full-width button
// "我要缴费", 60 points high in all. The page wires the button.
class LifePayDownView : public platform::ui::View {
public:
    static constexpr double kHeight = 60;
    static constexpr double kButtonHeight = 50;
    static constexpr const char* kPayTitle = "我要缴费";
    static std::shared_ptr<LifePayDownView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& shadowImageView() const { return shadowImageView_; }
    const std::shared_ptr<platform::ui::Button>& payBtn() const { return payBtn_; }

    // The strip and the button of either bar, on `bar`; the button with its two background images.
    static void buildBar(platform::ui::View& bar, std::shared_ptr<platform::ui::ImageView>& shadow,
        std::shared_ptr<platform::ui::Button>& button, const char* normalImage, const char* pressedImage);

protected:
    explicit LifePayDownView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::ImageView> shadowImageView_;
    std::shared_ptr<platform::ui::Button> payBtn_;
};
