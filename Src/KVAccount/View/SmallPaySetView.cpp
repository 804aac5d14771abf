/*
 * Holds the controls of the small-payment page and reports taps without acting on them. A tap
 * calls pressed with a tag, which is the position of a limit or kSaveTag; the owner answers
 * through selectButton, setSaveEnabled and showOn. Only the footer's contents are attached to a
 * parent here: the switch, title and backgrounds are created and left for placing elsewhere.
 */
#include "Src/KVAccount/View/SmallPaySetView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Switch.h"

using namespace platform;

std::shared_ptr<SmallPaySetView> SmallPaySetView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<SmallPaySetView>(new SmallPaySetView(frame));
    // build() calls shared_from_this(), which works only once a shared_ptr owns the view, so it
    // cannot move into the constructor.
    view->build();
    return view;
}

SmallPaySetView::SmallPaySetView(const gfx::Rect& frame)
    : View(frame)
{
}

std::string SmallPaySetView::limitText(const std::string& yuan)
{
    return "使用手机付款≤" + yuan + "元/笔时，无需输入支付密码";
}

void SmallPaySetView::build()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double w = screen.width - 10;
    up_ = ui::ImageView::create({ { 0, 15 }, { w, 50 } });
    up_->setImage(gfx::Image::imageNamed("payServiceTop_background.png"));
    cellImage_ = ui::ImageView::create({ { 0, 15 }, { w, 44 } });
    cellImage_->setImage(gfx::Image::imageNamed("cellonebg.png"));
    title_ = ui::Label::create({ { 10, 28 }, { 100, 20 } });
    title_->setText("小额免密支付");
    title_->setFont(gfx::Font::systemFontOfSize(16));
    title_->setTextColor(gfx::Color::colorWithRed(17 / 255.0, 17 / 255.0, 17 / 255.0));
    switch_ = ui::Switch::create({ { screen.width - 70, 22 }, { 60, 30 } });
    switch_->setAccessibilityIdentifier("smallPay.switch");

    // The footer takes what the screen height leaves after the fixed parts: 667 gives 523.
    footer_ = ui::View::create({ { 0, 0 }, { w, screen.height - 20 - 44 - 65 - 15 } });
    auto background = ui::ImageView::create(footer_->bounds());
    background->setImage(gfx::Image::imageNamed("bg_down.png"));
    footer_->addSubview(background);
    auto line = ui::ImageView::create({ { 12, 40 }, { w - 24, 3 } });
    line->setImage(gfx::Image::imageNamed("smallPayline.png"));
    footer_->addSubview(line);
    current_ = ui::Label::create({ { 10, 110 }, { screen.width - 20, 20 } });
    current_->setFont(gfx::Font::systemFontOfSize(12));
    current_->setTextColor(gfx::Color::colorWithWhite(0.6));
    // Stands until selectButton is called with a valid limit.
    current_->setText(limitText("500"));
    footer_->addSubview(current_);
    save_ = ui::Button::create({ { 10, 170 }, { screen.width - 30, 41 } });
    save_->setTag(kSaveTag);
    save_->setTitle(std::string("保存"));
    save_->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
    save_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"), ui::ControlStateNormal);
    save_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    save_->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    save_->setEnabled(false);
    // The view owns the button and the button owns the action, so a strong pointer would form a
    // cycle. pressed is looked up at the time of the tap and may therefore be set after creation,
    // or not at all.
    std::weak_ptr<SmallPaySetView> weak = std::static_pointer_cast<SmallPaySetView>(shared_from_this());
    save_->addAction(
        [weak](ui::Control&) {
            if (auto view = weak.lock(); view && view->pressed)
                view->pressed(kSaveTag);
        },
        ui::ControlEventTouchUpInside);
    footer_->addSubview(save_);
}

void SmallPaySetView::setAcuontList(std::vector<std::string> amounts)
{
    amounts_ = std::move(amounts);
    // The footer holds the old controls too, so they have to be detached before the vectors are
    // cleared; otherwise they would stay on screen beneath the new ones.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    for (const auto& label : labels_)
        label->removeFromSuperview();
    buttons_.clear();
    labels_.clear();
    // Limits beyond kMaxButtons stay in amounts_ but get no button.
    const std::size_t count = std::min(amounts_.size(), kMaxButtons);
    const double width = footer_->bounds().size.width;
    // Four positions across the footer; fewer limits take the first ones.
    const double step = (width - 44) / 3;
    std::weak_ptr<SmallPaySetView> weak = std::static_pointer_cast<SmallPaySetView>(shared_from_this());
    for (std::size_t i = 0; i < count; ++i) {
        // On a screen 320 wide the footer is 310 and the step about 88.67, so the buttons start at
        // 3, 91.67, 180.33 and 269, and the last one ends at 309. New buttons start unselected, so
        // selectButton has to follow for a choice to show.
        auto button = ui::Button::create({ { 3 + static_cast<double>(i) * step, 20 }, { 40, 40 } });
        button->setTag(static_cast<long>(i));
        button->setImage(gfx::Image::imageNamed("smallPayUnselect.png"), ui::ControlStateNormal);
        button->setImage(gfx::Image::imageNamed("smallPayselect.png"), ui::ControlStateSelected);
        button->setAccessibilityIdentifier("smallPay.amount." + amounts_[i]);
        // The position doubles as the tag handed to pressed, so kSaveTag has to stay clear of
        // these values.
        const long tag = static_cast<long>(i);
        button->addAction(
            [weak, tag](ui::Control&) {
                if (auto view = weak.lock(); view && view->pressed)
                    view->pressed(tag);
            },
            ui::ControlEventTouchUpInside);
        footer_->addSubview(button);
        buttons_.push_back(button);
        auto label = ui::Label::create({ { 2.5 + static_cast<double>(i) * step, 60 }, { 40, 20 } });
        label->setFont(gfx::Font::systemFontOfSize(14));
        label->setTextColor(gfx::Color::colorWithWhite(0.6));
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setText(amounts_[i]);
        footer_->addSubview(label);
        labels_.push_back(label);
    }
}

void SmallPaySetView::selectButton(long index)
{
    // At most one button ends up selected. An index without a button, such as -1, clears them all.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setSelected(static_cast<long>(i) == index);
    // Out of range the sentence keeps the limit it last showed. The bound is the full list of
    // amounts, not the number of buttons.
    if (index >= 0 && static_cast<std::size_t>(index) < amounts_.size())
        current_->setText(limitText(amounts_[index]));
}

void SmallPaySetView::setSaveEnabled(bool enabled)
{
    save_->setEnabled(enabled);
}

void SmallPaySetView::showOn(bool on)
{
    // The two backgrounds take turns: up_ appears together with the footer, cellImage_ when the
    // switch row stands alone.
    footer_->setHidden(!on);
    up_->setHidden(!on);
    cellImage_->setHidden(on);
}
