#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The pay-method list's row to pay with a new bank card: "﹢使用新的银行卡支付", or "﹢添加新卡" beside
// the cashier's notice when it has one.
class WQAddBankCardCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WQAddBankCardCell";
    static std::shared_ptr<WQAddBankCardCell> create();

    void createContent();
    const std::shared_ptr<platform::ui::Label>& addBankHintLabel() const { return addBankHintLabel_; }
    const std::shared_ptr<platform::ui::Label>& mainTextLabel() const { return mainTextLabel_; }
    std::string displayedText() const override;

protected:
    WQAddBankCardCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> addBankHintLabel_;
    std::shared_ptr<platform::ui::Label> mainTextLabel_;
    std::shared_ptr<platform::ui::ImageView> rightIconImageView_;
    std::shared_ptr<platform::ui::View> line_;
};
