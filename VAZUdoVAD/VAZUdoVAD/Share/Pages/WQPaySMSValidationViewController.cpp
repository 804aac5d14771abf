#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"

std::shared_ptr<WQPaySMSValidationViewController> WQPaySMSValidationViewController::create()
{
    return std::shared_ptr<WQPaySMSValidationViewController>(new WQPaySMSValidationViewController());
}
