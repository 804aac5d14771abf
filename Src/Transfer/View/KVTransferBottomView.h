#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
}

// A bottom bar for a transfer home: a background with two card-slot notches and a shadow, and two
// buttons side by side, "转账到普路摩" on the left half and "转账到银行卡" on the right. The owner adds the
// buttons' actions.
class KVTransferBottomView : public platform::ui::View {
public:
    static std::shared_ptr<KVTransferBottomView> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<platform::ui::Button>& transferToCardBtn() const { return transferToCardBtn_; }
    const std::shared_ptr<platform::ui::Button>& transferToAccountBtn() const
    {
        return transferToAccountBtn_;
    }

protected:
    explicit KVTransferBottomView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void build();
    std::shared_ptr<platform::ui::Button> transferToCardBtn_;
    std::shared_ptr<platform::ui::Button> transferToAccountBtn_;
};
