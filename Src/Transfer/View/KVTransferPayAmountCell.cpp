/*
 * Builds a one-line table row with a title, an amount in orange and a grey note at the right. The
 * factory constructs the cell, then runs install and build, so the labels are ready, though still
 * without text, when the caller gets the row.
 */
#include "Src/Transfer/View/KVTransferPayAmountCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVTransferPayAmountCell> KVTransferPayAmountCell::create()
{
    auto cell = std::shared_ptr<KVTransferPayAmountCell>(new KVTransferPayAmountCell());
    cell->install();
    cell->build();
    return cell;
}

KVTransferPayAmountCell::KVTransferPayAmountCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVTransferPayAmountCell::build()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    titleLabel_ = ui::Label::create({ { 14, 9.5 }, { 70, 21 } });
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    contentView()->addSubview(titleLabel_);
    // The title and the note have fixed widths and the amount takes what is left. On a screen 320
    // wide the amount spans x 98 to 188 and the note 190 to 306, which leaves a 14 point margin
    // like the one on the left.
    detailLabel_ = ui::Label::create({ { 98, 9.5 }, { W - 230, 21 } });
    detailLabel_->setFont(gfx::Font::systemFontOfSize(16));
    detailLabel_->setTextColor(gfx::Color::colorWithRed(1.0, 90 / 255.0, 0));
    contentView()->addSubview(detailLabel_);
    serviceChargesLabel_ = ui::Label::create({ { W - 130, 9.5 }, { 116, 21 } });
    serviceChargesLabel_->setFont(gfx::Font::systemFontOfSize(13));
    serviceChargesLabel_->setTextColor(gfx::Color::colorWithWhite(0.6, 1));
    serviceChargesLabel_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(serviceChargesLabel_);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}
