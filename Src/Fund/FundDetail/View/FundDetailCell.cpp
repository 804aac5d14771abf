#include "Src/Fund/FundDetail/View/FundDetailCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/View/FundDetailFormat.h"

using namespace platform;

std::shared_ptr<FundDetailCell> FundDetailCell::create()
{
    auto cell = std::shared_ptr<FundDetailCell>(new FundDetailCell());
    cell->install();
    cell->build();
    return cell;
}

FundDetailCell::FundDetailCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void FundDetailCell::build()
{
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    timeLabel_ = ui::Label::create({ { 20, 10 }, { 140, 25 } });
    timeLabel_->setFont(gfx::Font::systemFontOfSize(14));
    timeLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    timeLabel_->setTextAlignment(gfx::TextAlignment::Left);
    contentView()->addSubview(timeLabel_);
    moneyLabel_ = ui::Label::create({ { 160, 10 }, { width - 140 - 50, 25 } });
    moneyLabel_->setFont(gfx::Font::systemFontOfSize(15));
    moneyLabel_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(moneyLabel_);
    cellLine_ = ui::ImageView::create({ { 10, 44 }, { width - 30, 1 } });
    cellLine_->setImage(gfx::Image::imageNamed("fund_detail_line.png"));
    cellLine_->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
    contentView()->addSubview(cellLine_);
}

std::optional<FundDetailCell::Money> FundDetailCell::moneyFor(const FundDetailDTO& item)
{
    const std::string yuan = FundDetailFormat::yuanText(item.amount());
    if (item.typeCode() == "01" || item.typeCode() == "03")
        return Money { "+" + yuan, gfx::Color::fromHex(0xFF5A00) };
    if (item.typeCode() == "02")
        return Money { "-" + yuan, gfx::Color::fromHex(0x00CA74) };
    return std::nullopt;
}

void FundDetailCell::setItem(const std::shared_ptr<FundDetailDTO>& item)
{
    if (item == item_)
        return;
    item_ = item;
    if (!item)
        return;
    timeLabel_->setText(item->createTime());
    if (auto money = moneyFor(*item)) {
        moneyLabel_->setText(money->text);
        moneyLabel_->setTextColor(money->color);
    }
}
