#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The grid of the six bill types: square buttons in three columns and two rows (tags 1000-1005 in
// the order water, electricity, gas, fixed-line phone, broadband, telecom), each with its icon, its
// pressed icon and its name, and thin grid lines. As wide as the screen less 10 points.
class LifePayItemView : public CommonView {
public:
    static constexpr long kFirstTag = 1000;
    static constexpr int kItemCount = 6;
    using Pressed = std::function<void(platform::ui::Button& button)>;

    // Each button's touch-up sends `pressed` with the button.
    static std::shared_ptr<LifePayItemView> initWithOwnerWithEvent(Pressed pressed);
    // "水费" … "通讯费", by grid index; empty outside 0-5.
    static std::string itemName(long index);

    const std::vector<std::string>& itemNameNormalList() const { return itemNameNormalList_; }
    const std::vector<std::string>& itemNamePressedList() const { return itemNamePressedList_; }
    double btnWidth() const { return btnWidth_; }
    double btnHeignt() const { return btnHeignt_; }
    const std::shared_ptr<platform::ui::Button>& itemBtn() const { return itemBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& backgroundImg() const { return backgroundImg_; }

    // Thin lines (0.5 point, DDDDDD) on the chosen edges of a view.
    static void drawLineTop(bool top, bool bottom, bool left, bool right, platform::ui::View& view);

protected:
    explicit LifePayItemView(const platform::gfx::Rect& frame);

private:
    void initImageList();
    void addButtomItems();

    Pressed pressed_;
    std::vector<std::string> itemNameNormalList_;
    std::vector<std::string> itemNamePressedList_;
    double btnWidth_ = 0;
    double btnHeignt_ = 0;
    std::shared_ptr<platform::ui::Button> itemBtn_;
    std::shared_ptr<platform::ui::ImageView> backgroundImg_;
};
