#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
class Switch;
} // namespace platform::ui

// The red-packet settings ("设置"): one switch, `mySwitch`, deciding whether other users see the
// user's real name. The server's answer decides on every visit (nothing is kept here): off on load,
// on when the query answers "Y". Each change sends one save under the overlay; a refused save shows
// the message and puts the switch back. The layout is built in code: the picture (its height
// `imageViewHeightConstraint`), the switch row and an explaining text.
class KVRedPaperSetViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperSetViewController> create();

    const std::shared_ptr<platform::ui::Switch>& mySwitch() const { return mySwitch_; }
    const std::shared_ptr<platform::ui::ImageView>& pictureView() const { return picture_; }
    double imageViewHeightConstraint() const { return imageViewHeightConstraint_; }
    bool isOpen() const { return isOpen_; }

    // The switch's action: takes its position and saves it.
    void switchAction();
    // The picture's height for a screen mode in pixels: 213.33333333333334 on 640 x 1136 and 640 x 960,
    // else 250.
    static double pictureHeightForMode(double pixelWidth, double pixelHeight);

    static constexpr const char* kTitle = "设置";
    static constexpr const char* kSavedTip = "设置成功";
    static constexpr const char* kPictureName = "redpaper_set_showname";

protected:
    KVRedPaperSetViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<KVRedPaperSetViewController> self();
    void buildLayout();
    void setImageViewHeightConstraint(double height);
    void queryShowName();
    void saveShowName(bool before);

    std::shared_ptr<platform::ui::ImageView> picture_;
    std::shared_ptr<platform::ui::Switch> mySwitch_;
    std::shared_ptr<platform::ui::View> switchRow_;
    std::shared_ptr<platform::ui::Label> explanation_;
    double imageViewHeightConstraint_ = 250;
    bool isOpen_ = false;
};
