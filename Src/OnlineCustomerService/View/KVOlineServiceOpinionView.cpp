/*
 * Shows a dimmed sheet with a centred card that asks for a rating, confirms the end of the chat,
 * or does both, depending on its type. build stacks the card's rows from the bottom edge upwards,
 * and the card heights are chosen to fit that stack. The leave and rating buttons send their
 * answer through report to a weakly held delegate; the button for continuing only closes the
 * sheet. A type without a card leaves just the dimmed backdrop.
 */
#include "Src/OnlineCustomerService/View/KVOlineServiceOpinionView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

using platform::gfx::Rect;
using platform::ui::Button;

namespace {

constexpr double kCardMargin = 27;
constexpr double kRowHeight = 44;

std::shared_ptr<platform::ui::View> opinionHairline(double y, double width)
{
    auto line = platform::ui::View::create(Rect(0, y, width, 0.5));
    line->setBackgroundColor(KVChatBubbleParts::rgb(220, 220, 220));
    return line;
}

// All the card's buttons come from here, so they share the grey title that appears when
// setButtonEnable turns the rating buttons off.
std::shared_ptr<Button> opinionButton(
    const Rect& frame, const std::string& title, bool bold, platform::gfx::Color colour)
{
    auto button = Button::create(frame);
    button->setBackgroundColor(platform::gfx::Color::clearColor());
    button->setTitle(title);
    button->setTitleColor(colour);
    button->setTitleColor(KVChatBubbleParts::rgb(190, 190, 190), platform::ui::ControlStateDisabled);
    button->titleLabel()->setFont(
        bold ? platform::gfx::Font::boldSystemFontOfSize(15) : platform::gfx::Font::systemFontOfSize(15));
    return button;
}

} // namespace

// Heights must leave room for the two text lines, which end at 71, above the 44-point rows. Type 0
// has two rows, 180 - 88 = 92; type 1 has one, 153 - 44 = 109; type 2 has three, 224 - 132 = 92. A
// new row in build needs a larger height here.
double KVOlineServiceOpinionView::cardHeight(std::int32_t type)
{
    switch (type) {
    case 0:
        return 180;
    case 1:
        return 153;
    case 2:
        return 224;
    default:
        return 0;
    }
}

std::shared_ptr<KVOlineServiceOpinionView> KVOlineServiceOpinionView::initWithType(std::int32_t type)
{
    std::shared_ptr<KVOlineServiceOpinionView> view(
        new KVOlineServiceOpinionView(platform::ui::Screen::mainScreen().bounds()));
    view->opinionViewType_ = type;
    // Runs after the type is set, since it picks the rows, and after the shared_ptr exists, since
    // it calls shared_from_this.
    view->build();
    return view;
}

