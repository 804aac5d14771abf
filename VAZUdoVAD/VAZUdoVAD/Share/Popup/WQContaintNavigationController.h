#pragma once

#include "Platform/UI/NavigationController.h"

#include <memory>

// The navigation controller inside the cashier's popup container: a clear view, so the dimmed page
// behind shows above the sheet.
class WQContaintNavigationController : public platform::ui::NavigationController {
public:
    static std::shared_ptr<WQContaintNavigationController> create(
        std::shared_ptr<platform::ui::ViewController> root);

protected:
    WQContaintNavigationController();
    void viewDidLoad() override;
};
