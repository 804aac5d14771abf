#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The recognition page's head bar: the back button, the title and the torch switch (selected: on).
class KVQCRHeadView : public platform::ui::View {
public:
    static std::shared_ptr<KVQCRHeadView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::Button>& rightBarBtn() const { return rightBarBtn_; }
    const std::shared_ptr<platform::ui::Label>& labTitle() const { return labTitle_; }

private:
    explicit KVQCRHeadView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void build();
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Button> rightBarBtn_;
    std::shared_ptr<platform::ui::Label> labTitle_;
};
