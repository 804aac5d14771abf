#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The cashier's amount row: the amount to pay in large type and, under it, the undiscounted price
// struck through when a discount applies; a hairline at its foot. Callers set the labels' texts.
class WQPayAmountView : public platform::ui::View {
public:
    static std::shared_ptr<WQPayAmountView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& originalCostLabel() const { return originalCostLabel_; }
    const std::shared_ptr<platform::ui::View>& line() const { return line_; }

protected:
    explicit WQPayAmountView(const platform::gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void build();

    double lineHeight_ = 0.5;
    std::shared_ptr<platform::ui::View> line_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> originalCostLabel_;
};
