#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"

std::shared_ptr<QAVBaseNavgationController> QAVBaseNavgationController::create(
    std::shared_ptr<platform::ui::ViewController> root)
{
    auto nav = std::shared_ptr<QAVBaseNavgationController>(new QAVBaseNavgationController());
    if (root)
        nav->setViewControllers({ std::move(root) }, false);
    return nav;
}
