#include "Src/Fund/FundDetail/View/FundSevenDaysCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/FundDetail/Model/BenefitDTO.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

#include <cstdio>

using namespace platform;

std::shared_ptr<FundSevenDaysCell> FundSevenDaysCell::create()
{
    auto cell = std::shared_ptr<FundSevenDaysCell>(new FundSevenDaysCell());
    cell->install();
    cell->build();
    return cell;
}

FundSevenDaysCell::FundSevenDaysCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void FundSevenDaysCell::build()
{
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    dateLabel_ = ui::Label::create({ { 20, 10 }, { 120, 25 } });
    dateLabel_->setFont(gfx::Font::systemFontOfSize(14));
    dateLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    contentView()->addSubview(dateLabel_);
    fundBenefitLabel_ = ui::Label::create({ { 140, 10 }, { width - 140 - 35, 25 } });
    fundBenefitLabel_->setFont(gfx::Font::systemFontOfSize(15));
    fundBenefitLabel_->setTextColor(gfx::Color::fromHex(0x111111));
    fundBenefitLabel_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(fundBenefitLabel_);
    cellLine_ = ui::ImageView::create({ { 10, 44 }, { width - 30, 1 } });
    cellLine_->setImage(gfx::Image::imageNamed("fund_detail_line.png"));
    cellLine_->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
    contentView()->addSubview(cellLine_);
}

std::string FundSevenDaysCell::figureText(const BenefitDTO& item, int profitType)
{
    char buffer[64];
    if (profitType == 1) {
        std::snprintf(buffer, sizeof buffer, "%.4f",
            static_cast<double>(static_cast<float>(FundDetailFormat::number(item.tenThoudBenifit()))));
        return buffer;
    }
    // Single precision, as the figures are read.
    const float percent = static_cast<float>(FundDetailFormat::number(item.benefit())) * 100.0f;
    std::snprintf(buffer, sizeof buffer, "%.4f%%", static_cast<double>(percent));
    return buffer;
}

void FundSevenDaysCell::setItem(const std::shared_ptr<BenefitDTO>& item, int profitType)
{
    fundItem_ = item;
    if (!item)
        return;
    dateLabel_->setText(item->date());
    fundBenefitLabel_->setText(figureText(*item, profitType));
}
