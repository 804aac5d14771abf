#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// One item of the detail page's share sheet: the icon button `shareWayBtn` (55 x 55, centred, 20
// from the top on a 4-inch screen, else 10) and the caption `shareWayLabel` under it (14 pt,
// #666666, centred). Each is made and added on first access.
class DetailShareImageView : public platform::ui::View {
public:
    static std::shared_ptr<DetailShareImageView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& shareWayBtn();
    const std::shared_ptr<platform::ui::Label>& shareWayLabel();

protected:
    explicit DetailShareImageView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Button> shareWayBtn_;
    std::shared_ptr<platform::ui::Label> shareWayLabel_;
};
