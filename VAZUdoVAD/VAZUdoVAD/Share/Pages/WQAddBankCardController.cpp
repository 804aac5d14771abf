#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"

std::shared_ptr<WQAddBankCardController> WQAddBankCardController::create()
{
    return std::shared_ptr<WQAddBankCardController>(new WQAddBankCardController());
}
