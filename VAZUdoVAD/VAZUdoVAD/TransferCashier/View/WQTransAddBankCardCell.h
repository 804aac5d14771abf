#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
class View;
} // namespace platform::ui

// The transfer pay-method list's new-card row: "﹢使用新的银行卡支付" with the row arrow.
class WQTransAddBankCardCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WQTransAddBankCardCell";
    static std::shared_ptr<WQTransAddBankCardCell> create();
    const std::shared_ptr<platform::ui::Label>& addBankHintLabel() const { return addBankHintLabel_; }
    void layoutSubviews() override;

protected:
    WQTransAddBankCardCell();

private:
    std::shared_ptr<platform::ui::Label> addBankHintLabel_;
    std::shared_ptr<platform::ui::ImageView> rightIconImageView_;
    std::shared_ptr<platform::ui::View> line_;
};
