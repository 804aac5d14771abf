/*
 * Builds and lays out a table row with a hint, a notice, a right-hand icon and a bottom hairline.
 * create makes the subviews once, createContent fills the texts from the data centre's cashier
 * model and can be called again, and layoutSubviews places everything around the measured hint.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQAddBankCardCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

// The constructor is protected, so the cell is made with new; std::make_shared could not reach it.
std::shared_ptr<WQAddBankCardCell> WQAddBankCardCell::create()
{
    auto cell = std::shared_ptr<WQAddBankCardCell>(new WQAddBankCardCell());
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->textLabel()->setHidden(true);
    cell->addBankHintLabel_ = ui::Label::create();
    cell->addBankHintLabel_->setFont(gfx::Font::systemFontOfSize(17));
    cell->addBankHintLabel_->setTextColor(gfx::Color(53 / 255.0, 61 / 255.0, 68 / 255.0, 1));
    cell->mainTextLabel_ = ui::Label::create();
    cell->mainTextLabel_->setFont(gfx::Font::systemFontOfSize(14));
    cell->mainTextLabel_->setTextColor(gfx::Color(102 / 255.0, 102 / 255.0, 102 / 255.0, 1));
    cell->mainTextLabel_->setAdjustsFontSizeToFitWidth(true);
    // A long notice shrinks to fit, from 14 points down to 0.8 of that, 11.2 points.
    cell->mainTextLabel_->setMinimumScaleFactor(0.8);
    cell->rightIconImageView_ = ui::ImageView::create();
    cell->rightIconImageView_->setImage(kvmpImageForName("wq_right_icon"));
    cell->line_ = ui::View::create();
    cell->line_->setBackgroundColor(gfx::Color(232 / 255.0, 232 / 255.0, 232 / 255.0, 1));
    for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>> {
             cell->addBankHintLabel_, cell->mainTextLabel_, cell->rightIconImageView_, cell->line_ })
        cell->contentView()->addSubview(v);
    return cell;
}

WQAddBankCardCell::WQAddBankCardCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

// Without a cashier model the notice counts as empty, so the model has to be in the data centre
// before this runs.
void WQAddBankCardCell::createContent()
{
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    const std::string notice = model ? model->notice().value_or("") : "";
    mainTextLabel_->setHidden(notice.empty());
    mainTextLabel_->setText(notice);
    addBankHintLabel_->setText(notice.empty() ? "﹢使用新的银行卡支付" : "﹢添加新卡");
    // layoutSubviews takes the hint's size from its bounds, so the label is resized whenever its
    // text changes.
    addBankHintLabel_->sizeToFit();
    setNeedsLayout();
}

std::string WQAddBankCardCell::displayedText() const
{
    return addBankHintLabel_->text();
}

void WQAddBankCardCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const gfx::Size size = contentView()->bounds().size;
    const auto hint = addBankHintLabel_->bounds().size;
    addBankHintLabel_->setFrame(gfx::Rect(20, (size.height - hint.height) / 2, hint.width, hint.height));
    rightIconImageView_->setFrame(gfx::Rect(size.width - 21, (size.height - 58) / 2, 19, 58));
    // The notice fills the room between hint and icon: with a row 320 wide and a hint of 100, x is
    // 124 and the width 175. The max keeps a wide hint from giving a negative width.
    const double x = 20 + hint.width + 4;
    mainTextLabel_->setFrame(gfx::Rect(x, (size.height - 16) / 2, std::max(0.0, size.width - 21 - x), 16));
    // One device pixel in points, 0.5 at scale 2.
    const double hairline = 1 / ui::Screen::mainScreen().scale();
    line_->setFrame(gfx::Rect(0, size.height - hairline, size.width, hairline));
}
