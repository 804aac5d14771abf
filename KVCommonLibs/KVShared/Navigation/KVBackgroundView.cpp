/*
 * Builds a clear view once, in its factory, by stacking three image slices that take their width
 * from the screen and their heights from the given frame.
 */
#include "KVCommonLibs/KVShared/Navigation/KVBackgroundView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVBackgroundView> KVBackgroundView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVBackgroundView>(new KVBackgroundView(frame));
    view->setBackgroundColor(gfx::Color::clearColor());
    double w = ui::Screen::mainScreen().bounds().size.width - 8;
    double h = frame.size.height;
    auto add = [&view](const gfx::Rect& sliceFrame, const char* name) {
        auto slice = ui::ImageView::create(sliceFrame);
        slice->setImage(resizeImage(std::string(name)));
        view->addSubview(slice);
    };
    add({ 0, 0, w, 10 }, "tableview_bg_down_top");
    // For a frame 100 high the middle is 80 tall and the bottom cap starts at 90, so the slices
    // meet.
    add({ 0, 10, w, h - 20 }, "tableview_bg_center");
    add({ 0, h - 10, w, 10 }, "tableview_bg_bottom");
    return view;
}