void KVOlineServiceOpinionView::build()
{
    setBackgroundColor(platform::gfx::Color(0, 0, 0, 0.5));
    setAccessibilityIdentifier("chat.opinion");
    const double height = cardHeight(opinionViewType_);
    if (height <= 0)
        return;
    const Rect screen = bounds();
    // The card keeps 27 points free on both sides: on a screen 375 wide it is 321 wide.
    const double width = screen.size.width - 2 * kCardMargin;
    contentView_
        = platform::ui::View::create(Rect(kCardMargin, (screen.size.height - height) / 2, width, height));
    contentView_->setBackgroundColor(platform::gfx::Color::whiteColor());
    contentView_->layer().setCornerRadius(4);
    contentView_->layer().setMasksToBounds(true);
    addSubview(contentView_);

    const auto text = KVChatBubbleParts::rgb(53, 61, 68);
    auto title = platform::ui::Label::create(Rect(0, 17, width, 21));
    title->setText("感谢您的咨询");
    title->setFont(platform::gfx::Font::boldSystemFontOfSize(17));
    title->setTextColor(text);
    title->setTextAlignment(platform::gfx::TextAlignment::Center);
    contentView_->addSubview(title);
    auto detail = platform::ui::Label::create(Rect(0, 50, width, 21));
    detail->setText(opinionViewType_ == 0 ? "请对我们的服务做出评价" : "您将结束本次对话");
    detail->setFont(platform::gfx::Font::systemFontOfSize(15));
    detail->setTextColor(text);
    detail->setTextAlignment(platform::gfx::TextAlignment::Center);
    contentView_->addSubview(detail);

    // The buttons' actions hold the sheet weakly. The sheet owns the buttons through its card, so
    // a strong capture would form a cycle and keep it alive for good.
    std::weak_ptr<KVOlineServiceOpinionView> weak
        = std::static_pointer_cast<KVOlineServiceOpinionView>(shared_from_this());
    // Top edge of the last row placed; each row first moves it up by 44. In type 2 it runs 224,
    // 180, 136, 92.
    double y = height;
    if (opinionViewType_ == 1 || opinionViewType_ == 2) {
        y -= kRowHeight;
        auto stop = opinionButton(Rect(0, y, width / 2, kRowHeight), "结束对话", false, text);
        stop->addAction(
            [weak](platform::ui::Control&) {
                if (auto self = weak.lock()) {
                    self->removeFromSuperview();
                    self->report(2);
                }
            },
            platform::ui::ControlEventTouchUpInside);
        contentView_->addSubview(stop);
        auto more = opinionButton(Rect(width / 2, y, width / 2, kRowHeight), "继续咨询", true,
            KVChatBubbleParts::rgb(46, 143, 253));
        more->addAction(
            [weak](platform::ui::Control&) {
                if (auto self = weak.lock())
                    self->removeFromSuperview();
            },
            platform::ui::ControlEventTouchUpInside);
        contentView_->addSubview(more);
        auto divider = platform::ui::View::create(Rect(width / 2, y, 0.5, kRowHeight));
        divider->setBackgroundColor(KVChatBubbleParts::rgb(220, 220, 220));
        contentView_->addSubview(divider);
        // Added after the buttons, so that the line lies on top of them at the row's upper edge.
        contentView_->addSubview(opinionHairline(y, width));
    }
    // In type 2 these rows land above the leave row, as y has already moved; in type 0 they start
    // at the card's bottom. Either way the good rating ends up at 92 and the bad one at 136.
    if (opinionViewType_ == 0 || opinionViewType_ == 2) {
        y -= kRowHeight;
        notGoodButton_ = opinionButton(Rect(0, y, width, kRowHeight), "不满意", false, text);
        contentView_->addSubview(notGoodButton_);
        contentView_->addSubview(opinionHairline(y, width));
        y -= kRowHeight;
        goodButton_ = opinionButton(Rect(0, y, width, kRowHeight), "满意", false, text);
        contentView_->addSubview(goodButton_);
        contentView_->addSubview(opinionHairline(y, width));
        const std::int32_t sheet = opinionViewType_;
        goodButton_->addAction(
            [weak, sheet](platform::ui::Control&) {
                auto self = weak.lock();
                if (!self)
                    return;
                // In type 2 the sheet stays, so the user can still choose to leave or continue
                // after rating.
                if (sheet == 0)
                    self->removeFromSuperview();
                self->report(0);
            },
            platform::ui::ControlEventTouchUpInside);
        notGoodButton_->addAction(
            [weak, sheet](platform::ui::Control&) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (sheet == 0)
                    self->removeFromSuperview();
                self->report(1);
            },
            platform::ui::ControlEventTouchUpInside);
    }
}

void KVOlineServiceOpinionView::setButtonEnable(bool enabled)
{
    // Both buttons are null in sheets without a rating, such as type 1, where the call does
    // nothing.
    if (goodButton_)
        goodButton_->setEnabled(enabled);
    if (notGoodButton_)
        notGoodButton_->setEnabled(enabled);
}

void KVOlineServiceOpinionView::report(std::int32_t type)
{
    // Held while the delegate runs: the sheet may already be off screen.
    auto keep = shared_from_this();
    // With the delegate gone the answer is dropped, though the sheet may already have closed.
    if (auto delegate = delegate_.lock())
        delegate->opinionActionWithType(type, *this);
}

// Also the way out of a sheet whose type has no card, as it has no buttons.
void KVOlineServiceOpinionView::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&)
{
    // A tap on the backdrop or on the card outside its buttons closes the sheet, nothing more.
    removeFromSuperview();
}
