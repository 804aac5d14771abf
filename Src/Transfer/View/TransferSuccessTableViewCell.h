#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The row of the transfer success page: the tick and "转账成功" over the amount and the payee of the
// shared account form.
class TransferSuccessTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransferSuccessTableViewCell";
    static std::shared_ptr<TransferSuccessTableViewCell> create();
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& payeeLabel() const { return payeeLabel_; }
    // Fills the texts from the shared account form.
    void showForm();

protected:
    TransferSuccessTableViewCell();
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<platform::ui::ImageView> tick_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> payeeLabel_;
};
