#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// A page that adds nothing to the base page; no flow opens it.
class OpenFastFunWithCardInfoViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "OpenFastFunWithCardInfoViewController";
    static std::shared_ptr<OpenFastFunWithCardInfoViewController> create();

protected:
    OpenFastFunWithCardInfoViewController() = default;
};
