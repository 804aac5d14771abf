/*
 * Converts a touch's stored root coordinates into those of a requested view, holding the root and
 * hit view weakly so a touch keeps neither alive.
 */
#include "Platform/UI/Touch.h"

#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace platform::ui {

Touch::Touch(std::shared_ptr<View> root, std::shared_ptr<View> view, gfx::Point locationInRoot, long tapCount,
    double timestamp)
    : root_(root)
    , view_(view)
    , location_(locationInRoot)
    , previous_(locationInRoot)
    , tapCount_(tapCount)
    , timestamp_(timestamp)
{
}

std::shared_ptr<Window> Touch::window() const
{
    auto root = root_.lock();
    return root ? root->window() : nullptr;
}

gfx::Point Touch::convert(gfx::Point inRoot, const View* view) const
{
    auto root = root_.lock();
    // With no view given, or with the tree's root already gone, the stored point is returned
    // unconverted in root coordinates.
    if (!view || !root)
        return inRoot;
    return view->convertPointFromView(inRoot, root.get());
}

gfx::Point Touch::locationInView(const View* view) const
{
    return convert(location_, view);
}

gfx::Point Touch::previousLocationInView(const View* view) const
{
    return convert(previous_, view);
}

} // namespace platform::ui
