#pragma once

#include "KVRedPaper/Model/KVRedpaperSucessViewInfo.h"
#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// Version one of a success page: the picture, the title, the guidance text (a time task's end time and
// "抢红包", or "我的红包", emphasised on success), the large button and "查看详情" at the bottom, and under
// the button the code tip when a code is known. Built once; the page attaches the buttons' actions.
class KVSuccessVersionOneView : public platform::ui::View {
public:
    static std::shared_ptr<KVSuccessVersionOneView> initWithFrame(
        const platform::gfx::Rect& frame, const KVRedpaperSucessViewInfo& info);

    const std::shared_ptr<platform::ui::Label>& labguanggao() const { return labguanggao_; }
    const std::shared_ptr<platform::ui::Button>& btninvite() const { return btninvite_; }
    const std::shared_ptr<platform::ui::Button>& btnDetail() const { return btnDetail_; }
    // Null unless the code tip is shown.
    const std::shared_ptr<platform::ui::Label>& labTip() const { return labTip_; }

protected:
    explicit KVSuccessVersionOneView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build(const KVRedpaperSucessViewInfo& info);

    std::shared_ptr<platform::ui::Label> labguanggao_;
    std::shared_ptr<platform::ui::Button> btninvite_;
    std::shared_ptr<platform::ui::Button> btnDetail_;
    std::shared_ptr<platform::ui::Label> labTip_;
};
