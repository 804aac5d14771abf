#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

class KVHallViewViewDelegate {
public:
    virtual ~KVHallViewViewDelegate() = default;
    // Sent on every tab tap, also of the tab already selected (0 not joined, 1 launched, 2 joined).
    virtual void footSelectAtIndex(long index) = 0;
};

// The task hall's light grey panel below the navigation bar, with the bar of three tabs at the foot of
// the screen ("未参与的", "我发起的", "我参与的"). It keeps only which tab looks selected; the page keeps
// the list shown.
class KVHallView : public CommonView {
public:
    static std::shared_ptr<KVHallView> initWithFrame(
        const platform::gfx::Rect& frame, std::weak_ptr<CommonViewOwner> owner = {});

    void setDelegate(std::weak_ptr<KVHallViewViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::View>& footView();
    const std::vector<std::shared_ptr<platform::ui::Button>>& arrayBtn() const { return arrayBtn_; }
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& arrayImage() const { return arrayImage_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& arrayLab() const { return arrayLab_; }

    // A tab button's action.
    void changeFootBtn(platform::ui::Button& sender);

    static const std::vector<std::string>& titles();

protected:
    using CommonView::CommonView;

private:
    std::weak_ptr<KVHallViewViewDelegate> delegate_;
    std::shared_ptr<platform::ui::View> footView_;
    std::vector<std::shared_ptr<platform::ui::Button>> arrayBtn_;
    std::vector<std::shared_ptr<platform::ui::ImageView>> arrayImage_;
    std::vector<std::shared_ptr<platform::ui::Label>> arrayLab_;
};
