#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class LifePayHistoryDTO;

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One saved bill account in a 50-point row: the bill type's icon, the company, the holder and the
// account number (masked from nine characters on), with a separator line along the bottom.
class LifePayHistoryCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "cellIdentifier";
    static constexpr double kHeight = 50;
    static std::shared_ptr<LifePayHistoryCell> create();

    // Shorter than 9 characters whole; otherwise the first 3, "***" and the last 4.
    static std::string maskedAccount(const std::string& chargeAccount);
    // The list icon of a bill type code "01"-"06"; empty for any other code.
    static std::string listIconName(const std::string& chargeType);

    const std::shared_ptr<LifePayHistoryDTO>& item() const { return item_; }
    // The same entry again changes nothing.
    void setItem(const std::shared_ptr<LifePayHistoryDTO>& item);

    const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ui::Label>& companyLbl() const { return companyLbl_; }
    const std::shared_ptr<platform::ui::Label>& personNameLbl() const { return personNameLbl_; }
    const std::shared_ptr<platform::ui::Label>& accountLbl() const { return accountLbl_; }
    // The name of the icon shown now.
    const std::string& iconName() const { return iconName_; }

protected:
    LifePayHistoryCell();

private:
    void build();

    std::shared_ptr<LifePayHistoryDTO> item_;
    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> companyLbl_;
    std::shared_ptr<platform::ui::Label> personNameLbl_;
    std::shared_ptr<platform::ui::Label> accountLbl_;
    std::shared_ptr<platform::ui::ImageView> seperateLineView_;
    std::string iconName_;
};
