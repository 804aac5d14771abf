#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

class CardSecCodeIntroConfirmDelegate {
public:
    virtual ~CardSecCodeIntroConfirmDelegate() = default;
    virtual void CardSecCodeIntroButtonClicked() = 0;
};

class PhoneNumberIntroConfirmDelegate {
public:
    virtual ~PhoneNumberIntroConfirmDelegate() = default;
    virtual void phoneNumberIntroButtonClicked() = 0;
};

// The full-screen explanations of the card form's security code and reserved phone: a dimmed screen
// that takes every touch, with a white card (x 26, 323u wide for u = screen width / 375) holding the
// title, the explanation and "知道了". The view never hides itself: its delegate does.
class CardSecCodeIntroView : public platform::ui::View {
public:
    static std::shared_ptr<CardSecCodeIntroView> create();
    std::weak_ptr<CardSecCodeIntroConfirmDelegate> delegate;
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }
    void confirmBtnClicked();

protected:
    explicit CardSecCodeIntroView(const platform::gfx::Rect& frame);

private:
    void initSubview();
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Button> confirmBtn_;
};

class PhoneNumberIntroView : public platform::ui::View {
public:
    static std::shared_ptr<PhoneNumberIntroView> create();
    std::weak_ptr<PhoneNumberIntroConfirmDelegate> delegate;
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }
    double str1Height() const { return str1Height_; }
    double str2Height() const { return str2Height_; }
    void confirmBtnClicked();

protected:
    explicit PhoneNumberIntroView(const platform::gfx::Rect& frame);

private:
    void initSubview();
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Button> confirmBtn_;
    double str1Height_ = 0;
    double str2Height_ = 0;
};
