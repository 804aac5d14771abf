#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

// The plain bank row of the bank lists: the cell's own image view (the bank's icon, 18 points square)
// and text label (the bank's name); its users fill both and give the rows a height of 40.
class BankListCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<BankListCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

protected:
    BankListCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
        : TableViewCell(style, std::move(reuseIdentifier))
    {
    }
    void layoutSubviews() override;
};
