/*
 * Builds, lays out, shows and dismisses an alert box. Alerts on screen sit in one static list that
 * owns them, the front one last: show hides the windows of those below and appends, and the end of
 * a dismissal erases the alert and uncovers the last one left. A touch, or the return key in the
 * last field, goes through buttonTouched to dismissWithClickedButtonIndex, whose second half runs
 * at once or from a timer. The flags visible_ and dismissing_ guard that path, so one showing is
 * dismissed only once. Buttons are addressed by their place in buttonTitles_, which buttons_
 * mirrors.
 */
#include "Platform/UI/AlertView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/AlertLevelWindow.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double boxWidth = 270;
constexpr double buttonHeight = 44;
constexpr double fadeDuration = 0.2;
constexpr double fieldHeight = 29;
constexpr double fieldInset = 6;
constexpr const char* loginPlaceholder = "Login";
constexpr const char* passwordPlaceholder = "Password";

// These strong references are what keeps a shown alert alive when its creator lets go of it.
std::vector<std::shared_ptr<AlertView>>& shownAlerts()
{
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

} // namespace

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
    std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    std::vector<std::string> otherButtonTitles)
{
    auto alert = std::shared_ptr<AlertView>(new AlertView());
    alert->title_ = std::move(title);
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    // With a cancel title and two others the indexes are 0 for cancel, then 1 and 2. Without one
    // cancelIndex_ stays -1 and the others start at 0.
    if (cancelButtonTitle) {
        alert->buttonTitles_.push_back(*cancelButtonTitle);
        alert->cancelIndex_ = 0;
    }
    for (auto& t : otherButtonTitles)
        alert->buttonTitles_.push_back(std::move(t));
    // Building waits until the shared pointer exists, because rebuildButtons takes a weak pointer
    // to the alert, which the constructor could not supply.
    alert->build();
    return alert;
}

AlertView::AlertView()
    : View(Screen::mainScreen().bounds())
{
    setBackgroundColor(gfx::Color(0, 0, 0, 0.4));
}

AlertView::~AlertView() = default;

