#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The first-visit guide over the whole window: a dimmed screen with a picture pointing at the scan
// button and a button that closes it. It takes every touch, so nothing under it reacts while it shows.
class KVOCRNewGuideView : public platform::ui::View {
public:
    static std::shared_ptr<KVOCRNewGuideView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& pictureView() const { return picture_; }
    const std::shared_ptr<platform::ui::Button>& button() const { return button_; }
    // Moves the picture's top edge and puts the button `gap` below the picture.
    void placePicture(double top, double gap);

protected:
    explicit KVOCRNewGuideView(const platform::gfx::Rect& frame);

private:
    void build();
    std::shared_ptr<platform::ui::ImageView> picture_;
    std::shared_ptr<platform::ui::Button> button_;
};
