#pragma once

#include "Platform/UI/View.h"

#include <memory>

// The chat list's footer once the session ended, 122 points high: the system tip in three grey lines
// and the "会话结束" badge. The same wording whatever ended the session.
class KVSessionEndView : public platform::ui::View {
public:
    static constexpr double kHeight = 122;
    static std::shared_ptr<KVSessionEndView> create();

protected:
    explicit KVSessionEndView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
};
