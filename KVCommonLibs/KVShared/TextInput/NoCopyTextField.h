#pragma once

#include "Platform/UI/TextField.h"

#include <memory>

// A text field that offers no edit menu: every action is refused, and the shared edit menu is hidden
// whenever the system asks.
class NoCopyTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<NoCopyTextField> create(const platform::gfx::Rect& frame = {});
    bool canPerformAction(const std::string& action) override;

protected:
    explicit NoCopyTextField(const platform::gfx::Rect& frame)
        : TextField(frame)
    {
    }
};
