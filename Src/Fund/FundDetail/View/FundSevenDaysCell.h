#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class BenefitDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A day of the yield list: the date and, by `profitType`, the seven-day annualised yield as a
// percentage ("%.4f%", 0) or the income of 10,000 units ("%.4f", 1). 45 points high.
class FundSevenDaysCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cellIdentifier";
    static std::shared_ptr<FundSevenDaysCell> create();
    static std::string figureText(const BenefitDTO& item, int profitType);

    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ui::Label>& fundBenefitLabel() const { return fundBenefitLabel_; }
    void setItem(const std::shared_ptr<BenefitDTO>& item, int profitType);

protected:
    FundSevenDaysCell();

private:
    void build();
    std::shared_ptr<platform::ui::Label> dateLabel_;
    std::shared_ptr<platform::ui::Label> fundBenefitLabel_;
    std::shared_ptr<platform::ui::ImageView> cellLine_;
    std::shared_ptr<BenefitDTO> fundItem_;
};
