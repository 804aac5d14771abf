/*
 * Builds a form footer with a confirm button and reports taps as events. Pages should switch the
 * button through setButtonEnabled, not on the control itself, because without the artwork the
 * background colour has to change along with the state.
 */
#include "KVCommonLibs/KVBase/View/KVFormPage.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using namespace platform;

namespace KVFormPage {

void reportClick(const std::string& code)
{
    // Names and values travel in two arrays matched by position, so a further field needs an entry
    // in both.
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

std::shared_ptr<ui::View> footerWithButton(
    double width, const std::string& title, std::shared_ptr<ui::Button>& button)
{
    auto footer = ui::View::create({ { 0, 0 }, { width, 120 } });
    // The button is handed back through the reference parameter, replacing what the caller's
    // pointer held. For a width of 320 it is 300 wide, with 31 points above it and 49 below.
    button = ui::Button::create({ { 10, 31 }, { width - 20, 40 } });
    auto able = streImageNamed("makesure_button_able.png");
    auto disable = streImageNamed("makesure_button_disable.png");
    if (able && disable) {
        button->setBackgroundImage(able);
        button->setBackgroundImage(disable, ui::ControlStateDisabled);
    }
    button->setTitle(title);
    button->setTitleColor(gfx::Color::whiteColor());
    button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    button->setTitleShadowColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    button->layer().setCornerRadius(4);
    // Sets the fallback colour together with the disabled state, so the button looks right before
    // the page first touches it.
    setButtonEnabled(*button, false);
    footer->addSubview(button);
    return footer;
}

void setButtonEnabled(ui::Button& button, bool enabled)
{
    button.setEnabled(enabled);
    // Without the artwork the state shows in the colour.
    if (!streImageNamed("makesure_button_able.png"))
        button.setBackgroundColor(gfx::Color::fromHex(enabled ? 0x228FFF : 0xB8C7D6));
}

} // namespace KVFormPage
