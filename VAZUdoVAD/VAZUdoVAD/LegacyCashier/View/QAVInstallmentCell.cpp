/*
 * Builds one row of the instalment panel and fills it from a plan. setInfoModel writes the amounts
 * line at once, while the title waits for layoutSubviews. There the row height decides whether the
 * icon shows, and the icon's visibility in turn decides whether the title carries the repayment
 * date, so the height is what drives the expanded look.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVInstallmentCell.h"

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/QAVMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

// The constructor is protected, which std::make_shared cannot reach, hence the plain new.
std::shared_ptr<QAVInstallmentCell> QAVInstallmentCell::create()
{
    auto cell = std::shared_ptr<QAVInstallmentCell>(new QAVInstallmentCell());
    cell->install();
    cell->build();
    return cell;
}

QAVInstallmentCell::QAVInstallmentCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void QAVInstallmentCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(gfx::Color::clearColor());
    const double width = 300;
    // The line is one device pixel high: at scale 3 that is a third of a point.
    topLine_ = ui::View::create(gfx::Rect(0, 0, width, 1.0 / ui::Screen::mainScreen().scale()));
    topLine_->setBackgroundColor(gfx::Color(0.67, 0.67, 0.67, 0.4));
    contentView()->addSubview(topLine_);
    selectedIcon_ = ui::ImageView::create(kvmpImageForName("selected_icon"));
    const auto size = selectedIcon_->frame().size;
    // Keeps the image's own size and leaves 20 points to the right edge; an icon 20 points wide
    // starts at x = 260.
    selectedIcon_->setFrame(gfx::Rect(300 - size.width - 20, 18, size.width, size.height));
    selectedIcon_->setHidden(true);
    contentView()->addSubview(selectedIcon_);
    instalmentsLabel_ = ui::Label::create(gfx::Rect(10, 0, width, 44));
    instalmentsLabel_->setTextAlignment(gfx::TextAlignment::Left);
    instalmentsLabel_->setNumberOfLines(0);
    instalmentsLabel_->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    instalmentsLabel_->setFont(gfx::Font::systemFontOfSize(16));
    instalmentsLabel_->setBackgroundColor(gfx::Color::clearColor());
    contentView()->addSubview(instalmentsLabel_);
    infoLabel_ = ui::Label::create(gfx::Rect(10, 30, width, 30));
    infoLabel_->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    infoLabel_->setFont(gfx::Font::systemFontOfSize(14));
    infoLabel_->setBackgroundColor(gfx::Color::clearColor());
    infoLabel_->setHidden(true);
    contentView()->addSubview(infoLabel_);
}

// The icon's visibility stands for the expanded state, so the answer is only as fresh as the last
// layout pass.
std::string QAVInstallmentCell::repaymentDate() const
{
    if (!selectedIcon_ || selectedIcon_->isHidden() || !infoModel_)
        return "";
    return infoModel_->instalments() == 1 ? "(30日后还款)" : "(60日后还款)";
}

// Three instalments give "3期", or "3期(60日后还款)" while the icon shows; one gives "不分期".
std::string QAVInstallmentCell::instalmentsLabelText() const
{
    if (!infoModel_)
        return "";
    const long n = infoModel_->instalments();
    return (n == 1 ? std::string("不分") : std::to_string(n)) + "期" + repaymentDate();
}

// Also fits the label to the cell's current width, which is why this is not const. A missing
// amount becomes empty text within the sentence.
std::string QAVInstallmentCell::infoLabelText()
{
    if (infoLabel_)
        infoLabel_->setFrame(gfx::Rect(10, 30, bounds().size.width, 30));
    if (!infoModel_)
        return "";
    if (infoModel_->instalments() == 1)
        return "一次性还款：" + infoModel_->finalAmount().value_or("") + "元";
    return "每期还款：" + infoModel_->eachWareAmount().value_or("") + "元(包含手续费"
        + infoModel_->eachWareFee().value_or("") + "元)";
}

void QAVInstallmentCell::setInfoModel(std::shared_ptr<QAVMInstalmentInfo> plan)
{
    infoModel_ = std::move(plan);
    if (!infoModel_)
        return;
    const std::string text = infoLabelText();
    // The amount stands out in orange.
    const long start = infoModel_->instalments() == 1 ? 6 : 5;
    // The start is the prefix length in characters, not bytes: "一次性还款：" has 6 and "每期还款：" has 5. A
    // single payment of "100" is therefore coloured from 6 for 3 characters.
    const long amountLength = static_cast<long>(
        Text::length(infoModel_->instalments() == 1 ? infoModel_->finalAmount().value_or("")
                                                    : infoModel_->eachWareAmount().value_or("")));
    gfx::AttributedString attributed(text);
    gfx::TextAttributes all;
    all.font = gfx::Font::systemFontOfSize(14);
    all.foregroundColor = gfx::Color(0.6, 0.6, 0.6, 1);
    attributed.addAttributes(all);
    // Added after the grey so that orange replaces it in this range alone; the check keeps the
    // range inside the text.
    if (attributed.length() >= start + amountLength) {
        gfx::TextAttributes amount;
        amount.foregroundColor = gfx::Color(1, 90 / 255.0, 0, 1);
        attributed.addAttributes(amount, { start, amountLength });
    }
    infoLabel_->setAttributedText(attributed);
    // The title is written only in layoutSubviews, so a new plan needs a layout pass to show
    // there.
    setNeedsLayout();
}

void QAVInstallmentCell::setSelected(bool selected, bool animated)
{
    TableViewCell::setSelected(selected, animated);
    if (selected)
        setBackgroundColor(gfx::Color(248 / 255.0, 248 / 255.0, 248 / 255.0, 1));
}

void QAVInstallmentCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The icon must be set before the title, because the title reads its visibility through
    // repaymentDate; in the other order the date would follow the previous state. A height of
    // exactly 44 counts as collapsed, while 60 shows the icon.
    selectedIcon_->setHidden(!(bounds().size.height > 44));
    instalmentsLabel_->setText(instalmentsLabelText());
}
