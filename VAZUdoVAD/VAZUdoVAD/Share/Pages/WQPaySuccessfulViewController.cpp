#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"

std::shared_ptr<WQPaySuccessfulViewController> WQPaySuccessfulViewController::create()
{
    return std::shared_ptr<WQPaySuccessfulViewController>(new WQPaySuccessfulViewController());
}
