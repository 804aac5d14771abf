#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// The task hall; `isfirst` marks an opening from the home page. Until its feature is built the page shows its
// title and what it was given.
class KVAssignmentHallViewController : public CommonViewController {
public:
    static std::shared_ptr<KVAssignmentHallViewController> create();

    bool isfirst() const { return isfirst_; }
    void setIsfirst(bool value) { isfirst_ = value; }

    static constexpr const char* kTitle = "任务大厅";

protected:
    KVAssignmentHallViewController() = default;
    void viewDidLoad() override;

private:
    bool isfirst_ = false;
};
