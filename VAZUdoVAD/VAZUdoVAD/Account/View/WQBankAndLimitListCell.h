#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A bank of the supported-bank list with its limits: the logo, the name beside it and the limit line
// under both; rows are not chosen.
class WQBankAndLimitListCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<WQBankAndLimitListCell> create(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::ui::ImageView>& bankImageView() const { return bankImageView_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& limitLabel() const { return limitLabel_; }
    void layoutSubviews() override;

protected:
    explicit WQBankAndLimitListCell(const std::string& reuseIdentifier);

private:
    std::shared_ptr<platform::ui::ImageView> bankImageView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> limitLabel_;
};
