/*
 * Registers a builder for the primary-success content under kName, so that the content can be made
 * by name from the interface registry. The builder puts a white band with two centred texts above
 * two buttons and returns the root view in a layout. The buttons get tags but no action here, so
 * whoever loads the layout has to find them by tag and attach the behaviour.
 */
#include "Src/RealName/View/PrimarySuccessView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InterfaceRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <mutex>

using namespace platform;

void PrimarySuccessView::registerLayout()
{
    static std::once_flag once;
    // Later calls do nothing, also when several threads call at once, so each user of the layout
    // may call this before loading it.
    std::call_once(once, [] {
        ui::InterfaceRegistry::shared().registerLayout(kName, [] {
            // The width is read when the builder runs and not at registration, and each run makes
            // a fresh view tree.
            const double width = ui::Screen::mainScreen().bounds().size.width;
            auto root = ui::View::create({ { 0, 0 }, { width, 420 } });
            root->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
            auto band = ui::View::create({ { 0, 0 }, { width, 150 } });
            band->setBackgroundColor(gfx::Color::whiteColor());
            root->addSubview(band);
            auto headline = ui::Label::create({ { 20, 40 }, { width - 40, 24 } });
            headline->setText(std::string("初级实名认证成功"));
            headline->setFont(gfx::Font::systemFontOfSize(18));
            headline->setTextColor(gfx::Color::fromHex(0x353D44));
            headline->setTextAlignment(gfx::TextAlignment::Center);
            band->addSubview(headline);
            auto hint = ui::Label::create({ { 20, 80 }, { width - 40, 20 } });
            hint->setText(std::string("高级实名后可获得更高交易额度"));
            hint->setFont(gfx::Font::systemFontOfSize(13));
            hint->setTextColor(gfx::Color::fromHex(0x909090));
            hint->setTextAlignment(gfx::TextAlignment::Center);
            band->addSubview(hint);
            auto senior = ui::Button::create({ { 10, 190 }, { width - 20, 40 } });
            // The tags are the only handle the buttons are given, so they must stay in step with
            // the code that looks them up.
            senior->setTag(kSeniorTag);
            senior->setTitle(std::string("去高级实名认证"));
            senior->setTitleColor(gfx::Color::whiteColor());
            senior->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
            root->addSubview(senior);
            auto skip = ui::Button::create({ { 10, 245 }, { width - 20, 30 } });
            skip->setTag(kSkipTag);
            skip->setTitle(std::string("跳过"));
            skip->setTitleColor(gfx::Color::fromHex(0x3399FF));
            root->addSubview(skip);
            ui::InterfaceLayout layout;
            layout.view = root;
            return layout;
        });
    });
}
