/*
 * Builds a tile whose content sits in bgView_, while the four separator lines sit directly on the
 * content view and stay put when the content slides. The slide has two steps:
 * configureCellContentSizeWidth() moves the content to its start and makes it transparent, then
 * pushCellWithAnimation() brings it to the origin at full opacity. The row and section fields must
 * be set before the first step, because the start is computed from them.
 */
#include "Src/HomePage/View/KVHomeServiceCollectionViewCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/IndexPath.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

std::shared_ptr<KVHomeServiceCollectionViewCell> KVHomeServiceCollectionViewCell::create()
{
    auto cell = std::shared_ptr<KVHomeServiceCollectionViewCell>(new KVHomeServiceCollectionViewCell());
    cell->install();
    cell->awakeFromNib();
    return cell;
}

KVHomeServiceCollectionViewCell::KVHomeServiceCollectionViewCell()
    : CollectionViewCell({})
{
}

void KVHomeServiceCollectionViewCell::awakeFromNib()
{
    using namespace platform;
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    const bool large = mode.width == 1242 && mode.height == 2208;
    iconSize_ = large ? 33 : 30;
    iconTop_ = large ? 27 : 23;
    bgView_ = ui::View::create();
    contentView()->addSubview(bgView_);
    iconImageView_ = EGOImageView::create();
    bgImageView_ = ui::ImageView::create();
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(13));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    detailLabel_ = ui::Label::create();
    detailLabel_->setFont(gfx::Font::systemFontOfSize(10));
    detailLabel_->setTextAlignment(gfx::TextAlignment::Center);
    // The casts give the list a single element type. The order matters too: bgImageView_ has the
    // same frame as the icon and is stacked over it.
    for (auto view :
        { std::static_pointer_cast<ui::View>(iconImageView_),
            std::static_pointer_cast<ui::View>(bgImageView_), std::static_pointer_cast<ui::View>(titleLabel_),
            std::static_pointer_cast<ui::View>(detailLabel_) })
        bgView_->addSubview(view);
    for (auto& line : lines_) {
        line = ui::ImageView::create();
        line->setBackgroundColor(gfx::Color::fromHex(0xE5E5E5));
        contentView()->addSubview(line);
    }
}

void KVHomeServiceCollectionViewCell::layoutSubviews()
{
    CollectionViewCell::layoutSubviews();
    const auto size = bounds().size;
    // Keeps the origin, because a layout pass may come while the content waits at its start
    // position; resetting it to 0 would undo the slide.
    bgView_->setFrame({ bgView_->frame().origin, size });
    const platform::gfx::Rect icon { { (size.width - iconSize_) / 2, iconTop_ }, { iconSize_, iconSize_ } };
    iconImageView_->setFrame(icon);
    bgImageView_->setFrame(icon);
    titleLabel_->setFrame({ { 0, icon.origin.y + iconSize_ + 7 }, { size.width, 16 } });
    detailLabel_->setFrame({ { 0, icon.origin.y + iconSize_ + 7 + 16 + 3 }, { size.width, 12 } });
    lines_[0]->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    lines_[1]->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
    lines_[2]->setFrame({ { 0, 0 }, { 0.5, size.height } });
    lines_[3]->setFrame({ { size.width - 0.5, 0 }, { 0.5, size.height } });
}

void KVHomeServiceCollectionViewCell::drawLineTop(bool top, bool bottom, bool left, bool right)
{
    // Same order as lines_, since one index serves both arrays.
    const bool shown[] = { top, bottom, left, right };
    for (int side = 0; side < 4; ++side) {
        // With no image a line shows just its grey background.
        lines_[side]->setImage(nullptr);
        lines_[side]->setHidden(!shown[side]);
    }
}

void KVHomeServiceCollectionViewCell::drawLineWithIndexPath(const platform::ui::IndexPath& indexPath)
{
    // A tile leaves its top and left lines to the neighbours' bottom and right ones, so shared
    // edges are not drawn twice; only the outer edges need their own.
    drawLineTop(indexPath.section == 0, true, indexPath.item() == 0, true);
}

void KVHomeServiceCollectionViewCell::configureCellContentSizeWidth(float width, float height)
{
    // Kept for the duration, which is worked out later from the tile width.
    pointX_ = width;
    // Later tiles start further right: width 80, section 1 and row 2 give 20 + 240 = 260.
    totalPointX_ = static_cast<float>(section) * width * 0.25f + static_cast<float>(row + 1) * width;
    // Only the origin changes here; the size belongs to layoutSubviews().
    auto frame = bgView_->frame();
    frame.origin = { totalPointX_, height };
    bgView_->setFrame(frame);
    bgView_->setAlpha(0);
}

void KVHomeServiceCollectionViewCell::pushCellWithAnimation(bool animated, float duration)
{
    // The block holds the content view itself and not the cell, so the view outlives the animation
    // even if the cell does not.
    auto content = bgView_;
    // Without animation the same block runs with duration 0, so both cases end in the same state.
    platform::ui::View::animateWithDuration(animated ? duration : 0.0, [content] {
        auto frame = content->frame();
        frame.origin = { 0, 0 };
        content->setFrame(frame);
        content->setAlpha(1);
    });
}

void KVHomeServiceCollectionViewCell::pushCellWithAnimation(bool animated, float duration, const std::string&)
{
    pushCellWithAnimation(animated, duration);
}

void KVHomeServiceCollectionViewCell::pushCellWithAnimation(bool animated, const std::string& direction)
{
    // The speed is one tile width per 0.2 s: a start at 260 with width 80 takes 260 / 400 = 0.65
    // s. Before configureCellContentSizeWidth() has run the width is 0, and the check avoids
    // dividing by it.
    const float duration = pointX_ > 0 ? totalPointX_ / (pointX_ / 0.2f) : 0.0f;
    pushCellWithAnimation(animated, duration, direction);
}
