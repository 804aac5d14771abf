#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class EGOImageView;

namespace platform::ui {
class Label;
}

// One bank of the supported-bank list: the icon, the bank's name and its limits per payment and per day.
class OpenFastBankListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OpenFastBankListCellId";
    static std::shared_ptr<OpenFastBankListCell> create();

    const std::shared_ptr<EGOImageView>& bankLogoImageView() const { return bankLogoImageView_; }
    const std::shared_ptr<platform::ui::Label>& bankNameCnLabel() const { return bankNameCnLabel_; }
    const std::shared_ptr<platform::ui::Label>& limitAmountLabel() const { return limitAmountLabel_; }

protected:
    OpenFastBankListCell();

private:
    void build();

    std::shared_ptr<EGOImageView> bankLogoImageView_;
    std::shared_ptr<platform::ui::Label> bankNameCnLabel_;
    std::shared_ptr<platform::ui::Label> limitAmountLabel_;
};
