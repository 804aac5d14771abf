#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/View.h"
#include "Src/OnlineCustomerService/Category/NSString+KVOnlineServiceAttribute.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class OnlineServiceAttributedTextView;

// A row of the robot chat: the avatar, the stretched bubble and the styled text in it, on the right
// for the user's own line (type 0) and on the left for the robot's. The text view's taps go to
// whoever the page makes its delegate. Main thread.
class OnlineServiceCellView : public platform::ui::View {
public:
    static constexpr double kAvatarSide = 45;
    static constexpr double kEdgeGap = 14;
    static constexpr double kBubbleTop = 25;
    // The text is this much narrower than the screen.
    static constexpr double kTextWidthInset = 140 + 20 + 14 + 16;

    static std::shared_ptr<OnlineServiceCellView> initWithString(
        const std::string& text, std::int32_t messageType);
    // (screen width, text height + 46).
    static platform::gfx::Size cellViewSizeWithString(const std::string& text, bool isFromSelf);
    // The styled text within the screen width less the insets, any height.
    static platform::gfx::Size textViewSizeWithString(const std::string& text, bool isFromSelf);

    const std::shared_ptr<platform::ui::Button>& headBtn() const { return headBtn_; }
    const std::shared_ptr<OnlineServiceAttributedTextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::ui::ImageView>& bubbleImageView() const { return bubbleImageView_; }
    bool isFromSelf() const { return isFromSelf_; }
    platform::gfx::Size textViewSize() const { return textView_size_; }

protected:
    OnlineServiceCellView()
        : View(platform::gfx::Rect())
    {
    }

private:
    void build(const std::string& text, std::int32_t messageType);

    std::shared_ptr<platform::ui::ImageView> bubbleImageView_;
    bool isFromSelf_ = false;
    std::optional<OnlineServiceAttributedString> messageAttributeStr_;
    platform::gfx::Size textView_size_;
    std::shared_ptr<platform::ui::Button> headBtn_;
    std::shared_ptr<OnlineServiceAttributedTextView> textView_;
};
