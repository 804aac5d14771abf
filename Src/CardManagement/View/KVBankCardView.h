#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
}

// An add-card view: the owner's grouped table with a footer button "添加一张银行卡" that calls the
// owner's add action.
class KVBankCardView : public CommonView {
public:
    using AddAction = std::function<void()>;
    static std::shared_ptr<KVBankCardView> initWithFrame(
        const platform::gfx::Rect& frame, std::weak_ptr<CommonViewOwner> owner, AddAction addBankCardAction);

    const std::shared_ptr<platform::ui::View>& footView();
    const std::shared_ptr<platform::ui::Button>& addButton() const { return addButton_; }

protected:
    explicit KVBankCardView(const platform::gfx::Rect& frame)
        : CommonView(frame)
    {
    }

private:
    void build();
    AddAction addBankCardAction_;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Button> addButton_;
};
