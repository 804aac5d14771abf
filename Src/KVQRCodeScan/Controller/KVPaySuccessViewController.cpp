/*
 * Shows a payment's result link in the web container and replaces the usual ways back with a
 * finish button at the right of the navigation bar. initWithUrl configures the page before its
 * view loads, and viewDidLoad puts the button in place. Both ends of a load, good or failed, pass
 * through the base class's finish step and then put the button back.
 */
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

std::shared_ptr<KVPaySuccessViewController> KVPaySuccessViewController::initWithUrl(const std::string& url)
{
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<KVPaySuccessViewController>(kClassName, "KVWebViewController",
            [] { return std::shared_ptr<KVPaySuccessViewController>(new KVPaySuccessViewController()); });
    // The registered factory above makes a bare page; the link is set here, on the page the caller
    // gets.
    auto page = std::shared_ptr<KVPaySuccessViewController>(new KVPaySuccessViewController());
    page->configureWithUrl(url);
    page->setIsHidenBackBtn(true);
    page->navigationItem()->setHidesBackButton(true);
    return page;
}

void KVPaySuccessViewController::viewDidLoad()
{
    KVWebViewController::viewDidLoad();
    // Runs after the base class's viewDidLoad, so left items set there are cleared too.
    navigationItem()->setLeftBarButtonItems({});
    navigationItem()->setHidesBackButton(true);
    addFinishButton();
}

void KVPaySuccessViewController::addFinishButton()
{
    // The button is made once and kept, while each call wraps it in a new bar item; repeated loads
    // therefore add no second action. On a width of 375 it spans 301 to 361.
    if (!finishButton_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        finishButton_ = ui::Button::create({ { width - 74, 15 }, { 60, 25 } });
        finishButton_->setBackgroundColor(gfx::Color::clearColor());
        finishButton_->setTitle(std::string("完成"));
        finishButton_->setTitleColor(gfx::Color::whiteColor());
        finishButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
        std::weak_ptr<KVPaySuccessViewController> weak
            = std::static_pointer_cast<KVPaySuccessViewController>(sharedController());
        finishButton_->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->finishAction();
            },
            ui::ControlEventTouchUpInside);
    }
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(finishButton_));
}

void KVPaySuccessViewController::finishAction()
{
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void KVPaySuccessViewController::finishLoadOrNavigation(const net::URLRequest& request)
{
    // The base goes first, so the finish button has the last word on the right bar item.
    KVWebViewController::finishLoadOrNavigation(request);
    addFinishButton();
}

void KVPaySuccessViewController::failLoadOrNavigation(const net::URLRequest& request, const net::URLError&)
{
    // A failed result page ends as a loaded one: no error view, the way out stays.
    KVWebViewController::finishLoadOrNavigation(request);
    addFinishButton();
}
