#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}
class ToolTipView;

class ToolTipViewDelegate {
public:
    virtual ~ToolTipViewDelegate() = default;
    // After the tip has faded out and left its host.
    virtual void tipViewWasHidden(ToolTipView& tipView) { (void)tipView; }
};

// A short text in a dark box over a host view that hides itself after 3 s for one line, 6, 9 or
// 12 s for two to four lines and 15 s for more (then fades out). The tip covers its whole host: a
// touch anywhere dismisses it and goes no further. Text and position take effect at the next layout;
// a tip is laid out once per text or position, so growing its own size does not move the box again
// or restart the countdown. Main thread only.
class ToolTipView : public platform::ui::View {
public:
    static constexpr long TipTag = 2557809237L;

    // Over the host's bounds; none without a host.
    static std::shared_ptr<ToolTipView> initWithView(const std::shared_ptr<platform::ui::View>& host);
    static std::shared_ptr<ToolTipView> initWithFrame(const platform::gfx::Rect& frame);
    ~ToolTipView() override;

    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string text);
    const platform::gfx::Font& labelFont() const { return labelFont_; }
    void setLabelFont(platform::gfx::Font font);
    double xOffset() const { return xOffset_; }
    void setXOffset(double offset);
    double yOffset() const { return yOffset_; }
    void setYOffset(double offset);
    double autoHideInterval() const { return autoHideInterval_; }
    std::shared_ptr<ToolTipViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ToolTipViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    const std::shared_ptr<platform::ui::View>& bkView() const { return bkView_; }

    void Dismiss();
    // Fading out after Dismiss; such a tip is on its way out and shows no new text.
    bool isDismissing() const { return dismissing_; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

protected:
    explicit ToolTipView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void setUp();
    void dismissAnimationDidStop();

    std::shared_ptr<platform::ui::Label> label_;
    std::string labelText_;
    double yOffset_ = 0;
    double xOffset_ = 0;
    platform::gfx::Font labelFont_ = platform::gfx::Font::boldSystemFontOfSize(16);
    std::shared_ptr<platform::ui::View> bkView_;
    double autoHideInterval_ = 0;
    std::weak_ptr<ToolTipViewDelegate> delegate_;
    bool laidOut_ = false;
    bool dismissing_ = false;
};
