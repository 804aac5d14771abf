/*
 * Shows one past repayment order in a table row. create() lays out four labels once, and
 * updateCellWith() then rewrites the time, amount and status for each order the row is given. The
 * title is the same for every order, so it is set only during the build.
 */
#include "Src/CreditCardRepayment/View/KVCCRHistoryOrderCell.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderInfoDTO.h"

using platform::gfx::Color;

std::shared_ptr<KVCCRHistoryOrderCell> KVCCRHistoryOrderCell::create()
{
    auto cell = std::shared_ptr<KVCCRHistoryOrderCell>(new KVCCRHistoryOrderCell());
    cell->install();
    cell->build();
    return cell;
}

KVCCRHistoryOrderCell::KVCCRHistoryOrderCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

// Both columns keep 15 points from the screen edges: the right-hand labels start at width - 175
// and are 160 wide, so they end at width - 15.
void KVCCRHistoryOrderCell::build()
{
    using namespace platform;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // Creates a label, adds it to the content view and returns it, so the calls below differ only
    // in frame, size and weight.
    auto label = [&](gfx::Rect frame, double size, bool bold) {
        auto l = ui::Label::create(frame);
        l->setFont(bold ? gfx::Font::boldSystemFontOfSize(size) : gfx::Font::systemFontOfSize(size));
        contentView()->addSubview(l);
        return l;
    };
    titleLabel_ = label({ 15, 10, 150, 22 }, 15, false);
    titleLabel_->setText("信用卡还款");
    timeLabel_ = label({ 15, 34, 180, 18 }, 12, false);
    timeLabel_->setTextColor(Color::fromHex(0x999999));
    amountLabel_ = label({ width - 175, 10, 160, 22 }, 15, true);
    amountLabel_->setTextAlignment(gfx::TextAlignment::Right);
    statusLabel_ = label({ width - 175, 34, 160, 18 }, 12, false);
    statusLabel_->setTextAlignment(gfx::TextAlignment::Right);
    statusLabel_->setTextColor(Color::fromHex(0xFF5A00));
}

// Writes all three variable labels on every call, with an empty text for a missing value, so a
// reused row keeps nothing from its previous order.
void KVCCRHistoryOrderCell::updateCellWith(const KVCCRHistoryOrderInfoDTO& order)
{
    timeLabel_->setText(order.createdTime.value_or(""));
    // The texts "null" and "(null)" count as no amount, just like a missing one. Otherwise the row
    // would show them behind a minus sign.
    const std::string amount = order.repayAmount.value_or("");
    // A reused row without an amount shows none.
    amountLabel_->setText(amount.empty() || amount == "null" || amount == "(null)"
            ? std::string()
            : "-" + ValueStringUnit::amountAddDouhao(amount));
    // Only status "00" shows its text. A missing status becomes an empty string, fails the
    // comparison and leaves the label blank.
    statusLabel_->setText(
        order.orderStatus.value_or("") == "00" ? order.orderUserStatusCN.value_or("") : std::string());
}
