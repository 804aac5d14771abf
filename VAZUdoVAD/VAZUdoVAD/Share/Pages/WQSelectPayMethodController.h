#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <functional>
#include <memory>

class WQInstallmentController;

// The half-screen list of pay methods; shown as a popup it stops near the middle of the screen.
// Its content is built on this class by the part of the component it belongs to.
class WQSelectPayMethodController : public WQBaseViewController {
public:
    using SelectionHandler = std::function<void(long index)>;

    static std::shared_ptr<WQSelectPayMethodController> create();

    // Whether the list is the first page the cashier shows.
    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    const SelectionHandler& selectionPayMethodHandler() const { return selectionPayMethodHandler_; }
    void setSelectionPayMethodHandler(SelectionHandler handler)
    {
        selectionPayMethodHandler_ = std::move(handler);
    }
    const std::shared_ptr<WQInstallmentController>& installmentController() const
    {
        return installmentController_;
    }
    void setInstallmentController(std::shared_ptr<WQInstallmentController> page)
    {
        installmentController_ = std::move(page);
    }

protected:
    WQSelectPayMethodController() = default;

private:
    bool isFirstIn_ = false;
    SelectionHandler selectionPayMethodHandler_;
    std::shared_ptr<WQInstallmentController> installmentController_;
};
