#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// How the two kinds of task are played. Until its feature is built the page shows its title and what it was
// given.
class KVRedPaperIntroduceViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperIntroduceViewController> create();

    static constexpr const char* kTitle = "玩法介绍";

protected:
    KVRedPaperIntroduceViewController() = default;
    void viewDidLoad() override;
};
