#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransHalfScreenSuccessfulViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"

std::shared_ptr<WQTransHalfScreenSuccessfulViewController> WQTransHalfScreenSuccessfulViewController::create()
{
    return std::shared_ptr<WQTransHalfScreenSuccessfulViewController>(
        new WQTransHalfScreenSuccessfulViewController());
}

WQTransHalfScreenSuccessfulViewController::WQTransHalfScreenSuccessfulViewController()
    : WQHalfScreenSuccessPage(WQCashierFlow::transfer())
{
}
