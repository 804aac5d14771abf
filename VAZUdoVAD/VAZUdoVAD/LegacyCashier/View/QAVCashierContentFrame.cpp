/*
 * Computes the cashier panel's frames from the order model. Setting the model decides whether an
 * instalment line is needed, then makeFrames picks a layout by view scheme; each layout places its
 * upper part and ends in makeLowerFrames for the pay-method line. The instalment line adds 18
 * points and moves what lies below it by that much. The result is a snapshot: a later change of
 * the checked mode shows only after the frames are made again.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVCashierContentFrame.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"

using platform::gfx::Point;
using platform::gfx::Rect;

namespace {

constexpr double kQAVPanelWidth = 300;
constexpr double kQAVLineHeight = 30;
constexpr double kQAVInstalmentGrowth = 18;

} // namespace

// A null model gives scheme -1, which matches no case in makeFrames, so the earlier frames stay.
void QAVCashierContentFrame::setCashierViewModel(std::shared_ptr<WQMCashierInitModel> model)
{
    cashierViewModel_ = std::move(model);
    bool installments = false;
    if (cashierViewModel_) {
        for (const auto& mode : cashierViewModel_->payModeStamp()) {
            if (mode && mode->isChecked() && mode->payMode().value_or("") == "CreditPay"
                && mode->canInstallment()) {
                installments = true;
                break;
            }
        }
    }
    makeFrames(installments);
}

int QAVCashierContentFrame::viewScheme() const
{
    const int scheme = cashierViewModel_ ? cashierViewModel_->currentViewScheme() : -1;
    return scheme == 3 ? 1 : scheme;
}

void QAVCashierContentFrame::makeFrames(bool installments)
{
    switch (viewScheme()) {
    case 0:
        // With no confirm button the desk ends at the pay-method line's bottom: 161.5 + 30 =
        // 191.5.
        makePasscodeFrames(191.5, installments);
        break;
    case 1:
        makePasscodeFrames(241.5, installments);
        // The button starts where the pay-method line ends, 191.5 or 209.5, and its 50 points
        // reach the desk's bottom, 241.5 or 259.5.
        confiremPaymentButtonF_ = Rect(0, installments ? 209.5 : 191.5, kQAVPanelWidth, 50);
        break;
    case 2:
        makeSmallAmountNoPasscodeFrames(installments);
        break;
    default:
        break;
    }
}

void QAVCashierContentFrame::makePasscodeFrames(double deskHeight, bool installments)
{
    const double grow = installments ? kQAVInstalmentGrowth : 0;
    cashierDeskF_ = Rect(0, 0, kQAVPanelWidth, deskHeight + grow);
    paymentAmountLableF_ = Rect(0, 50, kQAVPanelWidth, 52);
    if (installments) {
        // The instalment line sits 12 points into the amount line; the password lies 22 below it.
        installmentButtonF_ = Rect(0, paymentAmountLableF_.maxY() - 12, kQAVPanelWidth, kQAVLineHeight);
        // The amount line ends at 102, so the button spans 90 to 120 and the centre is 142, which
        // is the plain layout's 124 plus 18.
        passcodeTextFieldC_ = Point(kQAVPanelWidth / 2, installmentButtonF_.maxY() + 22);
    } else {
        passcodeTextFieldC_ = Point(kQAVPanelWidth / 2, 124);
    }
    makeLowerFrames(161.5 + grow, false);
}

void QAVCashierContentFrame::makeSmallAmountNoPasscodeFrames(bool installments)
{
    const double grow = installments ? kQAVInstalmentGrowth : 0;
    cashierDeskF_ = Rect(0, 0, kQAVPanelWidth, 241.5 + grow);
    paymentAmountLableF_ = Rect(0, 50, kQAVPanelWidth, 62.5);
    if (installments)
        installmentButtonF_ = Rect(0, paymentAmountLableF_.maxY() - 12, kQAVPanelWidth, kQAVLineHeight);
    // With instalments the button spans 100.5 to 130.5 and this frame starts at 130.5, right below
    // it.
    smallAmountNoPasscodeF_ = Rect(0, 112.5 + grow, kQAVPanelWidth, 47.5);
    makeLowerFrames(161.5 + grow, true);
}

void QAVCashierContentFrame::makeLowerFrames(double lineTop, bool confirmButton)
{
    payMethodLableF_ = Rect(15, lineTop, 240, kQAVLineHeight);
    changePayMethodButtonF_ = Rect(0, lineTop, kQAVPanelWidth, kQAVLineHeight);
    changeInsets_ = platform::gfx::EdgeInsets(11, 251, 9, 15);
    protocolUrlButtonF_ = Rect(0, 0, 190, kQAVLineHeight);
    // Only the no-password layout asks for the button here; scheme 1 sets the same position itself
    // in makeFrames.
    if (confirmButton)
        confiremPaymentButtonF_ = Rect(0, lineTop + kQAVLineHeight, kQAVPanelWidth, 50);
}
