/*
 * Lays out a fixed page once, when its view loads, and changes the navigation bar only while the
 * page is shown. The bar belongs to the navigation controller and is shared with its other pages,
 * so the clear shadow image set on appearing has to be replaced on disappearing. The two callbacks
 * are linked by a weak reference to the navigation: the first stores it, the second uses it.
 */
#include "Src/KVQRCodeScan/Controller/PaymentCodeShortcutViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"

using namespace platform;

std::shared_ptr<PaymentCodeShortcutViewController> PaymentCodeShortcutViewController::create()
{
    return std::shared_ptr<PaymentCodeShortcutViewController>(new PaymentCodeShortcutViewController());
}

void PaymentCodeShortcutViewController::registerClass()
{
    KVPageClassRegistry::registerType<PaymentCodeShortcutViewController>(
        kClassName, "", [] { return PaymentCodeShortcutViewController::create(); });
}

PaymentCodeShortcutViewController::PaymentCodeShortcutViewController()
{
    setTitle(kTitle);
}

void PaymentCodeShortcutViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const gfx::Rect screen = ui::Screen::mainScreen().bounds();
    // The pay container's background.
    auto gradient = ui::GradientLayer::create();
    gradient->setFrame(screen);
    gradient->setColors({ gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0),
        gfx::Color::colorWithRed(79 / 255.0, 183 / 255.0, 224 / 255.0) });
    // The first colour holds for 70% of the gradient's length and blends into the second over the
    // remaining 30%.
    gradient->setLocations({ 0.7, 1.0 });
    // Added before the picture and the button, so it lies beneath them.
    view()->layer().addSublayer(gradient);

    // Picture and button share 40-point side margins. On a 375-point-wide screen the picture is a
    // 295-point square from y 90 to 385, and the button starts 30 points lower, at 415.
    const double width = screen.size.width;
    shortcutImage_ = ui::ImageView::create(gfx::Rect { 40, 90, width - 80, width - 80 });
    shortcutImage_->setBackgroundColor(gfx::Color::whiteColor());
    shortcutImage_->setClipsToBounds(true);
    shortcutImage_->layer().setCornerRadius(5);
    // The picture the home-screen shortcut carries: a code standing for the payment code.
    shortcutImage_->setImage(
        BarCodeCreate::createQRCodeImageWithString("paycode", { width - 80, width - 80 }));
    view()->addSubview(shortcutImage_);

    submitBtn_ = ui::Button::create({ 40, 90 + width - 80 + 30, width - 80, 44 });
    submitBtn_->setTitle(std::string(kSubmitTitle));
    submitBtn_->setTitleColor(gfx::Color::fromHex(0x333333));
    submitBtn_->setClipsToBounds(true);
    submitBtn_->layer().setCornerRadius(5);
    submitBtn_->setBackgroundColor(gfx::Color::fromHex(0xFED353));
    // The page owns the button and the button keeps its action, so capturing a strong pointer here
    // would form a cycle and the page would never be freed.
    std::weak_ptr<PaymentCodeShortcutViewController> weak
        = std::static_pointer_cast<PaymentCodeShortcutViewController>(sharedController());
    submitBtn_->addAction(
        [weak](ui::Control&) {
            auto self = weak.lock();
            if (self && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(submitBtn_);
}

void PaymentCodeShortcutViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Stored again on each appearance; outside a navigation controller it is empty, and both bar
    // changes are then skipped.
    shownNavigation_ = navigationController();
    if (auto navigation = shownNavigation_.lock())
        navigation->navigationBar()->setShadowImage(
            gfx::Image::imageWithColor(gfx::Color::clearColor(), { 1, 1 }));
}

void PaymentCodeShortcutViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    // Popped, the page has left its navigation already; the bar it was shown under gets its line back.
    if (auto navigation = shownNavigation_.lock())
        navigation->navigationBar()->setShadowImage(gfx::Image::imageNamed("navgation_bar_bottom_line"));
}
