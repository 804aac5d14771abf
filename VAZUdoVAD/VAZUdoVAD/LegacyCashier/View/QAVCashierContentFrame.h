#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>

class WQMCashierInitModel;

// The legacy cashier's layout inside its 300-point panel, one of six by the order's view scheme (simple
// password, complex password, no password) and whether the checked pay mode is credit pay that can be
// paid in instalments. A frame a layout does not set keeps its earlier value (zero at first); face-free
// orders (scheme 3) are laid out as the complex-password scheme, whose confirm button they need.
class QAVCashierContentFrame {
public:
    const std::shared_ptr<WQMCashierInitModel>& cashierViewModel() const { return cashierViewModel_; }
    void setCashierViewModel(std::shared_ptr<WQMCashierInitModel> model);
    void makeFrames(bool installments);
    // The scheme the layout follows (3 counts as 1).
    int viewScheme() const;

    platform::gfx::Rect cashierDeskF() const { return cashierDeskF_; }
    platform::gfx::Rect paymentAmountLableF() const { return paymentAmountLableF_; }
    platform::gfx::Point passcodeTextFieldC() const { return passcodeTextFieldC_; }
    platform::gfx::Rect confiremPaymentButtonF() const { return confiremPaymentButtonF_; }
    platform::gfx::Rect smallAmountNoPasscodeF() const { return smallAmountNoPasscodeF_; }
    platform::gfx::Rect payMethodLableF() const { return payMethodLableF_; }
    platform::gfx::Rect changePayMethodButtonF() const { return changePayMethodButtonF_; }
    platform::gfx::EdgeInsets changePayMethodButtonContentEdgeInsets() const { return changeInsets_; }
    platform::gfx::Rect protocolUrlButtonF() const { return protocolUrlButtonF_; }
    platform::gfx::Rect installmentButtonF() const { return installmentButtonF_; }

private:
    void makePasscodeFrames(double deskHeight, bool installments);
    void makeSmallAmountNoPasscodeFrames(bool installments);
    void makeLowerFrames(double lineTop, bool confirmButton);

    std::shared_ptr<WQMCashierInitModel> cashierViewModel_;
    platform::gfx::Rect cashierDeskF_ { 0, 0, 0, 0 };
    platform::gfx::Rect paymentAmountLableF_ { 0, 0, 0, 0 };
    platform::gfx::Point passcodeTextFieldC_ { 0, 0 };
    platform::gfx::Rect confiremPaymentButtonF_ { 0, 0, 0, 0 };
    platform::gfx::Rect smallAmountNoPasscodeF_ { 0, 0, 0, 0 };
    platform::gfx::Rect payMethodLableF_ { 0, 0, 0, 0 };
    platform::gfx::Rect changePayMethodButtonF_ { 0, 0, 0, 0 };
    platform::gfx::EdgeInsets changeInsets_;
    platform::gfx::Rect protocolUrlButtonF_ { 0, 0, 0, 0 };
    platform::gfx::Rect installmentButtonF_ { 0, 0, 0, 0 };
};
