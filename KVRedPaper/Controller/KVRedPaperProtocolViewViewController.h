#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// The red-packet service agreement. Until its feature is built the page shows its title and what it was
// given.
class KVRedPaperProtocolViewViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperProtocolViewViewController> create();

    static constexpr const char* kTitle = "服务协议";

protected:
    KVRedPaperProtocolViewViewController() = default;
    void viewDidLoad() override;
};
