/*
 * Shows the result web page after a top-up, with a right-hand "完成" button that pops the page off
 * its navigation stack. initWithUrl registers the class, sets the address and hides the back
 * button; viewDidLoad then clears the left side of the bar and installs the button. Both load
 * outcomes go to the base class as a finished load and install the button again, so the way out
 * does not depend on the page loading.
 */
#include "Src/MobileRecharge/Controller/ChongZhiSuccessViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

void ChongZhiSuccessViewController::registerClass()
{
    // Checked first because both initWithUrl and the list of top-up pages call this, so a repeated
    // call changes nothing.
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<ChongZhiSuccessViewController>(
            kClassName, "KVWebViewController", [] {
                return std::shared_ptr<ChongZhiSuccessViewController>(new ChongZhiSuccessViewController());
            });
}

std::shared_ptr<ChongZhiSuccessViewController> ChongZhiSuccessViewController::initWithUrl(
    const std::string& url)
{
    registerClass();
    auto page = std::shared_ptr<ChongZhiSuccessViewController>(new ChongZhiSuccessViewController());
    page->configureWithUrl(url);
    page->setIsHidenBackBtn(true);
    page->navigationItem()->setHidesBackButton(true);
    return page;
}

void ChongZhiSuccessViewController::viewDidLoad()
{
    KVWebViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItems({});
    navigationItem()->setHidesBackButton(true);
    finishBtn();
}

void ChongZhiSuccessViewController::finishBtn()
{
    auto button = ui::Button::create({ { 0, 0 }, { 60, 25 } });
    button->setBackgroundColor(gfx::Color::clearColor());
    button->setTitle(std::string("完成"));
    button->setTitleColor(gfx::Color::whiteColor());
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    button->setAccessibilityIdentifier("mobileRecharge.success.done");
    // The page's bar holds the button, so a strong capture here would keep the page alive in a
    // cycle.
    std::weak_ptr<ChongZhiSuccessViewController> weak
        = std::static_pointer_cast<ChongZhiSuccessViewController>(sharedController());
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->finishClickBtn();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

std::shared_ptr<ui::Button> ChongZhiSuccessViewController::doneButton() const
{
    // The cast only reaches a non-const getter for reading; a missing item or a custom view of
    // another type gives null.
    auto item = const_cast<ChongZhiSuccessViewController*>(this)->navigationItem()->rightBarButtonItem();
    return item ? std::dynamic_pointer_cast<ui::Button>(item->customView()) : nullptr;
}

void ChongZhiSuccessViewController::finishClickBtn()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ChongZhiSuccessViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    // The base runs first, so the button set afterwards is the one left on the bar.
    KVWebViewController::finishLoadOrNavigation(request);
    finishBtn();
}

void ChongZhiSuccessViewController::failLoadOrNavigation(const net::URLRequest& request, const net::URLError&)
{
    // A page that cannot be loaded still ends the top-up: no error view, "完成" stays.
    KVWebViewController::finishLoadOrNavigation(request);
    finishBtn();
}
