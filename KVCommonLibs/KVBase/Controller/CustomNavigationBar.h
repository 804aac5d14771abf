#pragma once

#include "Platform/UI/NavigationBar.h"

// A navigation bar that draws "home_plane_nav_backgound.png" over its whole frame.
class CustomNavigationBar : public platform::ui::NavigationBar {
public:
    static std::shared_ptr<CustomNavigationBar> create(const platform::gfx::Rect& frame = {});
    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit CustomNavigationBar(const platform::gfx::Rect& frame)
        : NavigationBar(frame)
    {
    }
};
