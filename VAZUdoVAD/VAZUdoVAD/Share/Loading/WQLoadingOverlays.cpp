/*
 * Shows and hides progress overlays whose content is one of the component's loading views. Both
 * show functions share one helper that attaches the overlay to the given view and shows it. Hiding
 * works by view, not by overlay, so callers need not keep the returned pointer.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQLoadingOverlays.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQActivityView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingView.h"

#include "Platform/UI/ProgressHUD.h"

using platform::ui::ProgressHUD;

namespace {

std::shared_ptr<ProgressHUD> wqShowCustomOverlay(
    const std::shared_ptr<platform::ui::View>& view, std::shared_ptr<platform::ui::View> content)
{
    if (!view)
        return nullptr;
    // The overlay joins the view's hierarchy, and gets its mode and content, before show() starts
    // the animation.
    auto hud = ProgressHUD::create(view);
    view->addSubview(hud);
    hud->setMode(ProgressHUD::Mode::CustomView);
    hud->setCustomView(std::move(content));
    hud->show(true);
    return hud;
}

} // namespace

std::shared_ptr<ProgressHUD> wqShowSafetyCheckOverlay(const std::shared_ptr<platform::ui::View>& view)
{
    return wqShowCustomOverlay(view, WQActivityView::initWithFrame());
}

std::shared_ptr<ProgressHUD> wqShowProgressingOverlay(const std::shared_ptr<platform::ui::View>& view)
{
    auto hud = wqShowCustomOverlay(view, WQProgressingView::initWithFrame());
    // The helper answers null for a null view, so the overlay is checked before its margin is set.
    if (hud)
        hud->setMargin(10);
    return hud;
}

void wqHideOverlays(const std::shared_ptr<platform::ui::View>& view)
{
    if (view)
        ProgressHUD::hideAllHUDsForView(*view, true);
}
