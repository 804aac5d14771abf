/*
 * Hosts a navigation controller as a bottom sheet inside a clear view. Setting the root page
 * creates that controller, and loading the view lays it out and adopts it as a child, so the root
 * has to be set first. From then on the four appearance overrides pass each transition on to it in
 * begin and end pairs. Sheet height and orientations come from the screen manager.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQContaintViewController> WQContaintViewController::create()
{
    return std::shared_ptr<WQContaintViewController>(new WQContaintViewController());
}

void WQContaintViewController::setRootViewController(std::shared_ptr<platform::ui::ViewController> root)
{
    root_ = std::move(root);
    if (root_)
        nav_ = WQContaintNavigationController::create(root_);
}

unsigned WQContaintViewController::supportedInterfaceOrientations() const
{
    return static_cast<unsigned>(WQMainScreenManager::sharedInstance().wqSupportedInterfaceOrientations());
}

long WQContaintViewController::preferredInterfaceOrientationForPresentation() const
{
    return WQMainScreenManager::sharedInstance().wqPreferredInterfaceOrForPresentation();
}

void WQContaintViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(platform::gfx::Color::clearColor());
    // The hosted view is added nowhere else, so without a controller at this point the container
    // stays empty.
    if (!nav_)
        return;
    if (auto pop = nav_->interactivePopGestureRecognizer())
        pop->setEnabled(false);
    double presentHeight = WQMainScreenManager::sharedInstance().presentHeight();
    platform::gfx::Size size = root->bounds().size;
    auto navView = nav_->view();
    // Aligned to the bottom edge: in a view 667 high with a sheet of 440, the top lands at 227.
    navView->setFrame({ 0, size.height - presentHeight, size.width, presentHeight });
    navView->setAutoresizesSubviews(false);
    nav_->setNavigationBarHidden(true);
    addChildViewController(nav_);
    root->addSubview(navView);
    nav_->didMoveToParentViewController(sharedController());
}

void WQContaintViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Opens the transition that viewDidAppear closes; the two calls must stay paired, as must
    // those of the disappearance.
    if (nav_)
        nav_->beginAppearanceTransition(true, animated);
}

void WQContaintViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (nav_)
        nav_->endAppearanceTransition();
}

void WQContaintViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // The keyboard of a sheet's field closes before the sheet leaves.
    view()->endEditing(true);
    if (nav_)
        nav_->beginAppearanceTransition(false, animated);
}

void WQContaintViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (nav_)
        nav_->endAppearanceTransition();
}
