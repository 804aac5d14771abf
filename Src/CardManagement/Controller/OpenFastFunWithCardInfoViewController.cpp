#include "Src/CardManagement/Controller/OpenFastFunWithCardInfoViewController.h"

std::shared_ptr<OpenFastFunWithCardInfoViewController> OpenFastFunWithCardInfoViewController::create()
{
    return std::shared_ptr<OpenFastFunWithCardInfoViewController>(
        new OpenFastFunWithCardInfoViewController());
}
