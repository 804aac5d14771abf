/*
 * Draws one order as two lines of text on each side above a grey rule. create makes the views once
 * with their fixed fonts and colours, setOrder fills in the texts and the status colour, and
 * layoutSubviews places everything from the current width. Amounts arrive as fen text and are
 * formatted here.
 */
#include "Src/CampusCard/Controller/CampusCardOrderListCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"

using namespace platform;

std::shared_ptr<CampusCardOrderListCell> CampusCardOrderListCell::create()
{
    auto cell = std::shared_ptr<CampusCardOrderListCell>(new CampusCardOrderListCell());
    cell->install();
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The last argument is a grey level from 0 for black to 1 for white, so the bold name and
    // amount at 0.4 are darker than the time and status at 0.6.
    auto label = [](double size, bool bold, double white) {
        auto made = ui::Label::create();
        made->setFont(bold ? gfx::Font::boldSystemFontOfSize(size) : gfx::Font::systemFontOfSize(size));
        made->setTextColor(gfx::Color::colorWithWhite(white));
        return made;
    };
    cell->nameLabel_ = label(15, true, 0.4);
    cell->timeLabel_ = label(14, false, 0.6);
    cell->amountLabel_ = label(15, true, 0.4);
    cell->amountLabel_->setTextAlignment(gfx::TextAlignment::Right);
    cell->statusLabel_ = label(14, false, 0.6);
    cell->statusLabel_->setTextAlignment(gfx::TextAlignment::Right);
    cell->line_ = ui::ImageView::create(gfx::Image::imageNamed("KVGrayline"));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>> {
             cell->nameLabel_, cell->timeLabel_, cell->amountLabel_, cell->statusLabel_, cell->line_ })
        cell->contentView()->addSubview(view);
    return cell;
}

CampusCardOrderListCell::CampusCardOrderListCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

std::string CampusCardOrderListCell::amountText(const std::string& fen)
{
    // The minus is a literal part of the format, marking an expense; it does not come from the
    // order's data.
    return campusCardYuan(fen, "-%.2f");
}

gfx::Color CampusCardOrderListCell::statusColor(const std::string& status)
{
    if (status == "03")
        return gfx::Color::colorWithRed(0, 202 / 255.0, 116 / 255.0);
    if (status == "00")
        return gfx::Color::colorWithRed(1, 90 / 255.0, 0);
    return gfx::Color::colorWithRed(153 / 255.0, 153 / 255.0, 153 / 255.0);
}

void CampusCardOrderListCell::setOrder(const CampusCardOrderDetailDTO& order)
{
    // Each call overwrites all four texts and the status colour, so a reused cell keeps nothing of
    // the order it showed before.
    nameLabel_->setText(order.orderName);
    timeLabel_->setText(order.creatTime);
    amountLabel_->setText(amountText(order.rechargeAmount));
    statusLabel_->setText(order.userStatusCn);
    statusLabel_->setTextColor(statusColor(order.oderStatus));
}

void CampusCardOrderListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double screen = ui::Screen::mainScreen().bounds().size.width;
    // The cell sits in a table 5 points in from the screen's left edge.
    const double right = std::min(bounds().size.width, screen - 5) - 25;
    nameLabel_->setFrame({ { 15, 15 }, { 200, 18 } });
    timeLabel_->setFrame({ { 15, 36 }, { 180, 16 } });
    amountLabel_->setFrame({ { right - 100, 15 }, { 100, 18 } });
    statusLabel_->setFrame({ { right - 100, 36 }, { 100, 16 } });
    // The rule follows the screen width and not the cell's: at 320 it is 289 long, from 10 to 299.
    // It ends at y 65, so a shorter row would not have room for it.
    line_->setFrame({ { 10, 64 }, { screen * 0.903125, 1 } });
}
