#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// A titled announcement text, pushed from a notice without a link. The texts come from the server
// and are shown as plain text. Main thread.
class KVAnnouncementDetailViewController : public CommonViewController {
public:
    static std::shared_ptr<KVAnnouncementDetailViewController> create();

    void setTitleText(std::string text);
    void setDetailText(std::string text);
    const std::string& titleText() const { return titleText_; }
    const std::string& detailText() const { return detailText_; }

protected:
    KVAnnouncementDetailViewController() = default;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::string titleText_;
    std::string detailText_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
};
