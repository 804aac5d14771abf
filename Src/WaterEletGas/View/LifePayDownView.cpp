/*
 * Builds the bottom pay bar, and lends its layout to the closing bar, which is not derived from
 * it. create() runs the shared layout first, because that makes the button whose title and font
 * are set afterwards.
 */
#include "Src/WaterEletGas/View/LifePayDownView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using platform::gfx::Color;

std::shared_ptr<LifePayDownView> LifePayDownView::create(const platform::gfx::Rect& frame)
{
    auto bar = std::shared_ptr<LifePayDownView>(new LifePayDownView(frame));
    buildBar(*bar, bar->shadowImageView_, bar->payBtn_, "LifePay_Pay_normal.png", "LifePay_Pay_pressed.png");
    bar->payBtn_->setTitle(std::string(kPayTitle));
    bar->payBtn_->setTitleColor(Color::whiteColor());
    bar->payBtn_->titleLabel()->setFont(platform::gfx::Font::boldSystemFontOfSize(17));
    return bar;
}

LifePayDownView::LifePayDownView(const platform::gfx::Rect& frame)
    : View(frame)
{
}

// Fills the caller's two pointers, so each bar keeps its own views. The strip takes y 0 to 10 and
// the button 10 to 60, whatever height the frame has; the width is read once from the bar's
// bounds, so the bar needs its frame beforehand.
void LifePayDownView::buildBar(platform::ui::View& bar, std::shared_ptr<platform::ui::ImageView>& shadow,
    std::shared_ptr<platform::ui::Button>& button, const char* normalImage, const char* pressedImage)
{
    using namespace platform;
    const double width = bar.bounds().size.width;
    bar.setBackgroundColor(Color::clearColor());
    shadow = ui::ImageView::create({ 0, 0, width, kHeight - kButtonHeight });
    shadow->setImage(gfx::Image::imageNamed("LifePay_shadow.png"));
    bar.addSubview(shadow);
    button = ui::Button::create({ 0, kHeight - kButtonHeight, width, kButtonHeight });
    button->setBackgroundImage(gfx::Image::imageNamed(normalImage));
    button->setBackgroundImage(gfx::Image::imageNamed(pressedImage), ui::ControlStateHighlighted);
    button->setBackgroundColor(Color::fromHex(0xFF5A00));
    bar.addSubview(button);
}
