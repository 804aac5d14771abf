#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class ScrollView;
} // namespace platform::ui

// "普路摩钱包": the download picture of the invitation ("ShareComeInviteUrl") or of the red packet (any
// other origin) in a scroll view that always bounces, with a note under it.
class DownCodeViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "DownCodeViewController";
    static constexpr const char* kInviteOrigin = "ShareComeInviteUrl";
    static std::shared_ptr<DownCodeViewController> create();

    void setComeShareUrl(std::string origin) { comeShareUrl_ = std::move(origin); }
    const std::string& comeShareUrl() const { return comeShareUrl_; }
    // The picture's name for the origin.
    std::string pictureName() const;
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::View>& downView() const { return downView_; }

protected:
    DownCodeViewController();
    void viewDidLoad() override;

private:
    std::string comeShareUrl_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> downView_;
};
