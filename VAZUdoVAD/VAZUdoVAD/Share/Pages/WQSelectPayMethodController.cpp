#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQSelectPayMethodController.h"

std::shared_ptr<WQSelectPayMethodController> WQSelectPayMethodController::create()
{
    return std::shared_ptr<WQSelectPayMethodController>(new WQSelectPayMethodController());
}
