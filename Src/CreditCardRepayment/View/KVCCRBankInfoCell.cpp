/*
 * Builds a fixed-layout bank row whose subviews all sit on one white panel inside the content
 * view. create() is the way in: it constructs the cell, installs it and then builds the layout
 * once. After that the caller only changes the logo and the two texts through the accessors.
 */
#include "Src/CreditCardRepayment/View/KVCCRBankInfoCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;

std::shared_ptr<KVCCRBankInfoCell> KVCCRBankInfoCell::create()
{
    auto cell = std::shared_ptr<KVCCRBankInfoCell>(new KVCCRBankInfoCell());
    // install() comes before build(), because build() adds its panel to contentView().
    cell->install();
    cell->build();
    return cell;
}

KVCCRBankInfoCell::KVCCRBankInfoCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVCCRBankInfoCell::build()
{
    using namespace platform;
    // On a 375-point screen the panel is 365 wide and the labels 300, from 50 to 350, which leaves
    // 15 on the right.
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    panel_ = ui::View::create({ 0, 0, width, kHeight });
    panel_->setBackgroundColor(Color::whiteColor());
    contentView()->addSubview(panel_);
    logoImageView_ = ui::ImageView::create({ 15, 20, 25, 25 });
    panel_->addSubview(logoImageView_);
    titleLabel_ = ui::Label::create({ 50, 15, width - 65, 18 });
    titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
    titleLabel_->setTextColor(Color::fromHex(0x333333));
    panel_->addSubview(titleLabel_);
    // The title ends at 15 + 18 = 33, and 5 points of gap put the detail at 38.
    detailLabel_ = ui::Label::create({ 50, 15 + 18 + 5, width - 65, 16 });
    detailLabel_->setFont(gfx::Font::systemFontOfSize(14));
    detailLabel_->setTextColor(Color::fromHex(0x999999));
    panel_->addSubview(detailLabel_);
    // 64.5 + 0.5 meets kHeight exactly, so a change of row height has to move this line too.
    lineView_ = ui::ImageView::create({ 0, 64.5, width, 0.5 });
    lineView_->setImage(gfx::Image::imageNamed("transfer_line.png"));
    lineView_->setBackgroundColor(Color::fromHex(0xDDDDDD));
    panel_->addSubview(lineView_);
}
