#pragma once

#include "Platform/UI/View.h"

#include <memory>

// The dimming view behind a popup: plain black, its alpha animated by the presentation.
class WQPopupBackgroundView : public platform::ui::View {
public:
    static std::shared_ptr<WQPopupBackgroundView> create(const platform::gfx::Rect& frame);

protected:
    using View::View;
};
