#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>

class WQMCashierInitModel;

// Where the transfer cashier's panel and its three blocks go: the panel at the popup height, the amount
// under the 50-point header, the pay-method row under it and the confirm button 15 points above the
// bottom. Setting the model recomputes them.
class WQTransCashierContentFrame {
public:
    WQTransCashierContentFrame();

    const std::shared_ptr<WQMCashierInitModel>& cashierViewModel() const { return cashierViewModel_; }
    void setCashierViewModel(std::shared_ptr<WQMCashierInitModel> model);
    double lineHeight() const { return lineHeight_; }
    const platform::gfx::Rect& cashierDeskF() const { return cashierDeskF_; }
    const platform::gfx::Rect& paymentAmountViewF() const { return paymentAmountViewF_; }
    const platform::gfx::Rect& payMethodViewF() const { return payMethodViewF_; }
    const platform::gfx::Rect& confirmPaymentButtonF() const { return confirmPaymentButtonF_; }
    void makeFrames();

private:
    std::shared_ptr<WQMCashierInitModel> cashierViewModel_;
    double lineHeight_ = 1;
    platform::gfx::Rect cashierDeskF_;
    platform::gfx::Rect paymentAmountViewF_;
    platform::gfx::Rect payMethodViewF_;
    platform::gfx::Rect confirmPaymentButtonF_;
};
