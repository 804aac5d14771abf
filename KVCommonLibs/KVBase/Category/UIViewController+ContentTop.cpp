#include "KVCommonLibs/KVBase/Category/UIViewController+ContentTop.h"

#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"

#include <algorithm>

double pageContentTop(platform::ui::ViewController& page)
{
    auto navigation = page.navigationController();
    if (!navigation || navigation->isNavigationBarHidden() || !page.isViewLoaded())
        return 0;
    const auto bar = navigation->navigationBar()->frame();
    const auto origin = page.view()->convertPointToView({ 0, 0 }, navigation->view().get());
    return std::max(0.0, bar.maxY() - origin.y);
}
