#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class EGOImageView;

// A bank row of the transfer and card lists and the bound phone's quick-pay cards: the bank's logo, a title,
// a detail line and a rule.
class KVTransferBankInfoCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KVTransferBankInfoCell";
    static std::shared_ptr<KVTransferBankInfoCell> create(std::string reuseIdentifier = kReuseIdentifier);

    const std::shared_ptr<platform::ui::ImageView>& bankLogoImageView() const { return bankLogoImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailTitleLabel() const { return detailTitleLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& lineimageView() const { return lineimageView_; }
    // The logo as a remote image view: it shows "BANK_default.png" until (and unless) its address loads.
    std::shared_ptr<EGOImageView> remoteLogoImageView() const;
    // Where the rule under the row starts (14 by default; 0 spans the row).
    void setLineInset(double inset);

protected:
    explicit KVTransferBankInfoCell(std::string reuseIdentifier);
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailTitleLabel_;
    std::shared_ptr<platform::ui::ImageView> lineimageView_;
    double lineInset_ = 14;
};
