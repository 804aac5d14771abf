#pragma once

#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class ImageView;
}

// A 20-frame loading animation that follows the paged lists' header states: pulling (0) and
// loading (2) play it, normal (1) stops it.
class KVRefreshTableCustomView : public platform::ui::View {
public:
    static std::shared_ptr<KVRefreshTableCustomView> initWithFrame(
        const platform::gfx::Rect& frame, std::int32_t type);
    std::int32_t state() const { return state_; }
    void setState(std::int32_t state);
    std::int32_t viewType() const { return viewType_; }
    const std::shared_ptr<platform::ui::ImageView>& myImageView() const { return myImageView_; }

protected:
    explicit KVRefreshTableCustomView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void initialization();

    std::shared_ptr<platform::ui::ImageView> myImageView_;
    std::int32_t viewType_ = 0;
    std::int32_t state_ = 1;
};
