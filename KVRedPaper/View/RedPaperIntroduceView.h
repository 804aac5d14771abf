#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
}

// The first-use introduction of the red-packet home page: a dimmed backdrop, the picture of how the
// game goes and a close button, to which the page attaches the closing.
class RedPaperIntroduceView : public platform::ui::View {
public:
    static std::shared_ptr<RedPaperIntroduceView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& quxiaoBtn() const { return quxiaoBtn_; }

protected:
    explicit RedPaperIntroduceView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::Button> quxiaoBtn_;
};
