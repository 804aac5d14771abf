#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class View;
class ViewController;
} // namespace platform::ui

// Frame accessors, screen positions and small helpers that every view of the app lays itself out
// with (x and y are the frame's origin, w and h its size). Main thread only, like every view.
// The tip and overlay operations of the same group are in UIView+KVOverlay.h.

double left(const platform::ui::View& view);
double top(const platform::ui::View& view);
double right(const platform::ui::View& view);
double bottom(const platform::ui::View& view);
double width(const platform::ui::View& view);
double height(const platform::ui::View& view);
double centerX(const platform::ui::View& view);
double centerY(const platform::ui::View& view);
platform::gfx::Point origin(const platform::ui::View& view);
platform::gfx::Size size(const platform::ui::View& view);

void setLeft(platform::ui::View& view, double x);
void setTop(platform::ui::View& view, double y);
// x := value - w, keeping the size.
void setRight(platform::ui::View& view, double right);
// y := value - h, keeping the size.
void setBottom(platform::ui::View& view, double bottom);
void setWidth(platform::ui::View& view, double width);
void setHeight(platform::ui::View& view, double height);
void setCenterX(platform::ui::View& view, double x);
void setCenterY(platform::ui::View& view, double y);
void setOrigin(platform::ui::View& view, platform::gfx::Point origin);
void setSize(platform::ui::View& view, platform::gfx::Size size);

// The sum of x (y) over the view and all its superviews.
double screenX(const platform::ui::View& view);
double screenY(const platform::ui::View& view);
// The same sums less the content offset of every scroll view among them (the view included).
double screenViewX(const platform::ui::View& view);
double screenViewY(const platform::ui::View& view);
platform::gfx::Rect screenFrame(const platform::ui::View& view);

// Removes the last subview while there is one.
void removeAllSubviews(platform::ui::View& view);
// The view's next responder when it is a view controller (one step only), else null.
std::shared_ptr<platform::ui::ViewController> viewController(const platform::ui::View& view);
// The view drawn at the screen's scale and passed through JPEG, so it has no transparency.
std::shared_ptr<platform::gfx::Image> screenshotMH(platform::ui::View& view);
