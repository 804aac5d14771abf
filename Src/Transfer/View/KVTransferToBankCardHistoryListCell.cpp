/*
 * Builds a two-line table row with a left and a right label on each line. The factory constructs
 * the cell, then runs install and build, so the four labels exist before the caller sets their
 * texts. Positions come from the screen's width, read once in build.
 */
#include "Src/Transfer/View/KVTransferToBankCardHistoryListCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVTransferToBankCardHistoryListCell> KVTransferToBankCardHistoryListCell::create()
{
    auto cell
        = std::shared_ptr<KVTransferToBankCardHistoryListCell>(new KVTransferToBankCardHistoryListCell());
    cell->install();
    cell->build();
    return cell;
}

KVTransferToBankCardHistoryListCell::KVTransferToBankCardHistoryListCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVTransferToBankCardHistoryListCell::build()
{
    // Kind and amount on the first line, time and status on the second, as the bill rows read.
    const double W = ui::Screen::mainScreen().bounds().size.width;
    // Makes a label, adds it to the content view and returns it, so each call below both shows the
    // label and fills its field.
    auto label = [&](const gfx::Rect& frame, double size, gfx::Color color, gfx::TextAlignment alignment) {
        auto made = ui::Label::create(frame);
        made->setFont(gfx::Font::systemFontOfSize(size));
        made->setTextColor(color);
        made->setTextAlignment(alignment);
        contentView()->addSubview(made);
        return made;
    };
    // On a screen 320 wide the first line splits at x 160, and each label gets 145 points.
    nameAndConmentLabel_ = label({ 15, 14, W / 2 - 15, 21 }, 15,
        gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0), gfx::TextAlignment::Left);
    acountLabel_ = label({ W / 2, 14, W / 2 - 15, 21 }, 16,
        gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0), gfx::TextAlignment::Right);
    timeLabel_
        = label({ 15, 38, W / 2 + 20, 18 }, 12, gfx::Color::colorWithWhite(0.6), gfx::TextAlignment::Left);
    // The second line gives the time more room: 180 points against 125 for the status. The status
    // still ends at x 305, in line with the amount above it.
    statusLabel_ = label(
        { W / 2 + 20, 38, W / 2 - 35, 18 }, 12, gfx::Color::colorWithWhite(0.6), gfx::TextAlignment::Right);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}
