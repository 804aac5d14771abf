#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// A row for one repayment order still to be paid: the repayment icon and title, "还款金额(元)：" with an
// amount and a fee label, and the button "立即还款" over a divider. Nothing fills it; the caller sets
// the labels and wires the button.
class KVCCROrderPayCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVCCROrderPayCellIdentifier";
    static constexpr double kHeight = 100;
    static std::shared_ptr<KVCCROrderPayCell> create();

    const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountCaptionLabel() const { return amountCaptionLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& feeLabel() const { return feeLabel_; }
    const std::shared_ptr<platform::ui::Button>& repayButton() const { return repayButton_; }

protected:
    KVCCROrderPayCell();

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> amountCaptionLabel_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> feeLabel_;
    std::shared_ptr<platform::ui::Button> repayButton_;
    std::shared_ptr<platform::ui::ImageView> dividerView_;
};
