#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class ActivityIndicatorView;
class Button;
} // namespace platform::ui
class KVOnlineMessageDTO;

// A picture row of a chat: avatar, bubble and the picture scaled to at most 122 points on its longer
// side (300 x 150 shows as 122 x 61) on a rounded button, with the own rows' marks.
class KVImageBubbleView : public platform::ui::View {
public:
    static constexpr double kLongestSide = 122;

    static std::shared_ptr<KVImageBubbleView> initWithBubbleView(
        const std::shared_ptr<platform::gfx::Image>& image, bool isFromSelf);
    void updateView(const KVOnlineMessageDTO& record);
    // The scaled height plus 29.
    static double getBubbleViewHeight(const std::shared_ptr<platform::gfx::Image>& image);
    static platform::gfx::Size imageByScalingSize(const std::shared_ptr<platform::gfx::Image>& image);

    const std::shared_ptr<platform::ui::Button>& imageButton() const { return imageButton_; }

protected:
    explicit KVImageBubbleView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::View> bubbleImageView_;
    std::shared_ptr<platform::ui::Button> imageButton_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<platform::ui::View> failImageView_;
    std::shared_ptr<platform::ui::Button> headBtn_;
};
