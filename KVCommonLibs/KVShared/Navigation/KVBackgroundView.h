#pragma once

#include "Platform/UI/View.h"

#include <memory>

// The three-slice box behind summary boxes: a 10-point top cap, a stretched middle and a 10-point
// bottom cap, each the screen's width less 8 points wide.
class KVBackgroundView : public platform::ui::View {
public:
    static std::shared_ptr<KVBackgroundView> initWithFrame(const platform::gfx::Rect& frame);

protected:
    explicit KVBackgroundView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
};
