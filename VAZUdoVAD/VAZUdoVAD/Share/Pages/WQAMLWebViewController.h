#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <memory>

// The web page of the advanced real-name check; as the top page of a component navigation
// controller shown as a popup it slides to the top edge.
// Its content is built on this class by the part of the component it belongs to.
class WQAMLWebViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQAMLWebViewController> create();

protected:
    WQAMLWebViewController() = default;
};
