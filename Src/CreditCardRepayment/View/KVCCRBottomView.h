#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
}

// A bottom bar with one screen-wide 50-point button along its bottom edge (card-slot corners and a
// shadow strip above it). It sets no title and no action; the caller does.
class KVCCRBottomView : public platform::ui::View {
public:
    static constexpr double kButtonHeight = 50;
    static std::shared_ptr<KVCCRBottomView> create(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Button>& repaymentBtn() const { return repaymentBtn_; }

protected:
    explicit KVCCRBottomView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::Button> repaymentBtn_;
};
