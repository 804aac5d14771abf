/*
 * Stacks up to three full-size layers in a cell: an optional background, an optional selected
 * background, and the content view in front. Selection and highlight are two independent flags
 * that both feed one visibility update for the selected background. The content view is made in a
 * second step after construction, and layout relies on that step having run.
 */
#include "Platform/UI/CollectionViewCell.h"

#include "Platform/UI/SubviewSlot.h"

namespace platform::ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(const gfx::Rect& frame)
{
    auto cell = std::shared_ptr<CollectionViewCell>(new CollectionViewCell(frame));
    // Runs once the shared_ptr owns the cell, which a constructor could not ensure.
    cell->install();
    return cell;
}

CollectionViewCell::CollectionViewCell(const gfx::Rect& frame)
    : CollectionReusableView(frame)
{
}

void CollectionViewCell::install()
{
    contentView_ = View::create({ {}, bounds().size });
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    replaceSlotSubview(*this, backgroundView_, std::move(view), SlotPlacement::Back);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    if (selectedBackgroundView_) {
        // Either position leaves it behind the content view.
        if (backgroundView_)
            insertSubviewAbove(selectedBackgroundView_, backgroundView_);
        else
            insertSubview(selectedBackgroundView_, 0);
    }
    // The new view may arrive while the cell is already selected, so its visibility is set at
    // once.
    updateBackgrounds();
    setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected)
{
    selected_ = selected;
    updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    updateBackgrounds();
}

void CollectionViewCell::prepareForReuse()
{
    // Written directly rather than through the virtual setters, so a subclass's overrides do not
    // run here.
    selected_ = false;
    highlighted_ = false;
    updateBackgrounds();
}

void CollectionViewCell::updateBackgrounds()
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::layoutSubviews()
{
    gfx::Rect b { {}, bounds().size };
    contentView_->setFrame(b);
    if (backgroundView_)
        backgroundView_->setFrame(b);
    if (selectedBackgroundView_)
        selectedBackgroundView_->setFrame(b);
}

} // namespace platform::ui
