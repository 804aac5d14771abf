#pragma once

#include "Platform/UI/Control.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
}

// A block per button run on touch (a later block replaces the earlier one) and a grey "disabled"
// look that remembers the background colour to restore. The values live beside the button and go
// with it. Each event gets one registration however often addAction is called, so one tap runs the
// current block once.
using KVButtonAction = std::function<void(platform::ui::Button& button)>;

void addAction(const std::shared_ptr<platform::ui::Button>& button, KVButtonAction action);
void addAction(
    const std::shared_ptr<platform::ui::Button>& button, KVButtonAction action, unsigned controlEvents);
void kvBtnAction(platform::ui::Button& button);
bool disable(const platform::ui::Button& button);
// YES: saves the background colour, disables, background "e8e8e8", 1-point border "dddddd";
// NO: enables, restores the colour, no border. The current value again changes nothing.
void setDisable(platform::ui::Button& button, bool disabled);
