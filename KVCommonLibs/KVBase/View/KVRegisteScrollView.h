#pragma once

#include "Platform/UI/ScrollView.h"

#include <memory>

// A plain scroll view for form pages: no indicators, clear, bouncing. `create()` fills the screen with
// insets 10, 5, 10, 5; `create(frame)` keeps the frame with no insets.
class KVRegisteScrollView : public platform::ui::ScrollView {
public:
    static std::shared_ptr<KVRegisteScrollView> create();
    static std::shared_ptr<KVRegisteScrollView> create(const platform::gfx::Rect& frame);

private:
    KVRegisteScrollView(const platform::gfx::Rect& frame, platform::gfx::EdgeInsets insets);
};
