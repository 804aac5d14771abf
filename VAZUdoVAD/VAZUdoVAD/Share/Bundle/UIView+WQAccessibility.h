#pragma once

#include <string>

namespace platform::ui {
class Switch;
class View;
} // namespace platform::ui

// Small styling helpers of the payment component's views. The frame accessors (left, top, right,
// bottom, width, height and their setters) are the app foundation's, in UIView+KVCategory.h.

// Marks the view as an accessibility element with the identifier; an empty text changes nothing.
// The component names its views "<class>_<property>".
void wq_setAccessibilityId(platform::ui::View& view, const std::string& identifier);
// The component's green for a switch that is on.
void wq_loadDefaultStyle(platform::ui::Switch& control);
