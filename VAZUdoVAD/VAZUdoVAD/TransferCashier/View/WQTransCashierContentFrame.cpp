#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransCashierContentFrame.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/UI/Screen.h"

using platform::gfx::Rect;

WQTransCashierContentFrame::WQTransCashierContentFrame()
    : lineHeight_(1.0 / platform::ui::Screen::mainScreen().scale())
{
}

void WQTransCashierContentFrame::setCashierViewModel(std::shared_ptr<WQMCashierInitModel> model)
{
    cashierViewModel_ = std::move(model);
    makeFrames();
}

void WQTransCashierContentFrame::makeFrames()
{
    const auto& screen = WQMainScreenManager::sharedInstance();
    const double width = screen.deviceWidth();
    const double height = screen.presentHeight();
    cashierDeskF_ = Rect(0, 0, width, height);
    paymentAmountViewF_ = Rect(0, 50, width, 89);
    payMethodViewF_ = Rect(0, paymentAmountViewF_.maxY(), width, 49);
    confirmPaymentButtonF_ = Rect(14, height - 40 - 15, width - 28, 40);
}
