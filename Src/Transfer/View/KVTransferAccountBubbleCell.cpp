/*
 * Makes the styled parts of a bubble row and attaches them to the content view. The make methods
 * only return a part; a derived row has to store it in the matching field, which is null until
 * then, and pass it to addParts to show it.
 */
#include "Src/Transfer/View/KVTransferAccountBubbleCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

KVTransferAccountBubbleCell::KVTransferAccountBubbleCell(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

std::shared_ptr<ui::Label> KVTransferAccountBubbleCell::makeLabel(
    const gfx::Rect& frame, const gfx::Font& font, double grey)
{
    auto l = ui::Label::create(frame);
    l->setBackgroundColor(gfx::Color::clearColor());
    l->setFont(font);
    l->setTextColor(gfx::Color::colorWithWhite(grey));
    l->setTextAlignment(gfx::TextAlignment::Left);
    return l;
}

std::shared_ptr<ui::Button> KVTransferAccountBubbleCell::makeBubble(const gfx::Rect& frame, const char* image)
{
    auto b = ui::Button::create(frame);
    b->setBackgroundImage(gfx::Image::imageNamed(image));
    // The same picture for the highlighted state keeps the bubble's background unchanged while
    // pressed.
    b->setBackgroundImage(gfx::Image::imageNamed(image), ui::ControlStateHighlighted);
    return b;
}

std::shared_ptr<ui::ImageView> KVTransferAccountBubbleCell::makeHeaderImage()
{
    return ui::ImageView::create(gfx::Image::imageNamed("transfer_history_header.png"));
}

// Parts are stacked in list order, later ones on top, so a bubble has to come before labels that
// lie over it.
void KVTransferAccountBubbleCell::addParts(std::initializer_list<std::shared_ptr<ui::View>> parts)
{
    for (const auto& part : parts)
        contentView()->addSubview(part);
}
