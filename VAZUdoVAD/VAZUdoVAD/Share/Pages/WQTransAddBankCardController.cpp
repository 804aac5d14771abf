#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"

std::shared_ptr<WQTransAddBankCardController> WQTransAddBankCardController::create()
{
    return std::shared_ptr<WQTransAddBankCardController>(new WQTransAddBankCardController());
}
