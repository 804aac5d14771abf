#include "Src/Fund/FundDetail/View/FundFreezeDetailCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

using namespace platform;

std::shared_ptr<FundFreezeDetailCell> FundFreezeDetailCell::create()
{
    auto cell = std::shared_ptr<FundFreezeDetailCell>(new FundFreezeDetailCell());
    cell->install();
    cell->build();
    return cell;
}

FundFreezeDetailCell::FundFreezeDetailCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void FundFreezeDetailCell::build()
{
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto label = [&](gfx::Rect frame, double size, unsigned color) {
        auto l = ui::Label::create(frame);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(gfx::Color::fromHex(color));
        contentView()->addSubview(l);
        return l;
    };
    freezeTitleLabel_ = label({ { 20, 5 }, { 150, 20 } }, 14, 0x666666);
    freezeTimeLabel_ = label({ { 20, 25 }, { 150, 20 } }, 14, 0x999999);
    freezeMoney_ = label({ { 170, 5 }, { width - 150 - 60, 20 } }, 15, 0x3599FF);
    freezeMoney_->setTextAlignment(gfx::TextAlignment::Right);
    arrowImage_ = ui::ImageView::create({ { width - 26, 10 }, { 7, 14 } });
    arrowImage_->setImage(gfx::Image::imageNamed("fund_arrow_icon.png"));
    contentView()->addSubview(arrowImage_);
    cellLine_ = ui::ImageView::create({ { 10, 49 }, { width - 30, 1 } });
    cellLine_->setImage(gfx::Image::imageNamed("fund_detail_line.png"));
    cellLine_->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
    contentView()->addSubview(cellLine_);
}

void FundFreezeDetailCell::setItem(const std::shared_ptr<FundDetailDTO>& item)
{
    if (item == item_)
        return;
    item_ = item;
    if (!item)
        return;
    freezeTitleLabel_->setText(item->freezeTitle());
    // Only a date-time shows its date; a bare date leaves the row as it was.
    if (FundDetailFormat::length(item->freezeEndDate()) > 10)
        freezeTimeLabel_->setText(FundDetailFormat::prefix(item->freezeEndDate(), 10));
    freezeMoney_->setText(FundDetailFormat::yuanText(item->freezeAmount()));
}