void AlertView::build()
{
    box_ = View::create();
    box_->setBackgroundColor(gfx::Color::colorWithWhite(0.97));
    box_->layer().setCornerRadius(12);
    box_->setClipsToBounds(true);
    addSubview(box_);
    titleLabel_ = Label::create();
    titleLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    box_->addSubview(titleLabel_);
    messageLabel_ = Label::create();
    messageLabel_->setFont(gfx::Font::systemFontOfSize(13));
    messageLabel_->setTextAlignment(gfx::TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    box_->addSubview(messageLabel_);
    titleLabel_->setText(title_);
    messageLabel_->setText(message_);
    rebuildButtons();
}

void AlertView::setTitle(std::string title)
{
    title_ = std::move(title);
    titleLabel_->setText(title_);
    setNeedsLayout();
}

void AlertView::setMessage(std::string message)
{
    message_ = std::move(message);
    messageLabel_->setText(message_);
    setNeedsLayout();
}

void AlertView::setAlertViewStyle(AlertViewStyle style)
{
    // Setting the same style again keeps the fields and the text typed in them; a real change
    // replaces the fields with empty ones.
    if (style == style_)
        return;
    style_ = style;
    rebuildFields();
    // For an alert not yet shown, show gives the first field the focus and updates the button.
    if (!visible_)
        return;
    if (!fields_.empty())
        fields_.front()->becomeFirstResponder();
    updateFirstOtherButton();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const
{
    if (index < 0 || index >= static_cast<long>(fields_.size()))
        return nullptr;
    return fields_[static_cast<std::size_t>(index)];
}

void AlertView::rebuildFields()
{
    // A field that is being edited gives up first responder before it is dropped, so the focus
    // does not stay on a field the alert no longer has.
    for (auto& field : fields_) {
        if (field->isFirstResponder())
            field->resignFirstResponder();
    }
    fields_.clear();
    fieldLines_.clear();
    if (fieldBox_)
        fieldBox_->removeFromSuperview();
    fieldBox_.reset();
    if (style_ == AlertViewStyle::Default)
        return;
    auto makeField = [](bool secure, const char* placeholder) {
        auto field = TextField::create();
        field->setFont(gfx::Font::systemFontOfSize(13));
        field->setSecureTextEntry(secure);
        field->setPlaceholder(placeholder);
        return field;
    };
    switch (style_) {
    case AlertViewStyle::Default:
        break;
    case AlertViewStyle::SecureTextInput:
        fields_.push_back(makeField(true, ""));
        break;
    case AlertViewStyle::PlainTextInput:
        fields_.push_back(makeField(false, ""));
        break;
    case AlertViewStyle::LoginAndPasswordInput:
        fields_.push_back(makeField(false, loginPlaceholder));
        fields_.push_back(makeField(true, passwordPlaceholder));
        break;
    }
    // The fields share one white box with a hairline border and a hairline between them.
    fieldBox_ = View::create();
    fieldBox_->setBackgroundColor(gfx::Color::whiteColor());
    fieldBox_->layer().setBorderWidth(0.5);
    fieldBox_->layer().setBorderColor(gfx::Color::colorWithWhite(0.6));
    fieldBox_->layer().setCornerRadius(4);
    fieldBox_->setClipsToBounds(true);
    box_->addSubview(fieldBox_);
    // The alert owns the fields and the fields own these actions, so a strong pointer here would
    // form a cycle and the alert would never be freed.
    std::weak_ptr<AlertView> weak = std::static_pointer_cast<AlertView>(sharedView());
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto& field = fields_[i];
        // Only the last field gets Done: with login and password, field 0 has Next and field 1
        // Done, while a single field has Done.
        field->setReturnKeyType(i + 1 < fields_.size() ? ReturnKeyType::Next : ReturnKeyType::Done);
        field->addAction(
            [weak](Control& sender) {
                if (auto alert = weak.lock())
                    alert->fieldReturned(static_cast<const TextField&>(sender));
            },
            ControlEventEditingDidEndOnExit);
        field->addAction(
            [weak](Control&) {
                if (auto alert = weak.lock())
                    alert->updateFirstOtherButton();
            },
            ControlEventEditingChanged);
        if (i > 0) {
            auto line = View::create();
            line->setBackgroundColor(gfx::Color::colorWithWhite(0.6));
            fieldBox_->addSubview(line);
            fieldLines_.push_back(line);
        }
        fieldBox_->addSubview(field);
    }
    setNeedsLayout();
}

// Finds the field by address and moves to the next one; after the last it acts as a touch on the
// first other button. If there is no such button the index is -1, buttonAtIndex gives null and the
// alert stays.
void AlertView::fieldReturned(const TextField& field)
{
    if (!visible_ || dismissing_)
        return;
    auto at = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.get() == &field; });
    if (at == fields_.end())
        return;
    if (at + 1 != fields_.end()) {
        (*(at + 1))->becomeFirstResponder();
        return;
    }
    long other = firstOtherButtonIndex();
    auto button = buttonAtIndex(other);
    if (button && button->isEnabled())
        buttonTouched(other);
}

void AlertView::updateFirstOtherButton()
{
    if (fields_.empty())
        return;
    auto button = buttonAtIndex(firstOtherButtonIndex());
    if (!button)
        return;
    auto delegate = delegate_.lock();
    // Without a living delegate there is nobody to ask, so the button is enabled.
    button->setEnabled(!delegate || delegate->alertViewShouldEnableFirstOtherButton(*this));
}

long AlertView::addButtonWithTitle(std::string title)
{
    buttonTitles_.push_back(std::move(title));
    rebuildButtons();
    return numberOfButtons() - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return {};
    return buttonTitles_[static_cast<std::size_t>(index)];
}

// Takes the first index that is not the cancel one: cancel at 0 with two others gives 1, no cancel
// button gives 0, and a lone cancel button gives -1.
long AlertView::firstOtherButtonIndex() const
{
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelIndex_)
            return i;
    }
    return -1;
}

