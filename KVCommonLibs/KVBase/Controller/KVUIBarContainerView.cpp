#include "KVCommonLibs/KVBase/Controller/KVUIBarContainerView.h"

std::shared_ptr<KVUIBarContainerView> KVUIBarContainerView::create(const platform::gfx::Rect& frame)
{
    return std::shared_ptr<KVUIBarContainerView>(new KVUIBarContainerView(frame));
}

bool KVUIBarContainerView::pointInside(platform::gfx::Point point, const platform::ui::Event*) const
{
    return point.x >= 0 && point.x < 140;
}
