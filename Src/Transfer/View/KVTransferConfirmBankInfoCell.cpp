/*
 * Builds a table row with a logo on the left and two lines of text beside it. The factory
 * constructs the cell, then runs install and build, so the logo view and both labels exist when a
 * caller first gets the row. The texts and the logo's address are left for the caller to set.
 */
#include "Src/Transfer/View/KVTransferConfirmBankInfoCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVTransferConfirmBankInfoCell> KVTransferConfirmBankInfoCell::create()
{
    auto cell = std::shared_ptr<KVTransferConfirmBankInfoCell>(new KVTransferConfirmBankInfoCell());
    cell->install();
    cell->build();
    return cell;
}

KVTransferConfirmBankInfoCell::KVTransferConfirmBankInfoCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVTransferConfirmBankInfoCell::build()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    bankLogoImageView_ = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    bankLogoImageView_->setFrame({ 14, 20, 25, 25 });
    contentView()->addSubview(bankLogoImageView_);
    // Both labels start 14 points right of the logo, which ends at x 39. Their width of W - 70
    // leaves 17 points free at the right edge: on a screen 320 wide they span x 53 to 303.
    titleLabel_ = ui::Label::create({ { 53, 12 }, { W - 70, 21 } });
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    contentView()->addSubview(titleLabel_);
    detailTitleLabel_ = ui::Label::create({ { 53, 35 }, { W - 70, 18 } });
    detailTitleLabel_->setFont(gfx::Font::systemFontOfSize(13));
    detailTitleLabel_->setTextColor(gfx::Color::colorWithWhite(0.6, 1));
    contentView()->addSubview(detailTitleLabel_);
    // The row shows information, so a tap gives it no highlight.
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}
