#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// One tile of the invitation's share sheet: the way's icon as a button with its title under it, laid
// out like the tiles of the common share sheet.
class SignalCodeImageView : public platform::ui::View {
public:
    static std::shared_ptr<SignalCodeImageView> create(
        const platform::gfx::Rect& frame, const std::string& icon, const std::string& title);

    const std::shared_ptr<platform::ui::Button>& shareWayBtn() const { return shareWayBtn_; }
    const std::shared_ptr<platform::ui::Label>& shareWayLabel() const { return shareWayLabel_; }

    static constexpr double kIconSide = 55;

protected:
    using View::View;

private:
    std::shared_ptr<platform::ui::Button> shareWayBtn_;
    std::shared_ptr<platform::ui::Label> shareWayLabel_;
};
