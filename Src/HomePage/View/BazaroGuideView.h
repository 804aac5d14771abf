#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// A card that recommends installing the shopping app: a white card, the app's icon, a short text and
// the button "立即安装", which opens the shopping app when it is installed, else its download page
// (both addresses are settings, KVHomePageSettings). Sizes follow the screen. Main thread.
class BazaroGuideView : public CommonView {
public:
    static std::shared_ptr<BazaroGuideView> initWithFrame(const platform::gfx::Rect& frame);

    static constexpr const char* kDescription
        = "特萨罗巴扎罗，正品好货天天低价。安装特萨罗巴扎罗客户端，用普路摩钱包付款，购物更省心。";

    const std::shared_ptr<platform::ui::ImageView>& backGroundImageView();
    const std::shared_ptr<platform::ui::ImageView>& iconView();
    const std::shared_ptr<platform::ui::Label>& descLbl();
    const std::shared_ptr<platform::ui::Button>& downloadBtn();
    void buttonPressed();

protected:
    explicit BazaroGuideView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::ImageView> backGroundImageView_;
    std::shared_ptr<platform::ui::ImageView> iconView_;
    std::shared_ptr<platform::ui::Label> descLbl_;
    std::shared_ptr<platform::ui::Button> downloadBtn_;
};
