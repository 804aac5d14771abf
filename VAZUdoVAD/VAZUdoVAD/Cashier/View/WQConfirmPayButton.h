#pragma once

#include "Platform/UI/Control.h"

#include <memory>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class Label;
} // namespace platform::ui

// The cashier's blue confirm button. While loading it shows a spinner and the given text and cannot be
// tapped; stopLoading brings back the last normal text. The owner adds its own touch-up target.
class WQConfirmPayButton : public platform::ui::Control {
public:
    static std::shared_ptr<WQConfirmPayButton> createConfirmPayButton();
    static std::shared_ptr<WQConfirmPayButton> initWithFrame(const platform::gfx::Rect& frame);

    const std::string& normalText() const { return normalText_; }
    void setNormalText(std::string text);
    void startLoadingWithText(const std::string& text);
    void stopLoading();
    bool isLoading() const { return loading_; }

    const std::shared_ptr<platform::ui::Label>& hintLabel() const { return hintLabel_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& indicatorView() const
    {
        return indicatorView_;
    }
    std::string displayedText() const override;

protected:
    explicit WQConfirmPayButton(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void build();
    void showText(const std::string& text);

    std::string normalText_ = "确认支付";
    bool loading_ = false;
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicatorView_;
    std::shared_ptr<platform::ui::Label> hintLabel_;
};
