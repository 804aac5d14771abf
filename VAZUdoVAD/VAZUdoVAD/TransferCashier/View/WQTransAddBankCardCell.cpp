#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransAddBankCardCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<WQTransAddBankCardCell> WQTransAddBankCardCell::create()
{
    auto cell = std::shared_ptr<WQTransAddBankCardCell>(new WQTransAddBankCardCell());
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->addBankHintLabel_ = ui::Label::create();
    cell->addBankHintLabel_->setText("﹢使用新的银行卡支付");
    cell->addBankHintLabel_->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
    cell->addBankHintLabel_->setFont(gfx::Font::systemFontOfSize(17));
    cell->contentView()->addSubview(cell->addBankHintLabel_);
    cell->rightIconImageView_ = ui::ImageView::create(kvmpImageForName("wq_right_icon"));
    cell->contentView()->addSubview(cell->rightIconImageView_);
    cell->line_ = ui::View::create();
    cell->line_->setBackgroundColor(gfx::Color(232 / 255.0, 232 / 255.0, 232 / 255.0, 1));
    cell->contentView()->addSubview(cell->line_);
    return cell;
}

WQTransAddBankCardCell::WQTransAddBankCardCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void WQTransAddBankCardCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const auto size = addBankHintLabel_->sizeThatFits(gfx::Size(1e6, 1e6));
    addBankHintLabel_->setFrame(
        gfx::Rect(20, (bounds.size.height - size.height) / 2, size.width, size.height));
    rightIconImageView_->setFrame(
        gfx::Rect(bounds.size.width - 2 - 19, (bounds.size.height - 58) / 2, 19, 58));
    const double pixel = 1.0 / ui::Screen::mainScreen().scale();
    line_->setFrame(gfx::Rect(0, bounds.size.height - pixel, bounds.size.width, pixel));
}
