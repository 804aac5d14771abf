#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class BarButtonItem;
class TextField;
} // namespace platform::ui

// The text-field group "ToolBarDone": a bar above the field's keyboard ("keyboard_top.png" behind it)
// with one button on the right, the given title, target and action. A second call replaces the bar,
// so only the last target hears the button.
void displayDoneItem(platform::ui::TextField& field, const std::string& title,
    const std::shared_ptr<void>& target, std::function<void(platform::ui::BarButtonItem&)> action);
