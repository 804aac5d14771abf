#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "Src/Order/Model/OrderItemDataSource.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// Told when a kind becomes chosen and when the dimming layer is tapped.
class OrderItemSelectViewDelegate {
public:
    virtual ~OrderItemSelectViewDelegate() = default;
    virtual void changeThemeTitle(const std::string& title, long index) { (void)title, (void)index; }
    virtual void orderItemSelectViewbgButtonTapAction() { }
};

// The bill filter's drop-down: a grid of the kinds four to a row under the navigation bar, a tick on
// the chosen one, behind a dimming layer that closes it. Closed, its panel sits above the view out of
// sight; open, the panel is down and the dimming layer is in the owner's view.
class OrderItemSelectView : public CommonView {
public:
    static constexpr double kAnimation = 0.35;
    static constexpr const char* kTickImage = "redeem_success.png";

    static std::shared_ptr<OrderItemSelectView> initWithFrame(
        const platform::gfx::Rect& frame, long typeCode);
    ~OrderItemSelectView() override;

    void setDelegate(std::weak_ptr<OrderItemSelectViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setOrderItemDataArr(OrderSelectItemList items) { orderItemDataArr_ = std::move(items); }
    const OrderSelectItemList& orderItemDataArr() const { return orderItemDataArr_; }

    void initItemLayout(long typeCode);
    void itermAction(std::function<void(const std::string&)> block);
    void displayAllItemView();
    void refreshItemWithTypeCode(const std::string& typeCode);
    void refreshItemWith(long index);
    void touchbakcGroudEvent();

    std::string titileNameFromIndex(long index) const;
    std::string imageNameFromIndex(long index) const;
    std::string imageHightLightNameFromIndex(long index) const;
    std::string typecodeNameFromIndex(long index) const;
    std::string imageNameFromTypeCode(const std::string& typeCode) const;
    std::string titleNameFromTypeCode(const std::string& typeCode) const;

    bool isShowAllItem() const { return isShowAllItem_; }
    const std::shared_ptr<platform::ui::Button>& currentBtn() const { return currentBtn_; }
    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::Button>& bgViewBtn() const { return bgViewBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& selectedImageview() const { return selectedImageview_; }
    double btnWidth() const { return btnWidth_; }

protected:
    OrderItemSelectView();

private:
    void buttonPressed(platform::ui::Button& button);
    void placeTick(const platform::ui::Button& button);

    std::shared_ptr<platform::ui::Button> currentBtn_;
    std::shared_ptr<platform::ui::View> bgView_;
    double btnWidth_ = 0;
    double btnHeignt_ = 0;
    std::function<void(const std::string&)> iABlock_;
    bool isShowAllItem_ = false;
    std::shared_ptr<platform::ui::Button> bgViewBtn_;
    std::shared_ptr<platform::ui::ImageView> selectedImageview_;
    OrderSelectItemList orderItemDataArr_;
    std::weak_ptr<OrderItemSelectViewDelegate> delegate_;
};
