#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {
class Button;
}

// The transfer cashier's pay-method list inside the popup: one row per pay mode of the order (usable
// ones can be picked), "选择付款方式" as title. Picking a row hands its index to the cashier and goes
// back; the header's button goes back to the cashier, or, when the list is the popup's first screen,
// closes it and ends the order as cancelled.
class WQTransSelectPayMethodController : public WQBaseViewController {
public:
    static std::shared_ptr<WQTransSelectPayMethodController> create();

    bool isFirstIn() const { return isFirstIn_; }
    void setIsFirstIn(bool first) { isFirstIn_ = first; }
    void setSelectionPayMethodHandler(std::function<void(long index)> handler)
    {
        selectionPayMethodHandler_ = std::move(handler);
    }
    const std::vector<std::shared_ptr<platform::ui::Button>>& rows() const { return rows_; }
    void selectPayMethodAtIndex(long index);
    void backAction();

protected:
    WQTransSelectPayMethodController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void reloadRows();

    bool isFirstIn_ = false;
    std::function<void(long)> selectionPayMethodHandler_;
    std::vector<std::shared_ptr<platform::ui::Button>> rows_;
};
