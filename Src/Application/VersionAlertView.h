#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace platform::ui

// The full-screen version-update alert: a dimmed screen with the alert's picture, the update text
// (plain text, never markup), the version label, the "此版本不再提示" tick box, the close button and the
// update button, laid out against the picture "version_alert_back" centred on the main screen. Which
// parts show and what the buttons do is the app delegate's (by the update flag). Main thread.
class VersionAlertView : public platform::ui::View {
public:
    static std::shared_ptr<VersionAlertView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& imageBack() const { return imageBack_; }
    const std::shared_ptr<platform::ui::Button>& selectedBtn() const { return selectedBtn_; }
    const std::shared_ptr<platform::ui::TextView>& textContent() const { return textContent_; }
    const std::shared_ptr<platform::ui::Label>& versionAlertLbl() const { return versionAlertLbl_; }
    const std::shared_ptr<platform::ui::Button>& btnquxiao() const { return btnquxiao_; }
    const std::shared_ptr<platform::ui::Button>& btnUpdate() const { return btnUpdate_; }
    const std::shared_ptr<platform::ui::Label>& labVersion() const { return labVersion_; }

protected:
    explicit VersionAlertView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> imageBack_;
    std::shared_ptr<platform::ui::Button> selectedBtn_;
    std::shared_ptr<platform::ui::TextView> textContent_;
    std::shared_ptr<platform::ui::Label> versionAlertLbl_;
    std::shared_ptr<platform::ui::Button> btnquxiao_;
    std::shared_ptr<platform::ui::Button> btnUpdate_;
    std::shared_ptr<platform::ui::Label> labVersion_;
};
