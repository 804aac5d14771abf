#include "Src/Transfer/View/KVTransferAccountLeftCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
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
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

void KVTransferAccountLeftCell::build()
{
    setBackgroundColor(gfx::Color::clearColor());
    auto label = [](const gfx::Rect& frame, gfx::Font font, double grey) {
        auto l = ui::Label::create(frame);
        l->setBackgroundColor(gfx::Color::clearColor());
        l->setFont(font);
        l->setTextColor(gfx::Color::colorWithWhite(grey));
        l->setTextAlignment(gfx::TextAlignment::Left);
        return l;
    };
    auto bubble = [](const gfx::Rect& frame, const char* image) {
        auto b = ui::Button::create(frame);
        b->setBackgroundImage(gfx::Image::imageNamed(image));
        b->setBackgroundImage(gfx::Image::imageNamed(image), ui::ControlStateHighlighted);
        return b;
    };
    // Each part is placed from the frames of the parts made before it.
    timeLabel_ = label({ 72, 0, 150, 21 }, gfx::Font::systemFontOfSize(12), 0.6);
    headerImageView_ = ui::ImageView::create(gfx::Image::imageNamed("transfer_history_header.png"));
    headerImageView_->setFrame({ 20, timeLabel_->frame().maxY() + 23, 30, 30 });
    detailButton_
        = bubble({ headerImageView_->frame().maxX() + 10, 24, 207.5, 70 }, "transfer_session_blue.png");
    const auto bubbleFrame = detailButton_->frame();
    amountLabel_ = label({ bubbleFrame.origin.x + 15, bubbleFrame.origin.y + 15, 190, 21 },
        gfx::Font::boldSystemFontOfSize(20), 0.4);
    statusLabel_ = label({ amountLabel_->frame().origin.x, amountLabel_->frame().maxY() + 2, 190, 21 },
        gfx::Font::systemFontOfSize(12), 0.6);
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>> {
             timeLabel_, headerImageView_, detailButton_, amountLabel_, statusLabel_ })
        contentView()->addSubview(part);
}
