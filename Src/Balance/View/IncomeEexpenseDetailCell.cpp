#include "Src/Balance/View/IncomeEexpenseDetailCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <limits>

using namespace platform;

namespace {

constexpr double kDetailCellUnbounded = std::numeric_limits<float>::max();

double detailCellWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

} // namespace

std::shared_ptr<IncomeEexpenseDetailCell> IncomeEexpenseDetailCell::create()
{
    auto cell = std::shared_ptr<IncomeEexpenseDetailCell>(new IncomeEexpenseDetailCell());
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->titleLabel_ = ui::Label::create({ { 15, 14 }, { 60, 21 } });
    cell->titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
    cell->titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    cell->detailLabel_ = ui::Label::create({ { 65, 14 }, { 100, 21 } });
    cell->detailLabel_->setFont(gfx::Font::systemFontOfSize(15));
    cell->detailLabel_->setTextColor(gfx::Color::colorWithWhite(0.4));
    cell->detailLabel_->setNumberOfLines(0);
    cell->contentView()->addSubview(cell->titleLabel_);
    cell->contentView()->addSubview(cell->detailLabel_);
    return cell;
}

IncomeEexpenseDetailCell::IncomeEexpenseDetailCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

gfx::Size IncomeEexpenseDetailCell::getLabelSize(const std::string& text, gfx::Size maxSize)
{
    auto label = ui::Label::create();
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setNumberOfLines(0);
    label->setText(text);
    gfx::Size size = label->sizeThatFits(maxSize);
    size.height = size.height < 21 ? 21 : size.height + 5;
    return size;
}

double IncomeEexpenseDetailCell::getCellHeightWithTitle(const std::string& title, const std::string& content)
{
    const double titleWidth = getLabelSize(title, { kDetailCellUnbounded, 21 }).width;
    const double contentHeight
        = getLabelSize(content, { detailCellWidth() - 15 - titleWidth - 50 - 15, kDetailCellUnbounded })
              .height;
    return contentHeight - 21 + 50;
}

void IncomeEexpenseDetailCell::setCellWithTitle(const std::string& title, const std::string& content)
{
    titleLabel_->setText(title);
    detailLabel_->setText(content);
    const double titleWidth = getLabelSize(title, { kDetailCellUnbounded, 21 }).width;
    const double valueWidth = detailCellWidth() - titleWidth - 80;
    const double valueHeight = getLabelSize(content, { valueWidth, kDetailCellUnbounded }).height;
    titleLabel_->setFrame({ { 15, 14 }, { titleWidth, 21 } });
    detailLabel_->setFrame({ { 15 + titleWidth + 50, 14 }, { valueWidth, valueHeight } });
}
