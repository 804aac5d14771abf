#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextField;
class TextFieldDelegate;
} // namespace platform::ui

class SlideSDKVIew;

// The login page's view: the logo header, the three rows' icons and fields, the password's eye, the
// image-code picture, the slide bar, the forgot-password and register links, the close button and
// the hotline line. Buttons report to the owner's touch action with themselves (told apart by tag:
// 1 arrow, 2 forgot password, 4 register, 5 close); the fields report to the owner as their delegate
// and through the editing action. Pieces are made on first use and kept. Main thread.
class LoginView : public CommonView {
public:
    using Touch = std::function<void(platform::ui::Button& sender)>;
    using EditingChanged = std::function<void(platform::ui::TextField& field)>;

    static std::shared_ptr<LoginView> initWithOwnerWithEvent(
        std::weak_ptr<platform::ui::TextFieldDelegate> owner, Touch touch, EditingChanged editingChanged);

    bool appFirstLaunch() const { return appFirstLaunch_; }

    const std::shared_ptr<platform::ui::Button>& backButton();
    const std::shared_ptr<platform::ui::View>& headerView();
    const std::shared_ptr<platform::ui::ImageView>& logoImageView();
    const std::shared_ptr<platform::ui::ImageView>& usernameIV();
    const std::shared_ptr<platform::ui::ImageView>& passwordIV();
    const std::shared_ptr<platform::ui::ImageView>& verificationCodeIV();
    const std::shared_ptr<platform::ui::TextField>& usernameTextField();
    const std::shared_ptr<platform::ui::TextField>& passwordTextField();
    const std::shared_ptr<platform::ui::TextField>& verificationCodeTextField();
    const std::shared_ptr<platform::ui::ImageView>& verifyCodeImgView();
    const std::shared_ptr<platform::ui::Button>& downButton();
    const std::shared_ptr<platform::ui::Button>& secureEyeButton();
    const std::shared_ptr<platform::ui::View>& footerView();
    const std::shared_ptr<platform::ui::Button>& findPassWordBtn();
    const std::shared_ptr<SlideSDKVIew>& slideSDKVIew();
    const std::shared_ptr<platform::ui::Label>& telephoneLbl();
    const std::shared_ptr<platform::ui::Button>& registerBtn();

    // Called when a finger lands on the slide bar while it takes no touches (a field still empty), so
    // the page can say what is missing instead of the bar lying dead under the finger.
    void setIdleSlideTouchHandler(std::function<void()> handler);

    // The eye: shows or hides the password and keeps the keyboard in the password field.
    void secureEyeClicked();

    // The customer-service hotline shown under the slide bar (unset: the wallet's one hotline,
    // KVServiceHotline).
    static std::string customerServiceHotline();
    static void setCustomerServiceHotline(std::string number);

    static constexpr double kRowHeight = 51;
    static constexpr double kFieldX = 41;
    static constexpr long kDownButtonTag = 1;
    static constexpr long kFindPasswordTag = 2;
    static constexpr long kRegisterTag = 4;
    static constexpr long kBackTag = 5;

protected:
    LoginView();

private:
    void build();
    double tableWidth() const;
    std::shared_ptr<platform::ui::TextField> makeField(double width, const std::string& placeholder);
    std::shared_ptr<platform::ui::Button> makeLinkButton(
        const std::string& title, double fontSize, const platform::gfx::Rect& frame, long tag);
    void report(platform::ui::Button& sender);

    bool appFirstLaunch_ = true;
    std::weak_ptr<platform::ui::TextFieldDelegate> fieldOwner_;
    Touch touch_;
    EditingChanged editingChanged_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::ImageView> logoImageView_;
    std::shared_ptr<platform::ui::ImageView> usernameIV_;
    std::shared_ptr<platform::ui::ImageView> passwordIV_;
    std::shared_ptr<platform::ui::ImageView> verificationCodeIV_;
    std::shared_ptr<platform::ui::TextField> usernameTextField_;
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    std::shared_ptr<platform::ui::TextField> verificationCodeTextField_;
    std::shared_ptr<platform::ui::ImageView> verifyCodeImgView_;
    std::shared_ptr<platform::ui::Button> downButton_;
    std::shared_ptr<platform::ui::Button> secureEyeButton_;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<platform::ui::Button> findPassWordBtn_;
    std::shared_ptr<SlideSDKVIew> slideSDKVIew_;
    std::shared_ptr<platform::ui::View> idleSlideCatcher_;
    std::function<void()> idleSlideTouch_;
    std::shared_ptr<platform::ui::Label> telephoneLbl_;
    std::shared_ptr<platform::ui::Button> registerBtn_;
};
