#pragma once

#include "Platform/UI/TextField.h"

#include <memory>
#include <string>

// A field filled only through its picker: it offers no copy, paste or select menu.
class WQCannotPerfrormActionTextField : public platform::ui::TextField {
public:
    static std::shared_ptr<WQCannotPerfrormActionTextField> create(const platform::gfx::Rect& frame = {});
    bool canPerformAction(const std::string& action) override;

protected:
    explicit WQCannotPerfrormActionTextField(const platform::gfx::Rect& frame)
        : TextField(frame)
    {
    }
};
