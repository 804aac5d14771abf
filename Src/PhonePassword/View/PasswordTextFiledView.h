#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "Platform/UI/TextField.h"

#include <array>
#include <memory>

namespace platform::ui {
class ImageView;
}

class PasswordTextFiledViewDelegate {
public:
    virtual ~PasswordTextFiledViewDelegate() = default;
    virtual void passwordTextFiledDidComplete(long delegateType) = 0;
};

// The six-place digit row of the six-digit pages: a hidden number-pad field under a background with
// one marker per typed digit. It takes at most six characters and tells its delegate, with the owner's
// `delegateType`, every time the text reaches six. Main thread.
class PasswordTextFiledView : public CommonView, public platform::ui::TextFieldDelegate {
public:
    static std::shared_ptr<PasswordTextFiledView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::TextField>& passwordTextField() const { return passwordTextField_; }
    const std::shared_ptr<platform::ui::ImageView>& bgImageView() const { return bgImageView_; }
    std::shared_ptr<PasswordTextFiledViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PasswordTextFiledViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    long delegateType() const { return delegateType_; }
    void setDelegateType(long type) { delegateType_ = type; }
    void clearTextField();
    // How many markers show.
    long visibleMarkerCount() const;
    const std::array<std::shared_ptr<platform::ui::ImageView>, 6>& markers() const { return markers_; }

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

protected:
    explicit PasswordTextFiledView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }

private:
    void setup();
    void passwordCodeChange();

    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    std::array<std::shared_ptr<platform::ui::ImageView>, 6> markers_;
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    std::weak_ptr<PasswordTextFiledViewDelegate> delegate_;
    long delegateType_ = 0;
};

// The panels of the six-digit set page: an instruction and the digit row (and, for the current
// password, a forgot button the owner wires).
class SetPhonePaymentPasswordFirstView : public CommonView {
public:
    static std::shared_ptr<SetPhonePaymentPasswordFirstView> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Label>& tipLabelFstLine() const { return tipLabel_; }
    const std::shared_ptr<PasswordTextFiledView>& passwordTextFiledView() const { return row_; }

protected:
    explicit SetPhonePaymentPasswordFirstView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<PasswordTextFiledView> row_;
};

class ResetPhonePasswordView : public CommonView {
public:
    static std::shared_ptr<ResetPhonePasswordView> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<PasswordTextFiledView>& passwordTextFiledView() const { return row_; }
    const std::shared_ptr<platform::ui::Button>& forgetPhonePasswordBtn() const { return forgetButton_; }

protected:
    explicit ResetPhonePasswordView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<PasswordTextFiledView> row_;
    std::shared_ptr<platform::ui::Button> forgetButton_;
};

class ConfirmPhonePasswordView : public CommonView {
public:
    static std::shared_ptr<ConfirmPhonePasswordView> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<PasswordTextFiledView>& passwordTextFiledView() const { return row_; }

protected:
    explicit ConfirmPhonePasswordView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<PasswordTextFiledView> row_;
};
