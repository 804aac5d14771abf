/*
 * Builds a bar of two half-width buttons over a picture background, measured up from the bottom of
 * the frame it is given. The factory constructs the view and then runs build, which reads that
 * frame once, so the size must be final when the view is made.
 */
#include "Src/Transfer/View/KVTransferBottomView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

std::shared_ptr<ui::Button> bottomBarButton(const gfx::Rect& frame, const char* title)
{
    auto button = ui::Button::create(frame);
    button->setBackgroundColor(gfx::Color::clearColor());
    button->setTitle(std::string(title));
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    button->setTitleEdgeInsets({ 2, 25, 0, 0 });
    return button;
}

std::shared_ptr<ui::ImageView> bottomBarImage(const gfx::Rect& frame, const char* name)
{
    auto image = ui::ImageView::create(gfx::Image::imageNamed(name));
    image->setFrame(frame);
    return image;
}

} // namespace

std::shared_ptr<KVTransferBottomView> KVTransferBottomView::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<KVTransferBottomView> view(new KVTransferBottomView(frame));
    view->build();
    return view;
}

void KVTransferBottomView::build()
{
    const double w = frame().size.width;
    const double h = frame().size.height;
    // The background is added first so that it lies behind the buttons and the decorations. It
    // leaves the top 20 points of the frame uncovered.
    addSubview(bottomBarImage({ 0, 20, w, h - 20 }, "transfer_button_bg.png"));
    transferToCardBtn_ = bottomBarButton({ w / 2, h - 50, w / 2, 50 }, "转账到银行卡");
    addSubview(transferToCardBtn_);
    transferToAccountBtn_ = bottomBarButton({ 0, h - 50, w / 2, 50 }, "转账到普路摩");
    addSubview(transferToAccountBtn_);
    addSubview(bottomBarImage({ 0, h - 55, 5, 5 }, "transfer_card_slot_left.png"));
    addSubview(bottomBarImage({ w - 5, h - 55, 5, 5 }, "transfer_card_slot_right.png"));
    // With a height of 90 the shadow spans y 20 to 40 and ends where the buttons begin; the
    // notches at y 35 to 40 fall within its band.
    addSubview(bottomBarImage({ 0, h - 70, w, 20 }, "transfer_button_shadow.png"));
}
