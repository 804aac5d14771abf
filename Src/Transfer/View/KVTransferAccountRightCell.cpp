/*
 * Builds a chat-style table row with its bubble on the right. The factory constructs the row, then
 * runs install and build before returning it. build starts at the right edge of the screen and
 * works leftwards: the head image fixes the bubble, and the bubble fixes the three labels.
 */
#include "Src/Transfer/View/KVTransferAccountRightCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVTransferAccountRightCell> KVTransferAccountRightCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<KVTransferAccountRightCell> cell(
        new KVTransferAccountRightCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->build();
    return cell;
}

KVTransferAccountRightCell::KVTransferAccountRightCell(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
    : KVTransferAccountBubbleCell(style, std::move(reuseIdentifier))
{
}

void KVTransferAccountRightCell::build()
{
    setBackgroundColor(gfx::Color::clearColor());
    // The width is read once, here, and the x positions below all derive from it.
    const double S = ui::Screen::mainScreen().bounds().size.width;
    // Each part is placed from the frames of the parts made before it.
    headerImageView_ = makeHeaderImage();
    headerImageView_->setFrame({ S - 60, 44, 30, 30 });
    // The offset 217.5 is the bubble's width of 207.5 plus a 10 point gap. On a screen 320 wide
    // the image is at x 260, the bubble spans 42.5 to 250 and the labels start at 52.5.
    detailButton_ = makeBubble(
        { headerImageView_->frame().origin.x - 217.5, 24, 207.5, 70 }, "transfer_session_white.png");
    const auto bubbleFrame = detailButton_->frame();
    timeLabel_ = makeLabel({ bubbleFrame.origin.x + 10, 0, 150, 21 }, gfx::Font::systemFontOfSize(12), 0.6);
    amountLabel_ = makeLabel({ bubbleFrame.origin.x + 10, bubbleFrame.origin.y + 15, 190, 21 },
        gfx::Font::boldSystemFontOfSize(20), 0.4);
    statusLabel_ = makeLabel({ amountLabel_->frame().origin.x, amountLabel_->frame().maxY() + 2, 190, 21 },
        gfx::Font::systemFontOfSize(12), 0.6);
    addParts({ headerImageView_, detailButton_, timeLabel_, amountLabel_, statusLabel_ });
}
