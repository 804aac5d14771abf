#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// The how-to-play page of one kind of task: `num` 1 people-count, 2 time. Until its feature is built the page
// shows its title and what it was given.
class KVRedPaperIntroduceDetailViewController : public CommonViewController {
public:
    static std::shared_ptr<KVRedPaperIntroduceDetailViewController> create();

    long num() const { return num_; }
    void setNum(long value) { num_ = value; }

    static constexpr const char* kTitle = "玩法介绍";

protected:
    KVRedPaperIntroduceDetailViewController() = default;
    void viewDidLoad() override;

private:
    long num_ = 0;
};
