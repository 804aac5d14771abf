#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>

// The complete-information page in its least form: until the information can be completed here, it
// says where to do so, and "完成" ends its flow (the flow's delegate hears YES) and closes it. The
// pushing page sets its title. Main thread.
class KVCompleteInfoViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVCompleteInfoViewController";
    static std::shared_ptr<KVCompleteInfoViewController> create();

    void finish();

protected:
    KVCompleteInfoViewController() = default;
    void viewDidLoad() override;
};
