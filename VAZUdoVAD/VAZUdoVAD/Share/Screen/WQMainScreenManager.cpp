/*
 * Turns the screen bounds, the status bar orientation and the iPad check into the sizes and
 * orientations the component lays out with. Width and height are reordered under the same
 * condition, so together they describe one rectangle.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <algorithm>

using namespace platform;

namespace {

bool wqScreenIsPad()
{
    return WQDeviceInfo::isTargetForIPad();
}

} // namespace

WQMainScreenManager& WQMainScreenManager::sharedInstance()
{
    // Never deleted, so the reference stays valid even for code that runs during static
    // destruction at exit.
    static WQMainScreenManager* instance = new WQMainScreenManager();
    return *instance;
}

bool WQMainScreenManager::isLandScapeOrientation() const
{
    auto orientation = ui::Application::shared().statusBarOrientation();
    return orientation == ui::InterfaceOrientation::LandscapeLeft
        || orientation == ui::InterfaceOrientation::LandscapeRight;
}

double WQMainScreenManager::deviceWidth() const
{
    gfx::Size size = ui::Screen::mainScreen().bounds().size;
    // An iPad in landscape whose screen reports 768 by 1024 gives a width of 1024 here and a
    // height of 768 from deviceHeight().
    if (wqScreenIsPad() && isLandScapeOrientation())
        return std::max(size.width, size.height);
    return size.width;
}

double WQMainScreenManager::deviceHeight() const
{
    gfx::Size size = ui::Screen::mainScreen().bounds().size;
    if (wqScreenIsPad() && isLandScapeOrientation())
        return std::min(size.width, size.height);
    return size.height;
}

double WQMainScreenManager::presentHeight() const
{
    auto& screen = ui::Screen::mainScreen();
    // The two small-screen checks, by mode size and then by bounds, come before the iPad check, so
    // a match gives 400 whatever the device kind.
    if (screen.currentModeSize() == gfx::Size(640, 960))
        return 400;
    if (screen.bounds().size == gfx::Size(320, 480))
        return 400;
    if (wqScreenIsPad())
        return isLandScapeOrientation() ? 540 : 440;
    return 440;
}

long WQMainScreenManager::wqPreferredInterfaceOrForPresentation() const
{
    if (wqScreenIsPad())
        return static_cast<long>(ui::Application::shared().statusBarOrientation());
    return static_cast<long>(ui::InterfaceOrientation::Portrait);
}

unsigned long WQMainScreenManager::wqSupportedInterfaceOrientations() const
{
    if (wqScreenIsPad())
        return ui::InterfaceOrientationMaskLandscape;
    return ui::InterfaceOrientationMaskPortrait;
}
