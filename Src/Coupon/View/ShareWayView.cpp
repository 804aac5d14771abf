#include "Src/Coupon/View/ShareWayView.h"

using platform::Value;

std::vector<Value>& ShareWayView::sharedContents()
{
    static std::vector<Value> contents;
    return contents;
}

void ShareWayView::showShareWayChooseView()
{
    sharedContents().push_back(content_);
}
