/*
 * Builds the closing bar with LifePayDownView's shared layout and then changes the button.
 */
#include "Src/WaterEletGas/View/LifePayDownBackView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Button.h"
#include "Src/WaterEletGas/View/LifePayDownView.h"

std::shared_ptr<LifePayDownBackView> LifePayDownBackView::create(const platform::gfx::Rect& frame)
{
    auto bar = std::shared_ptr<LifePayDownBackView>(new LifePayDownBackView(frame));
    LifePayDownView::buildBar(
        *bar, bar->shadowImageView_, bar->payBtn_, "LifePay_Back_normal.png", "LifePay_Back_pressed.png");
    // Has to follow buildBar(), which gives the button the orange of the bottom bar; set earlier,
    // this grey would be overwritten.
    bar->payBtn_->setBackgroundColor(platform::gfx::Color::fromHex(0x666666));
    bar->payBtn_->setAccessibilityIdentifier(kAccessibilityId);
    return bar;
}

LifePayDownBackView::LifePayDownBackView(const platform::gfx::Rect& frame)
    : CommonView(frame)
{
}
