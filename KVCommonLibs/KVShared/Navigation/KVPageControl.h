#pragma once

#include "Platform/UI/PageControl.h"

#include <memory>

// A page control whose dots are 6 by 6 points.
class KVPageControl : public platform::ui::PageControl {
public:
    static std::shared_ptr<KVPageControl> create(const platform::gfx::Rect& frame = {});
    void setCurrentPage(long page);
    void updateDots();

protected:
    explicit KVPageControl(const platform::gfx::Rect& frame)
        : PageControl(frame)
    {
    }
};
