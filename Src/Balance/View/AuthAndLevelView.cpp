#include "Src/Balance/View/AuthAndLevelView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Src/Balance/Model/UserAuthAndLevelDTO.h"

using namespace platform;

std::shared_ptr<AuthAndLevelView> AuthAndLevelView::initWithFrame(const gfx::Rect& frame,
    std::weak_ptr<ui::View> owner, const std::shared_ptr<UserAuthAndLevelDTO>& content,
    const std::string& title, const std::string& cancelButtonTitle,
    const std::optional<std::string>& otherButtonTitles)
{
    std::shared_ptr<AuthAndLevelView> view(new AuthAndLevelView(frame));
    view->owner_ = std::move(owner);
    view->build(content, title, cancelButtonTitle, otherButtonTitles);
    return view;
}

AuthAndLevelView::AuthAndLevelView(const gfx::Rect& frame)
    : View(frame)
{
}

void AuthAndLevelView::build(const std::shared_ptr<UserAuthAndLevelDTO>& content, const std::string& title,
    const std::string& cancelTitle, const std::optional<std::string>& otherTitle)
{
    const double w = frame().size.width;
    const double h = frame().size.height;
    setBackgroundColor(gfx::Color::clearColor());
    auto layer = ui::View::create({ { 0, 0 }, { w, h } });
    layer->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.7));
    addSubview(layer);
    const double cardWidth = w - 60;
    const std::string message = content ? content->form43LimitMsg.value_or("") : std::string();
    const bool withLink = content && content->levelText() != "0";
    auto titleLabel = ui::Label::create({ { 15, 20 }, { cardWidth - 30, 22 } });
    titleLabel->setText(title);
    titleLabel->setFont(gfx::Font::boldSystemFontOfSize(17));
    titleLabel->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel->setTextColor(gfx::Color::fromHex(0x353D44));
    messageLabel_ = ui::Label::create({ { 15, 56 }, { cardWidth - 30, 0 } });
    messageLabel_->setText(message);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setFont(gfx::Font::systemFontOfSize(14));
    messageLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    const double textHeight = messageLabel_->sizeThatFits({ cardWidth - 30, 1000 }).height;
    messageLabel_->setFrame({ { 15, 56 }, { cardWidth - 30, textHeight } });
    double y = 56 + textHeight + 8;
    std::weak_ptr<AuthAndLevelView> weak = std::static_pointer_cast<AuthAndLevelView>(shared_from_this());
    if (withLink) {
        moreButton_ = ui::Button::create({ { 15, y }, { 80, 20 } });
        moreButton_->setTitle(std::string(kMoreLink));
        moreButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        moreButton_->setTitleColor(gfx::Color::fromHex(0x228FFF));
        moreButton_->addAction(
            [weak](ui::Control&) {
                auto self = weak.lock();
                auto target = self ? self->delegate_.lock() : nullptr;
                if (target)
                    (void)target->textViewShouldInteractWithURL(kMoreURL);
            },
            ui::ControlEventTouchUpInside);
        y += 24;
    }
    y += 12;
    const double cardHeight = y + 44;
    auto card = ui::View::create({ { 30, (h - cardHeight) / 2 }, { cardWidth, cardHeight } });
    card->setBackgroundColor(gfx::Color::whiteColor());
    card->layer().setCornerRadius(6);
    card->addSubview(titleLabel);
    card->addSubview(messageLabel_);
    if (moreButton_)
        card->addSubview(moreButton_);
    auto line = ui::View::create({ { 0, y - 0.5 }, { cardWidth, 0.5 } });
    line->setBackgroundColor(gfx::Color::fromHex(0xDDDDDD));
    card->addSubview(line);
    struct Choice {
        std::string title;
        long tag;
    };
    std::vector<Choice> choices { { cancelTitle, 0 } };
    if (otherTitle)
        choices.push_back({ *otherTitle, 1 });
    const double buttonWidth = cardWidth / static_cast<double>(choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto button
            = ui::Button::create({ { buttonWidth * static_cast<double>(i), y }, { buttonWidth, 44 } });
        button->setTitle(choices[i].title);
        button->setTag(choices[i].tag);
        button->setTitleColor(gfx::Color::fromHex(choices[i].tag == 1 ? 0x228FFF : 0x666666));
        button->addAction(
            [weak](ui::Control& control) {
                auto self = weak.lock();
                auto target = self ? self->delegate_.lock() : nullptr;
                if (target)
                    target->AuthAndLevelButtonClicked(static_cast<ui::Button&>(control));
            },
            ui::ControlEventTouchUpInside);
        card->addSubview(button);
    }
    addSubview(card);
}
