#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// One tile of the invitation's share sheet: a button as large as the tile holding the way's icon and
// its title under it.
class SignalCodeImageView : public platform::ui::View {
public:
    static std::shared_ptr<SignalCodeImageView> create(
        const platform::gfx::Rect& frame, const std::string& icon, const std::string& title);

    const std::shared_ptr<platform::ui::Button>& shareWayBtn() const { return shareWayBtn_; }
    const std::shared_ptr<platform::ui::Label>& shareWayLabel() const { return shareWayLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }

    static constexpr double kIconSide = 55;

protected:
    using View::View;

private:
    std::shared_ptr<platform::ui::Button> shareWayBtn_;
    std::shared_ptr<platform::ui::Label> shareWayLabel_;
    std::shared_ptr<platform::ui::ImageView> iconView_;
};
