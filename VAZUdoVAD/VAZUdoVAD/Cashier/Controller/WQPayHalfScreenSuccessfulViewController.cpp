/*
 * Ties the shared half-screen success page to the payment flow by passing WQCashierFlow::payment()
 * to its base; the class adds no behaviour of its own, only creation and destruction.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayHalfScreenSuccessfulViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"

std::shared_ptr<WQPayHalfScreenSuccessfulViewController> WQPayHalfScreenSuccessfulViewController::create()
{
    return std::shared_ptr<WQPayHalfScreenSuccessfulViewController>(
        new WQPayHalfScreenSuccessfulViewController());
}

WQPayHalfScreenSuccessfulViewController::WQPayHalfScreenSuccessfulViewController()
    : WQHalfScreenSuccessPage(WQCashierFlow::payment())
{
}

WQPayHalfScreenSuccessfulViewController::~WQPayHalfScreenSuccessfulViewController() = default;