std::shared_ptr<Button> AlertView::buttonAtIndex(long index) const
{
    if (index < 0 || index >= static_cast<long>(buttons_.size()))
        return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

// Makes all buttons anew from the titles, so each action's captured index agrees with
// buttonTitles_. Button pointers obtained earlier no longer belong to the alert afterwards.
void AlertView::rebuildButtons()
{
    for (auto& b : buttons_)
        b->removeFromSuperview();
    buttons_.clear();
    std::weak_ptr<AlertView> weak = std::static_pointer_cast<AlertView>(sharedView());
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::create({}, ButtonType::System);
        button->setTitle(buttonTitles_[static_cast<std::size_t>(i)]);
        button->setBackgroundColor(gfx::Color::colorWithWhite(0.97));
        if (i == cancelIndex_)
            button->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(17));
        button->addAction(
            [weak, i](Control&) {
                if (auto alert = weak.lock())
                    alert->buttonTouched(i);
            },
            ControlEventTouchUpInside);
        box_->addSubview(button);
        buttons_.push_back(button);
    }
    setNeedsLayout();
}

// Runs down the box with y as the height used so far. The labels are measured first, because the
// fields, the buttons and at last the box's own height and position depend on them.
void AlertView::layoutSubviews()
{
    setFrame(Screen::mainScreen().bounds());
    double width = boxWidth;
    double y = 20;
    gfx::Size titleSize = titleLabel_->sizeThatFits({ width - 32, 1000 });
    titleLabel_->setFrame({ { 16, y }, { width - 32, titleSize.height } });
    y += titleSize.height + (title_.empty() ? 0 : 4);
    gfx::Size messageSize = messageLabel_->sizeThatFits({ width - 32, 1000 });
    messageLabel_->setFrame({ { 16, y }, { width - 32, messageSize.height } });
    y += messageSize.height + 20;
    if (fieldBox_) {
        double boxHeight = fieldHeight * static_cast<double>(fields_.size());
        // Narrows the 20 point gap left under the message to 14 when fields follow.
        y -= 6;
        fieldBox_->setFrame({ { 16, y }, { width - 32, boxHeight } });
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            double top = fieldHeight * static_cast<double>(i);
            fields_[i]->setFrame({ { fieldInset, top }, { width - 32 - 2 * fieldInset, fieldHeight } });
            // The hairline is centred on the edge between two fields: for field 1 it runs from
            // 28.75 to 29.25.
            if (i > 0)
                fieldLines_[i - 1]->setFrame({ { 0, top - 0.25 }, { width - 32, 0.5 } });
        }
        y += boxHeight + 16;
    }
    // Two buttons sit side by side (cancel on the left); more are stacked.
    if (buttons_.size() == 2) {
        // Each button is 134.75 wide and the second starts at 135.25, which leaves 0.5 between
        // them where the box's darker grey shows as a separator. The 0.5 above each button does
        // the same.
        buttons_[0]->setFrame({ { 0, y + 0.5 }, { width / 2 - 0.25, buttonHeight } });
        buttons_[1]->setFrame({ { width / 2 + 0.25, y + 0.5 }, { width / 2 - 0.25, buttonHeight } });
        y += buttonHeight + 0.5;
    } else {
        for (auto& b : buttons_) {
            b->setFrame({ { 0, y + 0.5 }, { width, buttonHeight } });
            y += buttonHeight + 0.5;
        }
    }
    box_->setBackgroundColor(gfx::Color::colorWithWhite(0.8));
    gfx::Rect b = bounds();
    // Centred in what the keyboard leaves of the screen.
    double free = b.size.height;
    // With a screen 568 high, a box of 200 and a keyboard starting at 352, free is 352 and the
    // box's top is at (352 - 200) / 2 = 76. Without the keyboard it is at 184.
    if (Keyboard::shared().isVisible())
        free = std::clamp(Keyboard::shared().frame().minY(), y, b.size.height);
    box_->setFrame({ { (b.size.width - width) / 2, std::max(0.0, (free - y) / 2) }, { width, y } });
    titleLabel_->setBackgroundColor(std::nullopt);
}

