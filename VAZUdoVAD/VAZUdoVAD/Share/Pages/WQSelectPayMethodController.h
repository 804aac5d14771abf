#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>

// The half-screen list of pay methods; shown as a popup it stops near the middle of the screen.
// Its content is built on this class by the part of the component it belongs to.
class WQSelectPayMethodController : public WQBaseViewController {
public:
    static std::shared_ptr<WQSelectPayMethodController> create();

protected:
    WQSelectPayMethodController() = default;
};
