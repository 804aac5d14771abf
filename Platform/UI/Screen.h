#pragma once

#include "Platform/Device/Device.h"
#include "Platform/Graphics/Geometry.h"

namespace platform::ui {

// The kind of device the interface runs on: the device layer's one setting.
using UserInterfaceIdiom = device::UserInterfaceIdiom;

// The device's main screen. There is no phone display, so its size and scale are settings the app
// host and tests choose (an iPhone 5's 320 x 568 points at scale 2 until told otherwise, or 375 x 667
// @2x, 414 x 736 @3x). Size and idiom are the device layer's (`device::Screen`, `device::Device`), so
// code without the UI reads the same screen. Setting the scale also sets the renderer's default
// snapshot scale. Main thread only.
class Screen {
public:
    static Screen& mainScreen();

    gfx::Rect bounds() const;
    void setBoundsSize(gfx::Size size);
    double scale() const { return scale_; }
    void setScale(double scale);
    // The current mode's size in pixels (points times scale).
    gfx::Size currentModeSize() const;
    // 0 (darkest) to 1: the device screen's brightness (platform::device::Screen, which any thread
    // may use); here on the main thread.
    double brightness() const;
    void setBrightness(double brightness);
    // A phone until told otherwise; the host and tests set it with the screen size.
    UserInterfaceIdiom userInterfaceIdiom() const;
    void setUserInterfaceIdiom(UserInterfaceIdiom idiom);
    // Back to the defaults (a test's set-up).
    void reset();

private:
    Screen() = default;

    double scale_ = 2;
};

} // namespace platform::ui