// The delegate hears willPresent before anything changes, and didPresent once the window is up,
// the focus is set and the box is laid out. Showing an alert that is already visible does nothing.
void AlertView::show()
{
    if (visible_)
        return;
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->willPresentAlertView(*this);
    auto& alerts = shownAlerts();
    for (auto& other : alerts) {
        if (other->window_)
            other->window_->setHidden(true);
        // A covered alert's field gives the keyboard up; it takes it back when uncovered.
        for (auto& field : other->fields_) {
            if (field->isFirstResponder())
                field->resignFirstResponder();
        }
    }
    // Appended only after the loop, which would otherwise treat this alert as one of the covered
    // ones.
    alerts.push_back(self);
    openAlertLevelWindow(self, window_);
    visible_ = true;
    dismissing_ = false;
    if (!fields_.empty()) {
        updateFirstOtherButton();
        fields_.front()->becomeFirstResponder();
    }
    // Giving a field the focus can bring the keyboard up, so the box is placed again now and the
    // delegate finds it in position.
    setNeedsLayout();
    layoutIfNeeded();
    if (auto delegate = delegate_.lock())
        delegate->didPresentAlertView(*this);
}

void AlertView::buttonTouched(long index)
{
    if (!visible_ || dismissing_)
        return;
    // Holds the alert through the delegate's call. If the delegate dismisses it there, the call
    // below finds dismissing_ set or visible_ cleared and returns.
    auto keep = std::static_pointer_cast<AlertView>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long index, bool animated)
{
    if (!visible_ || dismissing_)
        return;
    // Set before the delegate is told, so a dismissal or touch from within that call, or during
    // the timer's wait, is ignored. The alert still counts as visible until finish runs.
    dismissing_ = true;
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->willDismissWithButtonIndex(*this, index);
    // The keyboard leaves with the alert; the fields keep their text for the delegate.
    for (auto& field : fields_) {
        if (field->isFirstResponder())
            field->resignFirstResponder();
    }
    // The captured strong pointer keeps the alert alive until the timer fires. If removeAll has
    // cleared dismissing_ meanwhile, finish does nothing and the delegate hears no didDismiss.
    auto finish = [self, index] {
        if (!self->dismissing_)
            return;
        self->dismissing_ = false;
        self->visible_ = false;
        closeAlertLevelWindow(*self, self->window_);
        auto& alerts = shownAlerts();
        // Erasing comes before the look at back(), which then is the alert to uncover and not this
        // one.
        alerts.erase(std::remove(alerts.begin(), alerts.end(), self), alerts.end());
        // The alert underneath comes back.
        if (!alerts.empty() && alerts.back()->window_) {
            auto& back = alerts.back();
            back->window_->makeKeyAndVisible();
            // The focus goes to the uncovered alert's first field only if nothing else has taken
            // it.
            if (!back->fields_.empty() && !Responder::firstResponder())
                back->fields_.front()->becomeFirstResponder();
            back->setNeedsLayout();
        }
        // Told last, when the flags, window and list are settled, so the delegate may show this
        // alert or another one from here.
        if (auto delegate = self->delegate_.lock())
            delegate->didDismissWithButtonIndex(*self, index);
    };
    if (!animated) {
        finish();
        return;
    }
    RunLoop::main().addTimer(fadeDuration, false, finish);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts()
{
    // Callers get a copy, so dismissing alerts while going through it does not disturb their loop.
    return shownAlerts();
}

void AlertView::removeAll()
{
    // Moving the list out keeps the alerts alive during the loop while the shared list already
    // reads as empty. The clear is needed because a moved-from vector has no specified content.
    auto alerts = std::move(shownAlerts());
    shownAlerts().clear();
    for (auto& alert : alerts) {
        for (auto& field : alert->fields_) {
            if (field->isFirstResponder())
                field->resignFirstResponder();
        }
        alert->visible_ = false;
        // Also turns a finish still waiting on its timer into a no-op.
        alert->dismissing_ = false;
        alert->removeFromSuperview();
        alert->window_.reset();
    }
}

} // namespace platform::ui
