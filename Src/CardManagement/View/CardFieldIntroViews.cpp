/*
 * Builds two full-screen explanation overlays from a shared set of small helpers for the dimming,
 * the white card, title, text, line and button. Each create method constructs the view at screen
 * size and then fills it in initSubview, measuring its text to place it. A tap on the button goes
 * through confirmBtnClicked to the weak delegate, which has to remove the overlay. Most lengths
 * scale with the screen width, while font sizes, corner radii and the title's height stay fixed.
 */
#include "Src/CardManagement/View/CardFieldIntroViews.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

// The scale against a 375-point design width: 1.0 on a 375-point screen, about 1.1 on a 414-point
// one.
double introUnit()
{
    return ui::Screen::mainScreen().bounds().size.width / 375.0;
}

// User interaction stays on so that the overlay itself takes the touches beside the card.
void introDim(ui::View& view)
{
    view.setBackgroundColor(gfx::Color::colorWithWhite(0, 0.7));
    view.setUserInteractionEnabled(true);
}

// Centres the card vertically: a height of 228 in an overlay of 667 gives a top of 219.5. On a
// 375-point screen the left margin of 26 and the width of 323 leave 26 on the right.
std::shared_ptr<ui::View> introCard(double height, double overlayHeight)
{
    const double u = introUnit();
    auto card = ui::View::create({ { 26, (overlayHeight - height) / 2 }, { 323 * u, height } });
    card->setBackgroundColor(gfx::Color::whiteColor());
    card->layer().setCornerRadius(6);
    return card;
}

std::shared_ptr<ui::Label> introTitle(double width, const std::string& text)
{
    auto title = ui::Label::create({ { 0, 20 * introUnit() }, { width, 17 } });
    title->setText(text);
    title->setFont(gfx::Font::boldSystemFontOfSize(17));
    title->setTextColor(gfx::Color::fromHex(0x353D44));
    title->setTextAlignment(gfx::TextAlignment::Center);
    return title;
}

std::shared_ptr<ui::Label> introText(const gfx::Rect& frame, const std::string& text, double fontSize)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(fontSize));
    label->setTextColor(gfx::Color::fromHex(0x666666));
    // Zero means no line limit. The text then grows downwards, which is why callers pass a frame
    // of height 0 and set the measured height afterwards.
    label->setNumberOfLines(0);
    label->setLineBreakMode(gfx::LineBreakMode::CharWrap);
    return label;
}

std::shared_ptr<ui::Button> introConfirm(double width, double y, std::function<void()> action)
{
    auto button = ui::Button::create({ { 10, y }, { width - 20, 42 * introUnit() } }, ui::ButtonType::Custom);
    button->setTitle(std::string("知道了"));
    button->setTitleColor(gfx::Color::fromHex(0x3399FF));
    button->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(16));
    button->addAction(
        [action](ui::Control&) {
            // An empty std::function would throw when called, so a button without an action does
            // nothing.
            if (action)
                action();
        },
        ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::View> introLine(double width, double y)
{
    auto line = ui::ImageView::create({ { 0, y }, { width, 1 } });
    line->setImage(gfx::Image::imageNamed("category_cellSeparatorLine"));
    line->setBackgroundColor(gfx::Color::fromHex(0xCACACA));
    return line;
}

} // namespace

std::shared_ptr<CardSecCodeIntroView> CardSecCodeIntroView::create()
{
    auto view
        = std::shared_ptr<CardSecCodeIntroView>(new CardSecCodeIntroView(ui::Screen::mainScreen().bounds()));
    // Done after construction because initSubview uses shared_from_this, which needs the view to
    // be held by a shared_ptr.
    view->initSubview();
    return view;
}

CardSecCodeIntroView::CardSecCodeIntroView(const gfx::Rect& frame)
    : View(frame)
{
    introDim(*this);
}

