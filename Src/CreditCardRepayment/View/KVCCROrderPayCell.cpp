/*
 * Lays out a row that offers an unpaid repayment order for payment. create() constructs, installs
 * and builds the cell; from then on the layout stays fixed and the caller works through the
 * accessors. The icon, the title, the amount caption and the button title are set here, while the
 * amount and the fee start without text. Since the cell has no update method, the caller must set
 * both labels again whenever it reuses a row.
 */
#include "Src/CreditCardRepayment/View/KVCCROrderPayCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;

std::shared_ptr<KVCCROrderPayCell> KVCCROrderPayCell::create()
{
    auto cell = std::shared_ptr<KVCCROrderPayCell>(new KVCCROrderPayCell());
    // The order matters: build() puts its views into contentView(), so the cell is installed
    // first.
    cell->install();
    cell->build();
    return cell;
}

KVCCROrderPayCell::KVCCROrderPayCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVCCROrderPayCell::build()
{
    using namespace platform;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // Shared by the four text labels. It attaches each one to the content view before returning
    // it, so the members below need no addSubview call of their own.
    auto label = [this](gfx::Rect frame, double size, Color color) {
        auto l = ui::Label::create(frame);
        l->setFont(gfx::Font::systemFontOfSize(size));
        l->setTextColor(color);
        contentView()->addSubview(l);
        return l;
    };
    iconImageView_ = ui::ImageView::create({ 15, 12, 30, 30 });
    iconImageView_->setImage(gfx::Image::imageNamed("icon_bill_credit"));
    contentView()->addSubview(iconImageView_);
    titleLabel_ = label({ 55, 17, 150, 20 }, 15, Color::fromHex(0x333333));
    titleLabel_->setText("信用卡还款");
    amountCaptionLabel_ = label({ 15, 55, 100, 18 }, 13, Color::fromHex(0x999999));
    amountCaptionLabel_->setText("还款金额(元)：");
    // Starts at 115, where the 100-point caption at 15 ends, so the amount follows directly after
    // it.
    amountLabel_ = label({ 115, 55, 100, 18 }, 13, Color::fromHex(0xFF5A00));
    feeLabel_ = label({ 15, 75, 200, 16 }, 12, Color::fromHex(0x999999));
    // The button is anchored to the right edge with a 15-point margin. On a 320-point screen it
    // starts at 225, 10 points after the amount and fee labels end at 215.
    repayButton_ = ui::Button::create({ width - 95, 52, 80, 30 });
    repayButton_->setTitle(std::string("立即还款"));
    repayButton_->setTitleColor(Color::whiteColor());
    repayButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    repayButton_->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    // Replaces the normal image while the button is pressed.
    repayButton_->setBackgroundImage(
        gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    repayButton_->setBackgroundColor(Color::fromHex(0xFF5A00));
    contentView()->addSubview(repayButton_);
    // Placed from kHeight, at 99.5 to 100, so the divider meets the row's lower edge only when the
    // table gives the row that height.
    dividerView_ = ui::ImageView::create({ 0, kHeight - 0.5, width, 0.5 });
    dividerView_->setImage(gfx::Image::imageNamed("KVdividingLine.png"));
    dividerView_->setBackgroundColor(Color::fromHex(0xDDDDDD));
    contentView()->addSubview(dividerView_);
}
