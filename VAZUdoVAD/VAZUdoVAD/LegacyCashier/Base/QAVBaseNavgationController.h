#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"

#include <memory>

// The navigation controller in which the caller's page presents every full-screen flow of the legacy
// cashier (the SMS check, card adding, agreements): the component's bar, light status bar, its
// orientations and no simultaneous touches, as for the other cashiers.
class QAVBaseNavgationController : public WQBaseNavgationController {
public:
    static std::shared_ptr<QAVBaseNavgationController> create(
        std::shared_ptr<platform::ui::ViewController> root);

protected:
    QAVBaseNavgationController() = default;
};