void CardSecCodeIntroView::initSubview()
{
    const double u = introUnit();
    // The height matches the content: the line at 185u, the button from 186u and its 42u end
    // exactly at 228u. A change to one of these has to be carried into the others.
    contentView_ = introCard(228 * u, frame().size.height);
    const double width = contentView_->frame().size.width;
    contentView_->addSubview(introTitle(width, "卡安全码说明"));
    auto picture = ui::ImageView::create({ { 20 * u, 51 * u }, { 180 * u, 115 * u } });
    picture->setImage(gfx::Image::imageNamed("cm_safeCreditCard"));
    contentView_->addSubview(picture);
    auto right = introText(
        { { 215 * u, 87 * u }, { 85 * u, 0 } }, "卡安全码是签名栏上紧跟卡号末3位数字，用作安全认证", 12);
    // Keeps the origin and the width of 85u and takes only the height from the measurement; the
    // 10000 just leaves the height unbounded in practice.
    right->setFrame({ right->frame().origin, { 85 * u, right->sizeThatFits({ 85 * u, 10000 }).height } });
    contentView_->addSubview(right);
    contentView_->addSubview(introLine(width, 185 * u));
    // The view owns the button and the button owns this action, so the capture is weak to avoid a
    // cycle that would keep the overlay alive.
    std::weak_ptr<CardSecCodeIntroView> weak
        = std::static_pointer_cast<CardSecCodeIntroView>(shared_from_this());
    confirmBtn_ = introConfirm(width, 186 * u, [weak] {
        if (auto s = weak.lock())
            s->confirmBtnClicked();
    });
    contentView_->addSubview(confirmBtn_);
    addSubview(contentView_);
}

void CardSecCodeIntroView::confirmBtnClicked()
{
    // With the delegate gone the tap has no effect and the overlay stays where it is.
    if (auto target = delegate.lock())
        target->CardSecCodeIntroButtonClicked();
}

std::shared_ptr<PhoneNumberIntroView> PhoneNumberIntroView::create()
{
    auto view
        = std::shared_ptr<PhoneNumberIntroView>(new PhoneNumberIntroView(ui::Screen::mainScreen().bounds()));
    view->initSubview();
    return view;
}

PhoneNumberIntroView::PhoneNumberIntroView(const gfx::Rect& frame)
    : View(frame)
{
    introDim(*this);
}

void PhoneNumberIntroView::initSubview()
{
    const double u = introUnit();
    const std::string str1 = "1."
                             "银行预留的手机号码是办理银行卡时所填写的手机号码。没有预留、手机号忘记或者已停"
                             "用，请联系银行客服更新处理。";
    const std::string str2 = "2."
                             "农业银行、中国工商银行、中国银行储蓄卡签约时，预留手机号须到银行柜台办理预留手"
                             "机号业务方可进行签约绑卡。";
    // Both paragraphs are created with height 0 first, because the card's own height depends on
    // their measured heights. The width of 283u leaves 20u on each side of the 323u card.
    auto intro1 = introText({ { 20 * u, 40 * u + 17 }, { 283 * u, 0 } }, str1, 15);
    auto intro2 = introText({ { 20 * u, 0 }, { 283 * u, 0 } }, str2, 15);
    // Every position below the title follows from the two paragraphs' heights.
    str1Height_ = intro1->sizeThatFits({ 283 * u, 10000 }).height;
    str2Height_ = intro2->sizeThatFits({ 283 * u, 10000 }).height;
    const double s1 = str1Height_;
    const double s2 = str2Height_;
    // From top to bottom: 40u + 17 down to the first paragraph, s1, a gap of 14u, s2, then 63u for
    // a gap of 20u, the line's 1u and the button's 42u. With u = 1 and s1 = s2 = 60 the card is
    // 254 high, the line sits at 211 and the button runs from 212 to 254.
    contentView_ = introCard(40 * u + 17 + s1 + 14 * u + s2 + 63 * u, frame().size.height);
    const double width = contentView_->frame().size.width;
    contentView_->addSubview(introTitle(width, "手机号说明"));
    // Uses the same width as the measurement; another width would wrap the text differently and
    // make s1 and s2 wrong.
    intro1->setFrame({ { 20 * u, 40 * u + 17 }, { 283 * u, s1 } });
    intro2->setFrame({ { 20 * u, 40 * u + 17 + s1 + 14 * u }, { 283 * u, s2 } });
    contentView_->addSubview(intro1);
    contentView_->addSubview(intro2);
    contentView_->addSubview(introLine(width, 40 * u + 17 + s1 + 14 * u + s2 + 20 * u));
    std::weak_ptr<PhoneNumberIntroView> weak
        = std::static_pointer_cast<PhoneNumberIntroView>(shared_from_this());
    confirmBtn_ = introConfirm(width, 40 * u + 17 + s1 + 14 * u + s2 + 21 * u, [weak] {
        if (auto s = weak.lock())
            s->confirmBtnClicked();
    });
    contentView_->addSubview(confirmBtn_);
    addSubview(contentView_);
}

void PhoneNumberIntroView::confirmBtnClicked()
{
    if (auto target = delegate.lock())
        target->phoneNumberIntroButtonClicked();
}
