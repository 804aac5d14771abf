/*
 * Builds a modal sheet of buttons, shows it in an alert-level window and reports the choice to a
 * weakly held delegate. A button's position in the title list is its index everywhere: in layout,
 * touches and delegate calls. A touch leads to the clicked callback, then the will-dismiss
 * callback, then a finishing step, immediate or on a main run loop timer, that closes the window
 * and sends the did-dismiss callback. A shared list owns the sheets on screen, and two flags,
 * visible and dismissing, keep each transition from running twice.
 */
#include "Platform/UI/ActionSheet.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AlertLevelWindow.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double rowHeight = 57;
constexpr double margin = 8;
// Seconds an animated dismissal waits on the timer before it finishes.
constexpr double moveDuration = 0.2;

// Holds strong references, so a shown sheet lives on even if its creator drops it.
std::vector<std::shared_ptr<ActionSheet>>& shownSheets()
{
    static std::vector<std::shared_ptr<ActionSheet>> sheets;
    return sheets;
}

} // namespace

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title,
    std::weak_ptr<ActionSheetDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
{
    auto sheet = std::shared_ptr<ActionSheet>(new ActionSheet());
    sheet->title_ = std::move(title);
    sheet->delegate_ = std::move(delegate);
    if (destructiveButtonTitle) {
        sheet->destructiveIndex_ = 0;
        sheet->titles_.push_back(*destructiveButtonTitle);
    }
    // Indexes follow insertion order: one destructive title, two others and a cancel title get 0,
    // 1 and 2, and 3, with the first other index at 1.
    if (!otherButtonTitles.empty())
        sheet->firstOtherIndex_ = static_cast<long>(sheet->titles_.size());
    for (auto& t : otherButtonTitles)
        sheet->titles_.push_back(std::move(t));
    if (cancelButtonTitle) {
        sheet->cancelIndex_ = static_cast<long>(sheet->titles_.size());
        sheet->titles_.push_back(*cancelButtonTitle);
    }
    sheet->build();
    return sheet;
}

ActionSheet::ActionSheet()
    : View(Screen::mainScreen().bounds())
{
    setBackgroundColor(gfx::Color(0, 0, 0, 0.4));
}

std::string ActionSheet::buttonTitleAtIndex(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return {};
    return titles_[static_cast<std::size_t>(index)];
}

void ActionSheet::build()
{
    titleLabel_ = Label::create();
    titleLabel_->setText(title_);
    titleLabel_->setFont(gfx::Font::systemFontOfSize(13));
    titleLabel_->setTextColor(gfx::Color::grayColor());
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setBackgroundColor(gfx::Color::colorWithWhite(0.97));
    titleLabel_->setHidden(title_.empty());
    addSubview(titleLabel_);
    // The sheet keeps its buttons, so an action holding the sheet strongly would form a cycle and
    // neither would be freed.
    std::weak_ptr<ActionSheet> weak = std::static_pointer_cast<ActionSheet>(sharedView());
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::create({}, ButtonType::System);
        button->setTitle(titles_[static_cast<std::size_t>(i)]);
        button->setBackgroundColor(gfx::Color::colorWithWhite(0.97));
        if (i == destructiveIndex_)
            button->setTitleColor(gfx::Color::redColor());
        if (i == cancelIndex_)
            button->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(20));
        button->addAction(
            [weak, i](Control&) {
                if (auto sheet = weak.lock())
                    sheet->buttonTouched(i);
            },
            ControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);
    }
}

// Stacks rows upward from the bottom edge. With a height of 568, cancel starts at 560 - 57 = 503,
// and after the 8 point gap the next row starts at 495 - 57 = 438.
void ActionSheet::layoutSubviews()
{
    gfx::Rect b = bounds();
    double width = b.size.width - 2 * margin;
    double y = b.size.height - margin;
    if (cancelIndex_ >= 0) {
        y -= rowHeight;
        buttons_[static_cast<std::size_t>(cancelIndex_)]->setFrame({ { margin, y }, { width, rowHeight } });
        y -= margin;
    }
    // Going from last to first while moving up leaves the lowest index on top. Rows are half a
    // point shorter than their pitch, which leaves a thin line between them.
    for (long i = numberOfButtons() - 1; i >= 0; --i) {
        if (i == cancelIndex_)
            continue;
        y -= rowHeight;
        buttons_[static_cast<std::size_t>(i)]->setFrame({ { margin, y }, { width, rowHeight - 0.5 } });
    }
    if (!title_.empty()) {
        y -= 44;
        titleLabel_->setFrame({ { margin, y }, { width, 43.5 } });
    }
}

void ActionSheet::showInView(const std::shared_ptr<View>& view)
{
    (void)view;
    if (visible_)
        return;
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    shownSheets().push_back(self);
    openAlertLevelWindow(self, window_);
    visible_ = true;
    dismissing_ = false;
    layoutIfNeeded();
}

void ActionSheet::buttonTouched(long index)
{
    if (!visible_ || dismissing_)
        return;
    // Keeps the sheet alive if the delegate dismisses it without animation, which drops it from
    // the shared list. The dismissal below then returns early.
    auto keep = std::static_pointer_cast<ActionSheet>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(long index, bool animated)
{
    if (!visible_ || dismissing_)
        return;
    // Set before the delegate is told, so a dismissal requested from that callback does nothing.
    dismissing_ = true;
    auto self = std::static_pointer_cast<ActionSheet>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->willDismissWithButtonIndex(*this, index);
    auto finish = [self, index] {
        // False here means the sheet was already torn down by removeAll while the timer was
        // pending.
        if (!self->dismissing_)
            return;
        self->dismissing_ = false;
        self->visible_ = false;
        closeAlertLevelWindow(*self, self->window_);
        auto& sheets = shownSheets();
        sheets.erase(std::remove(sheets.begin(), sheets.end(), self), sheets.end());
        // Told last, with the flags reset and the window closed, so the delegate can show the
        // sheet again from here.
        if (auto delegate = self->delegate_.lock())
            delegate->didDismissWithButtonIndex(*self, index);
    };
    if (!animated) {
        finish();
        return;
    }
    RunLoop::main().addTimer(moveDuration, false, finish);
}

// Returns a copy in the order shown; a sheet being dismissed stays in it until its finish step.
std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets()
{
    return shownSheets();
}

// Tears down at once, without delegate calls. The local list keeps the sheets alive through the
// loop.
void ActionSheet::removeAll()
{
    auto sheets = std::move(shownSheets());
    shownSheets().clear();
    for (auto& sheet : sheets) {
        sheet->visible_ = false;
        sheet->dismissing_ = false;
        sheet->removeFromSuperview();
        sheet->window_.reset();
    }
}

} // namespace platform::ui
