#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayBindingPhoneViewController.h"

std::shared_ptr<WQPayBindingPhoneViewController> WQPayBindingPhoneViewController::create()
{
    return std::shared_ptr<WQPayBindingPhoneViewController>(new WQPayBindingPhoneViewController());
}
