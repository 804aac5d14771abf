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
};

} // namespace platform::device
