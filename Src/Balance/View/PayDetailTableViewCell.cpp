/*
 * Shows one account movement in a table cell with four labels. Each label is built by its getter
 * on first use, and create calls all four getters to place them in the content view. setRecord
 * then reads the record through payDetailUsable, which turns missing values into empty text, and
 * rewrites every label.
 */
#include "Src/Balance/View/PayDetailTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using namespace platform;
namespace support = KVTransferRequestSupport;

namespace {

// The clear background matters: the right-aligned labels span the row and lie over the left ones,
// so an opaque one would hide the type and the time.
std::shared_ptr<ui::Label> payDetailLabel(const gfx::Rect& frame, double size, gfx::Color colour)
{
    auto label = ui::Label::create(frame);
    label->setFont(gfx::Font::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

// Gives an empty string for whatever isMissing rejects, so callers need only test for empty and no
// placeholder word reaches the screen.
std::string payDetailUsable(const Value& record, const char* key)
{
    const std::string text = support::replyText(record, key);
    return support::isMissing(text) ? std::string() : text;
}

} // namespace

std::shared_ptr<PayDetailTableViewCell> PayDetailTableViewCell::create()
{
    auto cell = std::shared_ptr<PayDetailTableViewCell>(new PayDetailTableViewCell());
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->addSubview(cell->tranTypeLabel());
    cell->contentView()->addSubview(cell->timeLabel());
    cell->contentView()->addSubview(cell->moneyLabel());
    cell->contentView()->addSubview(cell->balanceLabel());
    return cell;
}

PayDetailTableViewCell::PayDetailTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

// An empty "pay" is the sign to use "income"; when both are missing the amount is blank.
std::string PayDetailTableViewCell::amountText(const Value& record)
{
    const std::string pay = payDetailUsable(record, "pay");
    return pay.empty() ? payDetailUsable(record, "income") : pay;
}

// The caption stays even when the balance is missing, with nothing after it.
std::string PayDetailTableViewCell::balanceText(const Value& record)
{
    return "余额: " + payDetailUsable(record, "ledgerbalance");
}

// All four labels are written on each call, blanks included, so a reused cell keeps no text from
// its previous record.
void PayDetailTableViewCell::setRecord(const Value& record)
{
    tranTypeLabel()->setText(payDetailUsable(record, "trantype"));
    timeLabel()->setText(payDetailUsable(record, "trantime"));
    moneyLabel()->setText(amountText(record));
    balanceLabel()->setText(balanceText(record));
}

const std::shared_ptr<ui::Label>& PayDetailTableViewCell::tranTypeLabel()
{
    if (!tranTypeLabel_)
        // The boxes are a little taller than the type size so the glyphs are never cut.
        tranTypeLabel_ = payDetailLabel(
            { { 14, 11 }, { 150, 22 } }, 16, gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    return tranTypeLabel_;
}

const std::shared_ptr<ui::Label>& PayDetailTableViewCell::timeLabel()
{
    if (!timeLabel_)
        timeLabel_ = payDetailLabel(
            { { 14, 38 }, { 140, 18 } }, 13, gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    return timeLabel_;
}

const std::shared_ptr<ui::Label>& PayDetailTableViewCell::moneyLabel()
{
    if (!moneyLabel_) {
        // The width comes from the screen, not the cell. At 375 points the label runs from 14 to
        // 361, leaving the same 14-point margin on the right.
        const double w = ui::Screen::mainScreen().bounds().size.width;
        moneyLabel_ = payDetailLabel({ { 14, 11 }, { w - 28, 22 } }, 15, gfx::Color::colorWithWhite(0.4));
        moneyLabel_->setTextAlignment(gfx::TextAlignment::Right);
    }
    return moneyLabel_;
}

const std::shared_ptr<ui::Label>& PayDetailTableViewCell::balanceLabel()
{
    if (!balanceLabel_) {
        const double w = ui::Screen::mainScreen().bounds().size.width;
        // Shares its top of 38 with the time label, so both read as one line.
        balanceLabel_ = payDetailLabel({ { 14, 38 }, { w - 28, 18 } }, 13,
            gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
        balanceLabel_->setTextAlignment(gfx::TextAlignment::Right);
    }
    return balanceLabel_;
}
