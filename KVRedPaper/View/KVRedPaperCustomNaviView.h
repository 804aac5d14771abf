#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The red-packet home page's own navigation bar: a back button, the title "拼手气红包", the
// "我的红包" button, the "设置" button beside the back button and, over its corner, the badge of packets
// waiting to be opened. The owner adds its own actions to the buttons.
class KVRedPaperCustomNaviView : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperCustomNaviView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::Button>& rightBarBtn() const { return rightBarBtn_; }
    const std::shared_ptr<platform::ui::Button>& setBtn() const { return setBtn_; }
    const std::shared_ptr<platform::ui::Label>& openNumLabel() const { return openNumLabel_; }

    // 0 hides the badge; below 100 shows the count; from 100 on "•••".
    void setOpenNumLabelWithNum(long count);
    // The badge's text for a count, empty when it is hidden.
    static std::string badgeText(long count);

protected:
    explicit KVRedPaperCustomNaviView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build();

    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Button> rightBarBtn_;
    std::shared_ptr<platform::ui::Button> setBtn_;
    std::shared_ptr<platform::ui::Label> openNumLabel_;
};
