/*
 * Builds a view 120 points high with one button inset 10 points at each side, returns the view and
 * hands the button out through the reference parameter, replacing what that pointer held.
 */
#include "Src/LoginAndUserInfo/View/PasswordFormFooter.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<ui::View> passwordFormFooter(
    double width, const std::string& title, bool enabled, std::shared_ptr<ui::Button>& button)
{
    auto footer = ui::View::create({ { 0, 0 }, { width, 120 } });
    // With a width of 320 the button is 300 wide and spans y 31 to 71 of the footer.
    button = ui::Button::create({ { 10, 31 }, { width - 20, 40 } });
    button->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    button->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    button->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    button->setEnabled(enabled);
    footer->addSubview(button);
    return footer;
}
