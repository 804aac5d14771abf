#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class TextView;
} // namespace platform::ui

// One announcement ("公告详情"): its title and body on a white card, for a notice without a link. The
// caller sets the texts and pushes the page; it makes no request. A body taller than the screen is cut
// at the card's bottom, 14 points above the view's; the page does not scroll. The texts come from the
// server and are shown as plain text. Main thread.
class KVAnnouncementDetailViewController : public CommonViewController {
public:
    static constexpr const char* kDefaultTitle = "公告";
    static std::shared_ptr<KVAnnouncementDetailViewController> create();

    void setTitleText(std::string text) { titleText_ = std::move(text); }
    void setDetailText(std::string text) { detailText_ = std::move(text); }
    const std::string& titleText() const { return titleText_; }
    const std::string& detailText() const { return detailText_; }

    // Made on first use.
    const std::shared_ptr<platform::ui::View>& bgView();
    const std::shared_ptr<platform::ui::Label>& titleLabel();
    const std::shared_ptr<platform::ui::TextView>& detailTextView();
    const std::shared_ptr<platform::ui::View>& lineView();
    double bgWidth() const { return bgWidth_; }
    double contentWidth() const { return contentWidth_; }
    double titleHeight() const { return titleHeight_; }

protected:
    KVAnnouncementDetailViewController() = default;
    void viewDidLoad() override;

private:
    std::string titleText_;
    std::string detailText_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::TextView> detailTextView_;
    std::shared_ptr<platform::ui::View> lineView_;
    double bgWidth_ = 0;
    double contentWidth_ = 0;
    double titleHeight_ = 0;
};
