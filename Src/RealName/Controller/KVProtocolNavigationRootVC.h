#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}

// The first page of a real-name flow: type 2 the identity-card page; type 1 the bound-phone page when
// the signed-in record has no bound phone, else the identity-card page; other types none.
class KVProtocolNavigationRootVC {
public:
    static std::shared_ptr<platform::ui::ViewController> rootViewControllerWithType(unsigned long type);
};
