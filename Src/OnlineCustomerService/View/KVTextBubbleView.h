#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class Label;
} // namespace platform::ui
class KVOnlineMessageDTO;

// A text row of a chat: avatar, bubble and the text (plain, or styled for the queue notice), with the
// own rows' sending indicator and failure mark. Service type 1 is the human agent, 0 the robot.
class KVTextBubbleView : public platform::ui::View {
public:
    static std::shared_ptr<KVTextBubbleView> initWithBubbleView(const std::string& text, bool isFromSelf,
        const std::shared_ptr<platform::gfx::AttributedString>& attributeString, bool isAttribute,
        int serviceType);

    void updateView(const KVOnlineMessageDTO& record);
    // The row's height: the measured text plus 25.
    static double getBubbleViewHeight(const std::string& text,
        const std::shared_ptr<platform::gfx::AttributedString>& attributeString, bool isAttribute);
    // The text's size in the 17-pt system font within the screen's width less 152, plus the insets.
    static platform::gfx::Size textSizeForText(const std::string& text);
    static platform::gfx::Size attributeTextSizeForText(const platform::gfx::AttributedString& text);

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& indicatorView() const
    {
        return indicatorView_;
    }
    const std::shared_ptr<platform::ui::View>& failImageView() const { return failImageView_; }

protected:
    explicit KVTextBubbleView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Label> textLabel_;
    std::shared_ptr<platform::ui::View> bubbleImageView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<platform::ui::View> failImageView_;
    std::shared_ptr<platform::ui::Button> headBtn_;
};
