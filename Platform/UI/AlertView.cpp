#include "Platform/UI/AlertView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double boxWidth = 270;
constexpr double buttonHeight = 44;
constexpr double fadeDuration = 0.2;

std::vector<std::shared_ptr<AlertView>>& shownAlerts()
{
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

} // namespace

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles)
{
    auto alert = std::shared_ptr<AlertView>(new AlertView());
    alert->title_ = std::move(title);
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    if (cancelButtonTitle) {
        alert->buttonTitles_.push_back(*cancelButtonTitle);
        alert->cancelIndex_ = 0;
    }
    for (auto& t : otherButtonTitles)
        alert->buttonTitles_.push_back(std::move(t));
    alert->build();
    return alert;
}

AlertView::AlertView() : View(Screen::mainScreen().bounds())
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

void AlertView::layoutSubviews()
{
    setFrame(Screen::mainScreen().bounds());
    double width = boxWidth;
    double y = 20;
    gfx::Size titleSize = titleLabel_->sizeThatFits({width - 32, 1000});
    titleLabel_->setFrame({{16, y}, {width - 32, titleSize.height}});
    y += titleSize.height + (title_.empty() ? 0 : 4);
    gfx::Size messageSize = messageLabel_->sizeThatFits({width - 32, 1000});
    messageLabel_->setFrame({{16, y}, {width - 32, messageSize.height}});
    y += messageSize.height + 20;
    // Two buttons sit side by side (cancel on the left); more are stacked.
    if (buttons_.size() == 2) {
        buttons_[0]->setFrame({{0, y + 0.5}, {width / 2 - 0.25, buttonHeight}});
        buttons_[1]->setFrame({{width / 2 + 0.25, y + 0.5}, {width / 2 - 0.25, buttonHeight}});
        y += buttonHeight + 0.5;
    } else {
        for (auto& b : buttons_) {
            b->setFrame({{0, y + 0.5}, {width, buttonHeight}});
            y += buttonHeight + 0.5;
        }
    }
    box_->setBackgroundColor(gfx::Color::colorWithWhite(0.8));
    gfx::Rect b = bounds();
    box_->setFrame({{(b.size.width - width) / 2, (b.size.height - y) / 2}, {width, y}});
    titleLabel_->setBackgroundColor(std::nullopt);
}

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
    }
    alerts.push_back(self);
    window_ = ApplicationWindow::create(Screen::mainScreen().bounds());
    window_->setWindowLevel(WindowLevelAlert);
    window_->setBackgroundColor(std::nullopt);
    window_->setOpaque(false);
    setFrame(window_->bounds());
    window_->addSubview(self);
    window_->makeKeyAndVisible();
    visible_ = true;
    dismissing_ = false;
    layoutIfNeeded();
    if (auto delegate = delegate_.lock())
        delegate->didPresentAlertView(*this);
}

void AlertView::buttonTouched(long index)
{
    if (!visible_ || dismissing_)
        return;
    auto keep = std::static_pointer_cast<AlertView>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long index, bool animated)
{
    if (!visible_ || dismissing_)
        return;
    dismissing_ = true;
    auto self = std::static_pointer_cast<AlertView>(sharedView());
    if (auto delegate = delegate_.lock())
        delegate->willDismissWithButtonIndex(*this, index);
    auto finish = [self, index] {
        if (!self->dismissing_)
            return;
        self->dismissing_ = false;
        self->visible_ = false;
        self->removeFromSuperview();
        if (self->window_)
            self->window_->setHidden(true);
        self->window_.reset();
        auto& alerts = shownAlerts();
        alerts.erase(std::remove(alerts.begin(), alerts.end(), self), alerts.end());
        // The alert underneath comes back.
        if (!alerts.empty() && alerts.back()->window_)
            alerts.back()->window_->makeKeyAndVisible();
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
    return shownAlerts();
}

void AlertView::removeAll()
{
    auto alerts = std::move(shownAlerts());
    shownAlerts().clear();
    for (auto& alert : alerts) {
        alert->visible_ = false;
        alert->dismissing_ = false;
        alert->removeFromSuperview();
        alert->window_.reset();
    }
}

} // namespace platform::ui
