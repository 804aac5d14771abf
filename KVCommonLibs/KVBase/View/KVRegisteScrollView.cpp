/*
 * Sets up a vertically bouncing scroll view with a clear background and no indicators. Both create
 * functions go through the private constructor and then call install() on the finished object, so
 * a new way of creating it must do the same.
 */
#include "KVCommonLibs/KVBase/View/KVRegisteScrollView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/Screen.h"

using namespace platform;

KVRegisteScrollView::KVRegisteScrollView(const gfx::Rect& frame, gfx::EdgeInsets insets)
    : ScrollView(frame)
{
    setContentInset(insets);
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    setBackgroundColor(gfx::Color::clearColor());
    setBounces(true);
    // Lets a form shorter than the view still be dragged and spring back.
    setAlwaysBounceVertical(true);
}

std::shared_ptr<KVRegisteScrollView> KVRegisteScrollView::create()
{
    const auto screen = ui::Screen::mainScreen().bounds();
    std::shared_ptr<KVRegisteScrollView> view(
        new KVRegisteScrollView({ { 0, 0 }, screen.size }, { 10, 5, 10, 5 }));
    view->install(); // its pan, without which a finger cannot scroll it
    return view;
}

std::shared_ptr<KVRegisteScrollView> KVRegisteScrollView::create(const gfx::Rect& frame)
{
    std::shared_ptr<KVRegisteScrollView> view(new KVRegisteScrollView(frame, {}));
    view->install();
    return view;
}
