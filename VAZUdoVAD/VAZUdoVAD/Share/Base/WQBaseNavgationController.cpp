/*
 * Wraps a root page in a navigation stack with the component's own bar image and touch rules.
 * Orientation questions go to the shared WQMainScreenManager, while whether to rotate at all is
 * left to the page on top of the stack.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/View.h"

std::shared_ptr<WQBaseNavgationController> WQBaseNavgationController::create(
    std::shared_ptr<platform::ui::ViewController> root)
{
    auto nav = std::shared_ptr<WQBaseNavgationController>(new WQBaseNavgationController());
    // A null root is allowed and gives a controller with an empty stack.
    if (root)
        nav->setViewControllers({ std::move(root) }, false);
    return nav;
}

WQBaseNavgationController::WQBaseNavgationController()
    : NavigationController(BarFactory {})
{
}

void WQBaseNavgationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    auto& bar = navigationBar();
    bar->setBackgroundImage(wqresizeImage("navigationbar_bg_new"), platform::ui::BarMetrics::Default);
    bar->setTranslucent(true);
    bar->setBarStyle(platform::ui::BarStyle::Default);
}

void WQBaseNavgationController::viewDidAppear(bool animated)
{
    NavigationController::viewDidAppear(animated);
    // Runs at each appearance, so direct subviews added since the last one are covered too; deeper
    // views are not touched.
    for (auto& subview : view()->subviews()) {
        subview->setMultipleTouchEnabled(false);
        subview->setExclusiveTouch(true);
    }
}

unsigned WQBaseNavgationController::supportedInterfaceOrientations() const
{
    return static_cast<unsigned>(WQMainScreenManager::sharedInstance().wqSupportedInterfaceOrientations());
}

bool WQBaseNavgationController::shouldAutorotate() const
{
    auto top = topViewController();
    // With an empty stack there is no page to ask, and the answer is no rotation.
    return top ? top->shouldAutorotate() : false;
}

long WQBaseNavgationController::preferredInterfaceOrientationForPresentation() const
{
    // Every page of the component answers the component's orientation.
    return WQMainScreenManager::sharedInstance().wqPreferredInterfaceOrForPresentation();
}
