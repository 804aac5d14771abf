#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

// "红包详情": the new user's red packet of 10 yuan, with two actions: share the offer (the invitation's
// share sheet, which hands the offer's title, text, picture and page address to the sharing kit, and
// its own red-packet text to the micro-blog) and read its rules (the static host's rule page in the
// web container). Pushed inside the registration flow. Main thread.
class RegisterCouponDetailViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "RegisterCouponDetailViewController";
    static constexpr const char* kShareTitle = "注册普路摩钱包，领10元新人红包";
    static constexpr const char* kShareContent
        = "天降好礼，我在普路摩钱包领了10元新人红包，小伙伴们也来领取吧~";
    static constexpr const char* kShareImage = "iconShare.png";
    static constexpr const char* kSharePath = "/qavClientApp/html/qavdownload/redbag.html";
    static constexpr const char* kRulePath = "/qavClientApp/html/rule/index.html";
    static constexpr const char* kShareOrigin = "ShareComeCoupon";

    static std::shared_ptr<RegisterCouponDetailViewController> create();

    // The page's view of the offer (tag 101 the share button, tag 200 the rules button).
    const std::shared_ptr<platform::ui::View>& detailView() const { return detailView_; }
    std::shared_ptr<platform::ui::Button> shareButton() const;
    std::shared_ptr<platform::ui::Button> agreementButton() const;
    // The sheet of the latest share (the next share replaces it).
    const std::shared_ptr<platform::ui::View>& shareView() const { return shareView_; }

    void sharebuttonTapped();
    void couponAgreementbuttonTapped();

protected:
    RegisterCouponDetailViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::View> detailView_;
    std::shared_ptr<platform::ui::View> shareView_;
};
