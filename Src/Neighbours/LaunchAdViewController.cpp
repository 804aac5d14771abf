/*
 * Puts the advert page over a window and takes it away again, noting each request in
 * NeighbourCallLog. The addresses are only stored here, so they can be set before or after the
 * view is on a window.
 */
#include "Src/Neighbours/LaunchAdViewController.h"

#include "Platform/UI/Screen.h"
#include "Platform/UI/Window.h"
#include "Src/Neighbours/NeighbourCallLog.h"

std::shared_ptr<LaunchAdViewController> LaunchAdViewController::create()
{
    return std::make_shared<LaunchAdViewController>();
}

void LaunchAdViewController::showOnWindow(const std::shared_ptr<platform::ui::Window>& window)
{
    NeighbourCallLog::shared().record("LaunchAdViewController showOnWindow");
    // The call is already recorded, but without a window the view stays where it is.
    if (!window)
        return;
    view()->setFrame(platform::ui::Screen::mainScreen().bounds());
    window->addSubview(view());
    window->bringSubviewToFront(view());
}

void LaunchAdViewController::setLaunchAdImageUrl(const std::string& imageUrl, const std::string& linkUrl)
{
    NeighbourCallLog::shared().record("LaunchAdViewController setLaunchAdImageUrl");
    imageUrl_ = imageUrl;
    linkUrl_ = linkUrl;
}

void LaunchAdViewController::dismissAd()
{
    NeighbourCallLog::shared().record("LaunchAdViewController dismissAd");
    // Stays true from here on; showing the page again does not reset it.
    dismissed_ = true;
    view()->removeFromSuperview();
}
