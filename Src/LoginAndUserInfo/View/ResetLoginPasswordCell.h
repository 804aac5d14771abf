#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
class TextField;
} // namespace platform::ui

// The input row of the password pages: a title, a text field and an optional right button (resend,
// eye or camera), built in code. The title's and the button's widths are settable.
class ResetLoginPasswordCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<ResetLoginPasswordCell> create();
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::TextField>& detailTextField() const { return detailTextField_; }
    const std::shared_ptr<platform::ui::Button>& rightButton() const { return rightButton_; }
    double titleLabelWidth = 80;
    double rightButtonWidth = 0;
    double rightButtonHight = 40;
    double rightButtonTrailWidth = -5;
    // Lays the parts out again after the widths changed.
    void updatetitleLabel();
    void updaterightButton() { updatetitleLabel(); }

private:
    ResetLoginPasswordCell()
        : TableViewCell(platform::ui::TableViewCellStyle::Default, "ResetLoginPasswordCellId")
    {
    }
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::TextField> detailTextField_;
    std::shared_ptr<platform::ui::Button> rightButton_;
};
