#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The hall's "我的红包" bar button with a badge of the packets waiting to be opened.
class KVMyRedPaperCustomBarItemView : public platform::ui::View {
public:
    static std::shared_ptr<KVMyRedPaperCustomBarItemView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& rightBarBtn() const { return rightBarBtn_; }
    const std::shared_ptr<platform::ui::Label>& openNumLabel() const { return openNumLabel_; }
    // Hidden for 0, the number below 100, "•••" from 100 on.
    void setOpenNumLabelWithNum(long number);

protected:
    using View::View;

private:
    std::shared_ptr<platform::ui::Button> rightBarBtn_;
    std::shared_ptr<platform::ui::Label> openNumLabel_;
};

// The text of a count badge: empty (hidden) for 0 or less, the number below 100, "•••" from 100 on.
std::string redPaperBadgeText(long number);
