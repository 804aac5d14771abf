#pragma once

#include "Platform/UI/View.h"

// The holder of the round "more" bar button: it takes touches from x 0 up to (not including) 140,
// whatever the y, so the 44-point button reacts well to the right of its own frame.
class KVUIBarContainerView : public platform::ui::View {
public:
    static std::shared_ptr<KVUIBarContainerView> create(const platform::gfx::Rect& frame);
    bool pointInside(platform::gfx::Point point, const platform::ui::Event* event) const override;

protected:
    explicit KVUIBarContainerView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
};
