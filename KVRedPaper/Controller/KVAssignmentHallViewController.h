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
    // Set by a page above that changed a task (a join, an open, a grab): the hall reloads when it shows.
    bool isHallNeedRefresh() const { return isHallNeedRefresh_; }
    void setIsHallNeedRefresh(bool value) { isHallNeedRefresh_ = value; }

    static constexpr const char* kTitle = "任务大厅";

protected:
    KVAssignmentHallViewController() = default;
    void viewDidLoad() override;

private:
    bool isfirst_ = false;
    bool isHallNeedRefresh_ = false;
};
