/*
 * Builds the views of an FAQ row once and then manages only its arrow. The page that owns the row
 * sets the other frames, the texts and the answer's visibility each time it hands the row out.
 * setUnfolded stores the state, swaps the arrow picture and asks for a layout, and layoutSubviews
 * then places the arrow from that state and the row's current height.
 */
#include "Src/More/Help/HelperCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

HelperCell::HelperCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<HelperCell> HelperCell::create()
{
    auto cell = std::shared_ptr<HelperCell>(new HelperCell());
    cell->install();
    cell->setBackgroundColor(gfx::Color::clearColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->cellBackgroundImageView_ = ui::ImageView::create(gfx::Rect {});
    cell->cellBackgroundImageView_->setBackgroundColor(gfx::Color::clearColor());
    cell->cellRightView_ = ui::ImageView::create(gfx::Rect {});
    cell->cellRightView_->setImage(gfx::Image::imageNamed("seting_rightarrow"));
    cell->questionTextLabel_ = ui::Label::create();
    cell->questionTextLabel_->setFont(gfx::Font::systemFontOfSize(14));
    cell->questionTextLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    cell->questionTextLabel_->setTextAlignment(gfx::TextAlignment::Left);
    // Zero means no line limit, so a long question wraps instead of being cut to one line.
    cell->questionTextLabel_->setNumberOfLines(0);
    cell->questionTextLabel_->setBackgroundColor(gfx::Color::clearColor());
    cell->answerImageView_ = ui::ImageView::create(gfx::Rect {});
    cell->answerImageView_->setImage(gfx::Image::imageNamed("helpGrayBg.png"));
    cell->answerImageView_->setBackgroundColor(gfx::Color::clearColor());
    cell->answerextLabel_ = ui::Label::create();
    cell->answerextLabel_->setFont(gfx::Font::systemFontOfSize(12));
    cell->answerextLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    cell->answerextLabel_->setTextAlignment(gfx::TextAlignment::Left);
    cell->answerextLabel_->setNumberOfLines(0);
    cell->answerextLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    cell->answerextLabel_->setBackgroundColor(gfx::Color::clearColor());
    // The order of adding is the stacking order: the card background goes in first so the rest
    // draws over it, and the grey picture goes in before the answer text.
    for (const std::shared_ptr<ui::View>& view :
        { std::static_pointer_cast<ui::View>(cell->cellBackgroundImageView_),
            std::static_pointer_cast<ui::View>(cell->cellRightView_),
            std::static_pointer_cast<ui::View>(cell->questionTextLabel_),
            std::static_pointer_cast<ui::View>(cell->answerImageView_),
            std::static_pointer_cast<ui::View>(cell->answerextLabel_) })
        cell->contentView()->addSubview(view);
    return cell;
}

void HelperCell::setUnfolded(bool unfolded)
{
    unfolded_ = unfolded;
    cellRightView_->setImage(gfx::Image::imageNamed(unfolded ? "seting_downarrow.png" : "seting_rightarrow"));
    // The two arrows differ in size and place, so without a new layout the new picture would sit
    // in the old arrow's frame.
    setNeedsLayout();
}

void HelperCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = ui::Screen::mainScreen().bounds().size.width;
    // An open row also holds the answer, so its arrow stays 19 points from the top, while a folded
    // row centres it. On a 320-point screen x is 290 open and 295 folded, and a folded row 50 high
    // puts the arrow at y 20.
    if (unfolded_)
        cellRightView_->setFrame({ { w * 29 / 32, 19 }, { 10, 5.5 } });
    else
        cellRightView_->setFrame({ { w * 59 / 64, (bounds().size.height - 10) / 2 }, { 6.5, 10 } });
}
