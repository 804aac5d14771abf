#include "Src/CampusCard/Controller/CardRechargeRecordCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/CampusCard/Controller/CampusCardUserInfoView.h"

using namespace platform;

std::shared_ptr<CardRechargeRecordCell> CardRechargeRecordCell::create()
{
    auto cell = std::shared_ptr<CardRechargeRecordCell>(new CardRechargeRecordCell());
    cell->install();
    cell->setBackgroundView(ui::ImageView::create(gfx::Image::imageNamed("tableview_white_bg_center")));
    cell->setSelectedBackgroundView(ui::ImageView::create(gfx::Image::imageNamed("tableview_bg_center")));
    cell->infoView_ = CampusCardUserInfoView::create({ { 15, 17 }, { 280, 30 } });
    cell->infoView_->setTag(kInfoViewTag);
    cell->infoView_->setUserInteractionEnabled(false);
    cell->arrow_ = ui::ImageView::create(gfx::Image::imageNamed("seting_rightarrow"));
    cell->line_ = ui::View::create();
    cell->line_->setBackgroundColor(gfx::Color::colorWithWhite(0.85));
    cell->contentView()->addSubview(cell->infoView_);
    cell->contentView()->addSubview(cell->arrow_);
    cell->contentView()->addSubview(cell->line_);
    return cell;
}

CardRechargeRecordCell::CardRechargeRecordCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

void CardRechargeRecordCell::setItem(const std::shared_ptr<CampusCardUserInfoModel>& item)
{
    infoView_->setItem(item);
    // The row answers to the account's line, as the whole row takes the tap.
    setAccessibilityLabel(infoView_->studentNameAndCardNo()->text());
}

void CardRechargeRecordCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    const double arrowWidth = 8;
    const double arrowHeight = 13;
    arrow_->setFrame(
        { { size.width - 15 - arrowWidth, (size.height - arrowHeight) / 2 }, { arrowWidth, arrowHeight } });
    line_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
}
