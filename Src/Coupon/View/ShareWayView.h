#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <vector>

// The share chooser. Sharing platforms are outside this system: the chooser keeps what it was asked
// to share (title, content, link) and which time it was shown, for the host and tests.
class ShareWayView {
public:
    static std::shared_ptr<ShareWayView> create() { return std::make_shared<ShareWayView>(); }
    void setShareContentDict(platform::Value content) { content_ = std::move(content); }
    const platform::Value& shareContentDict() const { return content_; }
    void showShareWayChooseView();
    // The contents of every chooser shown in this process, oldest first.
    static std::vector<platform::Value>& sharedContents();

private:
    platform::Value content_;
};
