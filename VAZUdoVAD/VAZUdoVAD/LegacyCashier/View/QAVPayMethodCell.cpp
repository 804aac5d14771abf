/*
 * Fills one 60-point row of a pay-method list from a WQMPayModeStamp. The static text functions
 * turn a mode into strings, setInfoModel() writes these into the labels, and layoutSubviews()
 * later places the labels and sets their colours from the same stored mode. The limit line links
 * the two steps: limitTitle() decides its text and hasLimitLine() decides whether the title makes
 * room for it. The row is laid out for a width of 300 points, whatever the width of the table.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVPayMethodCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

gfx::Color qavCellGrey(double white)
{
    return gfx::Color(white, white, white, 1);
}

bool qavCellIsReal(const std::optional<std::string>& text)
{
    // A text counts only when it is present and is not a word that stands for null, so such a
    // value does not open a limit line.
    return text && !platform::isNullWord(*text);
}

bool qavCellIsQuickPay(const WQMPayModeStamp& mode)
{
    return mode.payMode() == std::optional<std::string>("QuickPay");
}

bool qavCellIsCreditPay(const WQMPayModeStamp& mode)
{
    return mode.payMode() == std::optional<std::string>("CreditPay");
}

} // namespace

std::shared_ptr<QAVPayMethodCell> QAVPayMethodCell::create()
{
    auto cell = std::shared_ptr<QAVPayMethodCell>(new QAVPayMethodCell());
    cell->install();
    cell->build();
    return cell;
}

QAVPayMethodCell::QAVPayMethodCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void QAVPayMethodCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
    payMethodTitleLable_ = ui::Label::create();
    payMethodTitleLable_->setTextColor(qavCellGrey(0.2));
    payMethodTitleLable_->setTextAlignment(gfx::TextAlignment::Left);
    payMethodTitleLable_->setFont(gfx::Font::systemFontOfSize(17));
    limitLable_ = ui::Label::create();
    limitLable_->setTextColor(qavCellGrey(0.8));
    limitLable_->setTextAlignment(gfx::TextAlignment::Left);
    limitLable_->setFont(gfx::Font::systemFontOfSize(12));
    limitLable_->setHidden(true);
    moreInfoLabel_ = ui::Label::create();
    moreInfoLabel_->setTextColor(qavCellGrey(0.4));
    moreInfoLabel_->setTextAlignment(gfx::TextAlignment::Left);
    moreInfoLabel_->setFont(gfx::Font::systemFontOfSize(13));
    for (const auto& label : { payMethodTitleLable_, limitLable_, moreInfoLabel_ })
        contentView()->addSubview(label);
    // The separator is optional: without its image the row simply has no line. With it, the line
    // ends at y = 60, the bottom of the row.
    if (auto line = kvmpImageForName("select_paymethod_line")) {
        auto lineView = ui::ImageView::create(line);
        const auto size = lineView->frame().size;
        lineView->setFrame(gfx::Rect(0, 60 - size.height, 300, size.height));
        contentView()->addSubview(lineView);
    }
    selectedIcon_ = ui::ImageView::create(kvmpImageForName("selected_icon"));
    const auto size = selectedIcon_->frame().size;
    // Leaves 20 points to the right of the icon and centres it in the 60-point height: a 20 by 20
    // icon lands at x = 260, y = 20.
    selectedIcon_->setFrame(
        gfx::Rect(300 - size.width - 20, (60 - size.height) / 2, size.width, size.height));
    selectedIcon_->setHidden(true);
    contentView()->addSubview(selectedIcon_);
}

std::string QAVPayMethodCell::payModelTitle(const WQMPayModeStamp& mode)
{
    if (qavCellIsQuickPay(mode)) {
        const auto qpay = mode.qpayStamp();
        // The trailing space is the only gap between title and additional text, because
        // layoutSubviews() starts that label exactly where the title ends. A missing bank name or
        // card type becomes an empty string.
        return (qpay ? qpay->bankName().value_or("") : std::string()) + "  "
            + (qpay ? qpay->typecn().value_or("") : std::string()) + " ";
    }
    return mode.name().value_or("") + " ";
}

std::string QAVPayMethodCell::moreInfoTitle(const WQMPayModeStamp& mode)
{
    if (qavCellIsQuickPay(mode)) {
        const auto qpay = mode.qpayStamp();
        return "(尾号" + (qpay ? qpay->endNum().value_or("") : std::string()) + ")";
    }
    return "(" + wq_formatMoneyWithAmount(mode.balance().value_or("")) + "元可用)";
}

bool QAVPayMethodCell::hasLimitLine(const WQMPayModeStamp& mode)
{
    return qavCellIsReal(mode.singleLimit()) || qavCellIsCreditPay(mode);
}

std::optional<std::string> QAVPayMethodCell::limitTitle(const WQMPayModeStamp& mode)
{
    if (!hasLimitLine(mode))
        return std::nullopt;
    // Quick pay shows a daily limit and the remaining modes a monthly one: single "500" and day
    // "1000" give "限额：500元/笔,1000元/日". Credit pay shows its tips instead, even when it has a
    // single limit.
    if (qavCellIsQuickPay(mode))
        return "限额：" + mode.singleLimit().value_or("") + "元/笔," + mode.dayLimit().value_or("") + "元/日";
    if (qavCellIsCreditPay(mode))
        return mode.tips();
    return "限额：" + mode.singleLimit().value_or("") + "元/笔," + mode.monthSumLimit().value_or("")
        + "元/月";
}

void QAVPayMethodCell::setInfoModel(std::shared_ptr<WQMPayModeStamp> mode)
{
    infoModel_ = std::move(mode);
    // A null mode leaves the former texts in the labels; layoutSubviews() also stops early then,
    // so frames and colours stay as they were.
    if (!infoModel_)
        return;
    payMethodTitleLable_->setText(payModelTitle(*infoModel_));
    moreInfoLabel_->setText(moreInfoTitle(*infoModel_));
    const auto limit = limitTitle(*infoModel_);
    limitLable_->setText(limit.value_or(""));
    limitLable_->setHidden(!limit);
    // The title's width depends on the text just set, so the frames have to be worked out again.
    setNeedsLayout();
}

void QAVPayMethodCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    // The icon does not exist until build() has made it; a call before that reaches only the base
    // class.
    if (selectedIcon_)
        selectedIcon_->setHidden(!selected);
}

void QAVPayMethodCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!infoModel_)
        return;
    // The huge width keeps the title from being wrapped or shortened while it is measured, so
    // titleWidth is what the whole text needs.
    const double titleWidth = payMethodTitleLable_->sizeThatFits(gfx::Size(1e6, 17)).width;
    if (hasLimitLine(*infoModel_)) {
        // The lines are a few points taller than their font sizes: the platform's CJK faces need the
        // room, where a 17-point box would cut the characters.
        payMethodTitleLable_->setFrame(gfx::Rect(20, 9, titleWidth, 22));
        limitLable_->setFrame(gfx::Rect(21, 34, 280, 17));
    } else {
        payMethodTitleLable_->setFrame(gfx::Rect(20, 0, titleWidth, contentView()->bounds().size.height));
    }
    const auto title = payMethodTitleLable_->frame();
    // Both widths add up so that this label ends at x = 300: a title 100 points wide spans 20 to
    // 120, and the label gets 180 points from there. It copies the title's y and height to stay on
    // the same line.
    moreInfoLabel_->setFrame(gfx::Rect(title.maxX(), title.origin.y, 280 - titleWidth, title.size.height));
    // A mode marked as checked selects its row here, which also shows the icon through
    // setSelected(). The isSelected() test keeps later layout passes from repeating the call.
    if (infoModel_->isChecked() && !isSelected())
        setSelected(true, true);
    const bool usable = infoModel_->isUsable();
    setUserInteractionEnabled(usable);
    const double disabled = 221 / 255.0;
    // Colours are set on each pass in both directions, since a cell given another mode may go from
    // unusable back to usable.
    payMethodTitleLable_->setTextColor(qavCellGrey(usable ? 0.2 : disabled));
    limitLable_->setTextColor(qavCellGrey(usable ? 0.8 : disabled));
    moreInfoLabel_->setTextColor(qavCellGrey(usable ? 0.4 : disabled));
}
