#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class KVPatternTextField;

// A labelled input row of the transfer forms, the pay-password reset and the bound phone's card check,
// built in code: a title at the left, a pattern-formatted
// field right of it and a hidden 34 x 34 button at the right edge. Callers move and restyle all three.
class KVTransferCustomCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVTransferCustomCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<KVPatternTextField>& detailTextField() const { return detailTextField_; }
    const std::shared_ptr<platform::ui::Button>& rightButton() const { return rightButton_; }

protected:
    KVTransferCustomCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<KVPatternTextField> detailTextField_;
    std::shared_ptr<platform::ui::Button> rightButton_;
};
