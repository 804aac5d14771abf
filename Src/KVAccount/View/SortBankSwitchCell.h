#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
class Switch;
} // namespace platform::ui

// The switch row of the pay-method order page: a title and a switch kept 12 points from the right edge
// (placed on the first layout, left alone afterwards).
class SortBankSwitchCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SortBankSwitchCell";
    static std::shared_ptr<SortBankSwitchCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::Switch>& mySwitch() const { return mySwitch_; }
    const std::shared_ptr<platform::ui::Label>& myTitleLabel() const { return myTitleLabel_; }
    double switchTrailConstraint() const { return switchTrail_; }

protected:
    SortBankSwitchCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    void layoutSubviews() override;

private:
    void build();
    bool adjusted_ = false;
    double switchTrail_ = 15;
    std::shared_ptr<platform::ui::Switch> mySwitch_;
    std::shared_ptr<platform::ui::Label> myTitleLabel_;
};
