#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>

// The page that changes the pay password knowing the old one; a titled page until that flow is built.
class ModifyPayPasswordViewController : public KVNamedPage {
public:
    static constexpr const char* kClassName = "ModifyPayPasswordViewController";
    static std::shared_ptr<ModifyPayPasswordViewController> create();

protected:
    ModifyPayPasswordViewController();
};
