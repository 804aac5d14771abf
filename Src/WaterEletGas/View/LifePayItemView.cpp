/*
 * Lays out a tappable grid of bill types sized from the main screen's width. The factory sets the
 * cell size and fills the image lists before it creates the buttons, which read both. A tap goes
 * through a weak reference back to the view, which hands the button to the stored callback.
 */
#include "Src/WaterEletGas/View/LifePayItemView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>

using platform::gfx::Color;

namespace {

// The band under the icon that holds the name.
constexpr double kNameHeight = 32;

} // namespace

std::shared_ptr<LifePayItemView> LifePayItemView::initWithOwnerWithEvent(Pressed pressed)
{
    // On a 320-point screen the width is 310, so a cell is about 103.3 points square and the two
    // rows about 206.7 high.
    const double width = platform::ui::Screen::mainScreen().bounds().size.width - 10;
    auto view = std::shared_ptr<LifePayItemView>(new LifePayItemView({ 0, 0, width, 2 * (width / 3) }));
    view->pressed_ = std::move(pressed);
    view->btnWidth_ = width / 3;
    view->btnHeignt_ = width / 3;
    view->setBackgroundColor(Color::whiteColor());
    view->initImageList();
    view->addButtomItems();
    return view;
}

LifePayItemView::LifePayItemView(const platform::gfx::Rect& frame)
    : CommonView(frame)
{
}

std::string LifePayItemView::itemName(long index)
{
    static const char* const kNames[] = { "水费", "电费", "燃气费", "固话费", "宽带费", "通讯费" };
    // The range test comes before the array read, so -1 or 6 gives an empty text. The names must
    // keep the order of the image lists, since one index picks from both.
    return index >= 0 && index < kItemCount ? kNames[index] : "";
}

void LifePayItemView::initImageList()
{
    for (const char* name : { "water", "elec", "gas", "guhua", "kuandai", "tongxun" }) {
        itemNameNormalList_.push_back(std::string("LifePay_") + name + "_normal.png");
        itemNamePressedList_.push_back(std::string("LifePay_") + name + "_pressed.png");
    }
}

void LifePayItemView::addButtomItems()
{
    using namespace platform;
    // Weak, because the view holds its button: a strong reference in the action would keep both
    // alive.
    std::weak_ptr<LifePayItemView> weak = std::static_pointer_cast<LifePayItemView>(sharedView());
    for (int i = 0; i < kItemCount; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        auto button = ui::Button::create({ column * btnWidth_, row * btnHeignt_, btnWidth_, btnHeignt_ });
        button->setTag(kFirstTag + i);
        button->setImage(gfx::Image::imageNamed(itemNameNormalList_[static_cast<std::size_t>(i)]));
        button->setImage(gfx::Image::imageNamed(itemNamePressedList_[static_cast<std::size_t>(i)]),
            ui::ControlStateHighlighted);
        // The icon in the upper part, the name (the button's title) centred under it.
        button->setTitle(itemName(i));
        button->setTitleColor(Color::fromHex(0x666666));
        button->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
        const auto image = button->imageForState(ui::ControlStateNormal);
        const double imageWidth = image ? image->size().width : 0;
        // Measured only after title and font are set, since both change the fitting width; what
        // remains beyond the icon is the title's share. The negative insets below cancel the room
        // icon and title take beside each other.
        const double titleWidth = std::max(0.0, button->sizeThatFits({}).width - imageWidth);
        button->setImageEdgeInsets({ 0, 0, kNameHeight, -titleWidth });
        button->setTitleEdgeInsets({ btnHeignt_ - kNameHeight, -imageWidth, 6, 0 });
        button->addAction(
            [weak](ui::Control& sender) {
                auto self = weak.lock();
                if (self && self->pressed_)
                    self->pressed_(static_cast<ui::Button&>(sender));
            },
            ui::ControlEventTouchUpInside);
        // Top and left strokes are drawn only in the first row and column; elsewhere the
        // neighbour's bottom or right stroke already marks that edge.
        drawLineTop(row == 0, true, column == 0, true, *button);
        addSubview(button);
        itemBtn_ = button;
    }
}

void LifePayItemView::drawLineTop(bool top, bool bottom, bool left, bool right, platform::ui::View& view)
{
    const auto size = view.bounds().size;
    const double line = 0.5;
    auto add = [&view](platform::gfx::Rect frame) {
        auto stroke = platform::ui::View::create(frame);
        stroke->setBackgroundColor(Color::fromHex(0xDDDDDD));
        // The strokes lie on top of the button and must not take its touches.
        stroke->setUserInteractionEnabled(false);
        view.addSubview(stroke);
    };
    if (top)
        add({ 0, 0, size.width, line });
    if (bottom)
        add({ 0, size.height - line, size.width, line });
    if (left)
        add({ 0, 0, line, size.height });
    if (right)
        add({ size.width - line, 0, line, size.height });
}
