#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class ImageView;
class ScrollView;
} // namespace platform::ui

// The last page of every real-name flow. Mode 0 (primary success) first asks for the real-name
// status, which may turn it into mode 1 (already senior) or 3 (a senior application under review);
// mode 2 is a submitted senior application. Its buttons end the flow (RealNameFlow) or go on to senior
// verification inside the same flow. It has no back button.
class VerifySuccessViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "VerifySuccessViewController";
    static constexpr const char* kFrozenText = "您的资金暂不可用，为保障您的帐号安全建议您去高级实名";
    static std::shared_ptr<VerifySuccessViewController> create();

    int realNameSuccessType() const { return realNameSuccessType_; }
    void setRealNameSuccessType(int type) { realNameSuccessType_ = type; }

    const std::shared_ptr<platform::ui::Label>& tipBigLabel();
    const std::shared_ptr<platform::ui::Label>& tipLabel();
    const std::shared_ptr<platform::ui::Button>& confirmBtn();
    const std::shared_ptr<platform::ui::ImageView>& successImageView();
    // The mode-0 content, once built.
    std::shared_ptr<platform::ui::View> primaryContent() const { return primaryContent_; }
    bool contentBuilt() const { return contentBuilt_; }

    void RealNameMessageRequest();
    void remindTipLabel();
    void confirmVerify();
    void jumpVerify();
    void comefromType();

protected:
    VerifySuccessViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void openSenior();

    int realNameSuccessType_ = 0;
    bool contentBuilt_ = false;
    std::shared_ptr<platform::ui::Label> tipBigLabel_;
    std::shared_ptr<platform::ui::Label> tipLabel_;
    std::shared_ptr<platform::ui::Button> confirmBtn_;
    std::shared_ptr<platform::ui::ImageView> successImageView_;
    std::shared_ptr<platform::ui::View> primaryContent_;
};
