#pragma once

namespace platform::device {

// The main screen's size in points. A Linux machine has no phone screen, so the size is a settable
// value (320 x 568 points, the UI screen's default, until the host sets another). Thread-safe.
class Screen {
public:
    struct Size {
        double width = 0;
        double height = 0;
    };
    static Size mainBoundsSize();
    static void setMainBoundsSize(Size size);
    // The screen's brightness, 0 (darkest) to 1; 0.5 until set. Readable and writable from any thread,
    // so a brightness ramp can run on a queue of its own.
    static double brightness();
    static void setBrightness(double brightness);
};

} // namespace platform::device
