#pragma once

#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/View.h"
#include "Src/OnlineCustomerService/Category/NSString+KVOnlineServiceAttribute.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Hears the suggested question of a tapped line.
class OnlineAttributedTextTouched {
public:
    virtual ~OnlineAttributedTextTouched() = default;
    virtual void textTouched(const std::string& question) = 0;
};

// Draws a styled chat text and turns a tap into the "_question" of the line it belongs to: the first
// line whose baseline lies at or below the tap (and whose start lies left of it), so a tap between two
// baselines belongs to the lower line and one under the last baseline to none. The hit test reads the
// text as it was last drawn (laid out then, when it has not been drawn yet). Main thread.
class OnlineServiceAttributedTextView : public platform::ui::View {
public:
    static std::shared_ptr<OnlineServiceAttributedTextView> initWithMutableAttributedString(
        std::optional<OnlineServiceAttributedString> text);

    const std::optional<OnlineServiceAttributedString>& messageAttributeStr() const
    {
        return messageAttributeStr_;
    }
    void setMessageAttributeStr(std::optional<OnlineServiceAttributedString> text);
    void setDelegate(std::weak_ptr<OnlineAttributedTextTouched> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<OnlineAttributedTextTouched> delegate() const { return delegate_.lock(); }
    // The text laid out in the view's bounds for the last drawing; null before it.
    const std::shared_ptr<platform::gfx::TextLayout>& attributedFrame() const { return attributedFrame_; }
    // The lines as drawn (laid out now when not drawn yet), baselines from the view's top.
    std::vector<platform::gfx::TextLayout::Line> lines();
    // The question a point of the view belongs to, nothing when none.
    std::optional<std::string> questionAtPoint(platform::gfx::Point point);

    std::string displayedText() const override;
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

protected:
    OnlineServiceAttributedTextView();

private:
    void layOut();

    std::optional<OnlineServiceAttributedString> messageAttributeStr_;
    std::shared_ptr<platform::gfx::TextLayout> attributedFrame_;
    platform::gfx::Size laidOutSize_;
    std::weak_ptr<OnlineAttributedTextTouched> delegate_;
};
