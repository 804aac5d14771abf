/*
 * Puts a tagged view with a centred text over a given view and later finds it again by that tag,
 * so no reference to the overlay is kept. A process-wide pair of functions can take over showing
 * and hiding; each is checked on its own, and an empty one leaves its default in force.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQSafetyCheckOverlay.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

namespace {

struct WQOverlayPresentation {
    WQSafetyCheckOverlay::Presenter show;
    WQSafetyCheckOverlay::Presenter hideAll;
};

WQOverlayPresentation& wqOverlayPresentation()
{
    static WQOverlayPresentation presentation;
    return presentation;
}

} // namespace

void WQSafetyCheckOverlay::show(const std::shared_ptr<platform::ui::View>& view)
{
    if (!view)
        return;
    if (auto& custom = wqOverlayPresentation().show) {
        custom(view);
        return;
    }
    const auto bounds = view->bounds();
    auto overlay = platform::ui::View::create(bounds);
    overlay->setTag(kTag);
    auto label
        = platform::ui::Label::create({ { 0, bounds.size.height / 2 - 20 }, { bounds.size.width, 40 } });
    label->setText(kText);
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    overlay->addSubview(label);
    view->addSubview(overlay);
}

void WQSafetyCheckOverlay::hideAll(const std::shared_ptr<platform::ui::View>& view)
{
    if (!view)
        return;
    if (auto& custom = wqOverlayPresentation().hideAll) {
        custom(view);
        return;
    }
    // Iterates over its own copy of the list, since removing a subview changes the parent's.
    auto subviews = view->subviews();
    for (auto& subview : subviews) {
        if (subview->tag() == kTag)
            subview->removeFromSuperview();
    }
}

bool WQSafetyCheckOverlay::isShown(const std::shared_ptr<platform::ui::View>& view)
{
    if (!view)
        return false;
    for (auto& subview : view->subviews()) {
        if (subview->tag() == kTag)
            return true;
    }
    return false;
}

void WQSafetyCheckOverlay::setPresentation(Presenter show, Presenter hideAll)
{
    wqOverlayPresentation() = { std::move(show), std::move(hideAll) };
}
