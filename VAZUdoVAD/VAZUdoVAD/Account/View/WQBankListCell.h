#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The bank row of the supported-bank lists: the bank's logo (18 x 18) and its name in grey; rows are
// not chosen.
class WQBankListCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<WQBankListCell> create(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::ui::ImageView>& bankImageView() const { return bankImageView_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    void layoutSubviews() override;

protected:
    explicit WQBankListCell(const std::string& reuseIdentifier);
    // The logo and the name, on white.
    void installParts();

private:
    std::shared_ptr<platform::ui::ImageView> bankImageView_;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
};
