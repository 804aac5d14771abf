#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"

std::shared_ptr<WQTransSMSValidationController> WQTransSMSValidationController::create()
{
    return std::shared_ptr<WQTransSMSValidationController>(new WQTransSMSValidationController());
}
