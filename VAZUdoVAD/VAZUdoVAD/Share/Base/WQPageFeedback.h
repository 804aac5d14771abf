#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
class ViewController;
} // namespace platform::ui

// What the component's three page bases share: the text sheets and loading overlays on the view of
// the page's navigation controller (the page's own view when it has none), the next-step button and
// the white title label. Main thread only.

using WQPageAction = std::function<void()>;

// Where a page's overlays go.
std::shared_ptr<platform::ui::View> wqOverlayHost(platform::ui::ViewController& page);
// How long a sheet stays: `shortTime` for up to 20 UTF-16 units, 6 s from 21.
double wqSheetDuration(const std::string& text, double shortTime);
// A text-only overlay with the text as details, margin 10, at the offset from the middle, gone
// after wqSheetDuration. Nothing for anything but a text, nor for a blank text.
void wqPresentSheet(
    platform::ui::ViewController& page, const platform::Value& text, double yOffset, double shortTime);
// The spinner overlay: no text, margin 10, 20 below the middle.
void wqShowLoading(platform::ui::ViewController& page);
// The security-check view in an overlay.
void wqShowSafetyCheckLoading(platform::ui::ViewController& page);
// The 2.0 loading view in a clear overlay, with the text below the spinner when there is one.
void wqShowV2Loading(platform::ui::ViewController& page, const std::string& text);
// Hides every overlay of the host, animated.
void wqDismissOverlays(platform::ui::ViewController& page);
// The component's next-step button: disabled until the page enables it, the action runs while the
// page lives.
std::shared_ptr<platform::ui::Button> wqNextStepButton(platform::ui::ViewController& page,
    const std::string& title, WQPageAction action, const platform::gfx::Rect& frame, long tag);
// The title of a full-screen page: white, 18 points, sized to fit.
std::shared_ptr<platform::ui::Label> wqWhiteTitleLabel(const std::string& text);
// Runs the action while the page lives (a button's touch-up-inside).
void wqAddPageAction(platform::ui::Button& button, platform::ui::ViewController& page, WQPageAction action);
// The component's back arrow ("order_backbtn_icon", 10 x 16) as the page's left bar item.
void wqAddBackButton(platform::ui::ViewController& page, WQPageAction action);
// A left bar item of the image at its own size.
void wqAddImageBackButton(
    platform::ui::ViewController& page, const std::string& imageName, WQPageAction action);
// Pops the page, or dismisses it when it is the only page of its stack.
void wqLeavePage(platform::ui::ViewController& page);
// The view of the page grey (white 0.897) and the panel of its form, "bg_down" stretched, not yet
// placed in any view.
std::shared_ptr<platform::ui::ImageView> wqMakeContentBgView(platform::ui::ViewController& page);
