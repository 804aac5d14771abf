#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"

std::shared_ptr<WQNoActivationPaySuccessViewController> WQNoActivationPaySuccessViewController::create()
{
    return std::shared_ptr<WQNoActivationPaySuccessViewController>(
        new WQNoActivationPaySuccessViewController());
}
