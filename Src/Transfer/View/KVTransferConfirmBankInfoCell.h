#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class EGOImageView;
namespace platform::ui {
class Label;
}

// The payee row of the card transfer's confirmation: the bank's logo (loaded from its address, the
// default bank picture until then), the payee's name and "<bank>  尾号<tail>".
class KVTransferConfirmBankInfoCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVTransferConfirmBankInfoCellIdentifier";
    static std::shared_ptr<KVTransferConfirmBankInfoCell> create();

    const std::shared_ptr<EGOImageView>& bankLogoImageView() const { return bankLogoImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailTitleLabel() const { return detailTitleLabel_; }

protected:
    KVTransferConfirmBankInfoCell();

private:
    void build();

    std::shared_ptr<EGOImageView> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailTitleLabel_;
};
