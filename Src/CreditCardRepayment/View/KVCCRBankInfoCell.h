#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A 65-point bank row on a white panel as wide as the screen less 10: the 25-point logo, a title and a
// grey detail under it, and a half-point line along the bottom. The caller fills it.
class KVCCRBankInfoCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVCCRBankInfoCellIdentifier";
    static constexpr double kHeight = 65;
    static std::shared_ptr<KVCCRBankInfoCell> create();

    const std::shared_ptr<platform::ui::ImageView>& logoImageView() const { return logoImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }

protected:
    KVCCRBankInfoCell();

private:
    void build();

    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<platform::ui::ImageView> logoImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<platform::ui::ImageView> lineView_;
};
