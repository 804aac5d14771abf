#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The foot of one mode of the launch form: the everyone-or-a-count line (time mode only), the launch
// button ("发起红包", disabled at first), the agreement check box (normal = agreed, selected = not),
// the agreement link and the foot note.
class KVRedPaperMyLaunchTaskFootView : public platform::ui::View {
public:
    static std::shared_ptr<KVRedPaperMyLaunchTaskFootView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& labBtnTop() const { return labBtnTop_; }
    const std::shared_ptr<platform::ui::Button>& btnChange() const { return btnChange_; }
    const std::shared_ptr<platform::ui::Button>& btnLaunchRedPaper() const { return btnLaunchRedPaper_; }
    const std::shared_ptr<platform::ui::Button>& btnagree() const { return btnagree_; }
    const std::shared_ptr<platform::ui::Button>& btnxieyi() const { return btnxieyi_; }
    const std::shared_ptr<platform::ui::Label>& labFoot() const { return labFoot_; }

    // Enabled: f15641 and touchable; disabled: f29d91 and untouchable.
    void setLaunchEnabled(bool enabled);
    bool isLaunchEnabled() const;
    // Puts the switch line's button after its text.
    void layoutSwitchLine();

protected:
    explicit KVRedPaperMyLaunchTaskFootView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build();

    std::shared_ptr<platform::ui::Label> labBtnTop_;
    std::shared_ptr<platform::ui::Button> btnChange_;
    std::shared_ptr<platform::ui::Button> btnLaunchRedPaper_;
    std::shared_ptr<platform::ui::Button> btnagree_;
    std::shared_ptr<platform::ui::Button> btnxieyi_;
    std::shared_ptr<platform::ui::Label> labFoot_;
};
