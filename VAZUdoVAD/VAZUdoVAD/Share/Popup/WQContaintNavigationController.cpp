/*
 * Builds the navigation controller that carries the sheet's pages, with the given page at the
 * bottom of its stack, and clears its view once loaded. A null root leaves the stack empty.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"

#include "Platform/UI/View.h"

std::shared_ptr<WQContaintNavigationController> WQContaintNavigationController::create(
    std::shared_ptr<platform::ui::ViewController> root)
{
    auto nav = std::shared_ptr<WQContaintNavigationController>(new WQContaintNavigationController());
    if (root)
        nav->setViewControllers({ std::move(root) }, false);
    return nav;
}

WQContaintNavigationController::WQContaintNavigationController()
    : NavigationController(BarFactory {})
{
}

void WQContaintNavigationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    view()->setBackgroundColor(platform::gfx::Color::clearColor());
}
