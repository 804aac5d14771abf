/*
 * Builds a row that is a single button as wide as the screen and turns its taps into a callback
 * with a row number. The number and the callback are both read at the moment of the tap, so they
 * can be replaced at any time without wiring the button again.
 */
#include "KVRedPaper/View/KVRedPaperIntroduceTableViewCell.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"

KVRedPaperIntroduceTableViewCell::KVRedPaperIntroduceTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<KVRedPaperIntroduceTableViewCell> KVRedPaperIntroduceTableViewCell::create()
{
    // build() calls shared_from_this(), which throws unless a shared_ptr already owns the cell, so
    // this work can't move into the constructor.
    std::shared_ptr<KVRedPaperIntroduceTableViewCell> cell(new KVRedPaperIntroduceTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

void KVRedPaperIntroduceTableViewCell::build()
{
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    btnback_ = platform::ui::Button::create({ 0, 25, W, 90 });
    btnback_->setExclusiveTouch(true);
    btnback_->setMultipleTouchEnabled(false);
    // The cell owns the button and the button owns the closure; a strong capture would close a
    // cycle and leak the cell.
    std::weak_ptr<KVRedPaperIntroduceTableViewCell> weak
        = std::static_pointer_cast<KVRedPaperIntroduceTableViewCell>(shared_from_this());
    btnback_->addAction(
        [weak](platform::ui::Control&) {
            if (auto cell = weak.lock(); cell && cell->onTap_)
                cell->onTap_(cell->row_);
        },
        platform::ui::ControlEventTouchUpInside);
    addSubview(btnback_);
}
