#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

using platform::gfx::Point;
using platform::gfx::Rect;
using platform::gfx::Size;
using platform::ui::View;

double left(const View& view)
{
    return view.frame().origin.x;
}
double top(const View& view)
{
    return view.frame().origin.y;
}
double right(const View& view)
{
    return view.frame().origin.x + view.frame().size.width;
}
double bottom(const View& view)
{
    return view.frame().origin.y + view.frame().size.height;
}
double width(const View& view)
{
    return view.frame().size.width;
}
double height(const View& view)
{
    return view.frame().size.height;
}
double centerX(const View& view)
{
    return view.center().x;
}
double centerY(const View& view)
{
    return view.center().y;
}
Point origin(const View& view)
{
    return view.frame().origin;
}
Size size(const View& view)
{
    return view.frame().size;
}

void setLeft(View& view, double x)
{
    Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

void setTop(View& view, double y)
{
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

void setRight(View& view, double value)
{
    Rect frame = view.frame();
    frame.origin.x = value - frame.size.width;
    view.setFrame(frame);
}

void setBottom(View& view, double value)
{
    Rect frame = view.frame();
    frame.origin.y = value - frame.size.height;
    view.setFrame(frame);
}

void setWidth(View& view, double w)
{
    Rect frame = view.frame();
    frame.size.width = w;
    view.setFrame(frame);
}

void setHeight(View& view, double h)
{
    Rect frame = view.frame();
    frame.size.height = h;
    view.setFrame(frame);
}

void setCenterX(View& view, double x)
{
    view.setCenter({ x, view.center().y });
}
void setCenterY(View& view, double y)
{
    view.setCenter({ view.center().x, y });
}

void setOrigin(View& view, Point point)
{
    Rect frame = view.frame();
    frame.origin = point;
    view.setFrame(frame);
}

void setSize(View& view, Size s)
{
    Rect frame = view.frame();
    frame.size = s;
    view.setFrame(frame);
}

namespace {

template <class Read> double sumUp(const View& view, Read read)
{
    double sum = 0;
    for (const View* v = &view; v;) {
        sum += read(*v);
        auto parent = v->superview();
        v = parent.get();
    }
    return sum;
}

} // namespace

double screenX(const View& view)
{
    return sumUp(view, [](const View& v) { return v.frame().origin.x; });
}
double screenY(const View& view)
{
    return sumUp(view, [](const View& v) { return v.frame().origin.y; });
}

double screenViewX(const View& view)
{
    return sumUp(view, [](const View& v) {
        double x = v.frame().origin.x;
        if (auto scroll = dynamic_cast<const platform::ui::ScrollView*>(&v))
            x -= scroll->contentOffset().x;
        return x;
    });
}

double screenViewY(const View& view)
{
    return sumUp(view, [](const View& v) {
        double y = v.frame().origin.y;
        if (auto scroll = dynamic_cast<const platform::ui::ScrollView*>(&v))
            y -= scroll->contentOffset().y;
        return y;
    });
}

Rect screenFrame(const View& view)
{
    return { screenViewX(view), screenViewY(view), width(view), height(view) };
}

void removeAllSubviews(View& view)
{
    while (!view.subviews().empty()) {
        auto last = view.subviews().back();
        last->removeFromSuperview();
    }
}

std::shared_ptr<platform::ui::ViewController> viewController(const View& view)
{
    return std::dynamic_pointer_cast<platform::ui::ViewController>(view.nextResponder());
}

std::shared_ptr<platform::gfx::Image> screenshotMH(View& view)
{
    double scale = platform::ui::Screen::mainScreen().scale();
    auto picture = platform::ui::Renderer::snapshot(view, scale);
    if (!picture)
        return nullptr;
    return platform::gfx::Image::imageWithData(picture->jpegData(1.0), scale);
}
