/*
 * Forces a fixed size on the dots, which it reaches as subviews, keeping their origins.
 */
#include "KVCommonLibs/KVShared/Navigation/KVPageControl.h"

std::shared_ptr<KVPageControl> KVPageControl::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<KVPageControl>(new KVPageControl(frame));
}

void KVPageControl::setCurrentPage(long page)
{
    PageControl::setCurrentPage(page);
    // Runs after the base call so that it has the last word on dot size.
    updateDots();
}

void KVPageControl::updateDots()
{
    for (auto& dot : subviews()) {
        auto frame = dot->frame();
        dot->setFrame({ frame.origin.x, frame.origin.y, 6, 6 });
    }
}
