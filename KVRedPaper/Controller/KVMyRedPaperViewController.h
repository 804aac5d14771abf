#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// The user's own red packets by year. Until its feature is built the page shows its title and what it was
// given.
class KVMyRedPaperViewController : public CommonViewController {
public:
    static std::shared_ptr<KVMyRedPaperViewController> create();

    // Set by a page above that changed a task: the history reloads when it shows.
    bool isNeadRefresh() const { return isNeadRefresh_; }
    void setIsNeadRefresh(bool value) { isNeadRefresh_ = value; }

    static constexpr const char* kTitle = "我的红包";

protected:
    KVMyRedPaperViewController() = default;
    void viewDidLoad() override;

private:
    bool isNeadRefresh_ = false;
};
