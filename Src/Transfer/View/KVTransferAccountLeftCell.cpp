/*
 * Builds a chat-style table row with its bubble on the left. The factory constructs the row, runs
 * install and then build, and hands it back with its parts in place. build works by fixed
 * distances from one part to the next, so a part must have its frame before another is placed from
 * it.
 */
#include "Src/Transfer/View/KVTransferAccountLeftCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<KVTransferAccountLeftCell> KVTransferAccountLeftCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<KVTransferAccountLeftCell> cell(
        new KVTransferAccountLeftCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->build();
    return cell;
}

KVTransferAccountLeftCell::KVTransferAccountLeftCell(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
    : KVTransferAccountBubbleCell(style, std::move(reuseIdentifier))
{
}

void KVTransferAccountLeftCell::build()
{
    setBackgroundColor(gfx::Color::clearColor());
    // Each part is placed from the frames of the parts made before it.
    timeLabel_ = makeLabel({ 72, 0, 150, 21 }, gfx::Font::systemFontOfSize(12), 0.6);
    headerImageView_ = makeHeaderImage();
    // The time label ends at y 21, so the head image starts at y 44, and the bubble begins at x
    // 60, 10 points past the image's right edge.
    headerImageView_->setFrame({ 20, timeLabel_->frame().maxY() + 23, 30, 30 });
    detailButton_
        = makeBubble({ headerImageView_->frame().maxX() + 10, 24, 207.5, 70 }, "transfer_session_blue.png");
    const auto bubbleFrame = detailButton_->frame();
    amountLabel_ = makeLabel({ bubbleFrame.origin.x + 15, bubbleFrame.origin.y + 15, 190, 21 },
        gfx::Font::boldSystemFontOfSize(20), 0.4);
    // The amount spans y 39 to 60, so the status spans 62 to 83 and stays above the bubble's
    // bottom edge at 94.
    statusLabel_ = makeLabel({ amountLabel_->frame().origin.x, amountLabel_->frame().maxY() + 2, 190, 21 },
        gfx::Font::systemFontOfSize(12), 0.6);
    addParts({ timeLabel_, headerImageView_, detailButton_, amountLabel_, statusLabel_ });
}
