/*
 * Builds a table row from pieces that the getters create on first use at fixed places and return
 * unchanged afterwards. initWithStyle adds the background, arrow, icon and dot to the content
 * view, while the title joins it when first asked for. Some frames are derived from a neighbour's
 * frame at creation, so moving a piece later does not shift those already placed.
 * refreshWallpaperCell puts the same pieces into a second layout.
 */
#include "Src/More/View/MoreViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;

namespace {

Color moreCellTextColor()
{
    // 51 / 255.0 is 0.2, a dark grey; with a plain 255 the integer division would give 0, which is
    // black.
    return Color::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0);
}

} // namespace

MoreViewCell::MoreViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

std::shared_ptr<MoreViewCell> MoreViewCell::initWithStyle(
    platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    auto cell = std::shared_ptr<MoreViewCell>(new MoreViewCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    // The systems this build stands for are all iOS 7 or later: the row background is always there.
    cell->contentView()->addSubview(cell->cellBackgroundImageView());
    // Added after the background so that the pieces are drawn over it.
    cell->contentView()->addSubview(cell->cellRightView());
    cell->contentView()->addSubview(cell->cellLeftView());
    cell->contentView()->addSubview(cell->redImageView());
    return cell;
}

const std::shared_ptr<platform::ui::ImageView>& MoreViewCell::cellRightView()
{
    if (!cellRightView_) {
        cellRightView_ = platform::ui::ImageView::create({ { 295, 17 }, { 6.5, 10 } });
        cellRightView_->setImage(platform::gfx::Image::imageNamed("Images/seting_rightarrow.png"));
        cellRightView_->setBackgroundColor(Color::clearColor());
    }
    return cellRightView_;
}

const std::shared_ptr<platform::ui::Label>& MoreViewCell::itemLabel()
{
    if (!itemLabel_) {
        // Ten points after the icon: 10 + 22.5 + 10 = 42.5, so the title ends at 192.5.
        itemLabel_ = platform::ui::Label::create({ { cellLeftView()->frame().maxX() + 10, 2 }, { 150, 40 } });
        itemLabel_->setBackgroundColor(Color::clearColor());
        itemLabel_->setTextColor(moreCellTextColor());
        itemLabel_->setFont(platform::gfx::Font::systemFontOfSize(16));
        contentView()->addSubview(itemLabel_);
    }
    return itemLabel_;
}

const std::shared_ptr<platform::ui::ImageView>& MoreViewCell::cellLeftView()
{
    if (!cellLeftView_) {
        cellLeftView_ = platform::ui::ImageView::create({ { 10, 11 }, { 22.5, 22.5 } });
        cellLeftView_->setBackgroundColor(Color::clearColor());
    }
    return cellLeftView_;
}

const std::shared_ptr<platform::ui::ImageView>& MoreViewCell::cellBackgroundImageView()
{
    if (!cellBackgroundImageView_) {
        cellBackgroundImageView_ = platform::ui::ImageView::create({ { 0, 0 }, { 310, 44 } });
        cellBackgroundImageView_->setBackgroundColor(Color::clearColor());
        cellBackgroundImageView_->setImage(platform::gfx::Image::imageNamed("Images/setonecell.png"));
    }
    return cellBackgroundImageView_;
}

const std::shared_ptr<platform::ui::Label>& MoreViewCell::rightLabel()
{
    if (!rightLabel_) {
        // Asking for itemLabel() creates the title and adds it to the row if it is not there yet.
        // From the title's default right edge of 192.5, this label starts at 162.5, sharing 30
        // points with it, and ends at 292.5, just before the arrow at 295.
        rightLabel_ = platform::ui::Label::create({ { itemLabel()->frame().maxX() - 30, 2 }, { 130, 40 } });
        rightLabel_->setBackgroundColor(Color::clearColor());
        rightLabel_->setTextAlignment(platform::gfx::TextAlignment::Right);
        rightLabel_->setTextColor(moreCellTextColor());
        rightLabel_->setFont(platform::gfx::Font::systemFontOfSize(15));
    }
    return rightLabel_;
}

const std::shared_ptr<platform::ui::ImageView>& MoreViewCell::redImageView()
{
    if (!redImageView_) {
        // With the arrow at 295 the dot starts at 279 and ends at 285, ten points short of it.
        redImageView_
            = platform::ui::ImageView::create({ { cellRightView()->frame().minX() - 16, 19 }, { 6, 6 } });
        redImageView_->setBackgroundColor(Color::colorWithRed(1, 60 / 255.0, 48 / 255.0));
        // Half the 6-point side, which rounds the square into a circle.
        redImageView_->layer().setCornerRadius(3);
        redImageView_->setHidden(true);
    }
    return redImageView_;
}

void MoreViewCell::refreshWallpaperCell(const std::string& title)
{
    // The new frames replace those set at creation and nothing here restores them, so a cell given
    // this layout keeps it when reused.
    cellBackgroundImageView()->setFrame({ { 0, 0 }, { 300, 59 } });
    itemLabel()->setFrame({ { 10, 5 }, { 200, 40 } });
    cellRightView()->setFrame({ { 270, 15 }, { 20, 20 } });
    cellRightView()->setAlpha(1);
    itemLabel()->setText(title);
    contentView()->addSubview(cellRightView());
}
