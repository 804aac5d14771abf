#pragma once

#include <memory>

class QavSwitchListServiceDelegate {
public:
    virtual ~QavSwitchListServiceDelegate() = default;
    // YES when the switch list asks for the version alert.
    virtual void getQavSwitchListCompletionWithResult(bool result) = 0;
};

// The server switch list's query, until the switch-list feature sends it: records the request and
// leaves GlobalDataCenter without a list (every switch reads as on) and the delegate untold, as while
// the answer is on its way.
class QavSwitchListService {
public:
    void setDelegate(const std::shared_ptr<QavSwitchListServiceDelegate>& delegate) { delegate_ = delegate; }
    void beginGetQavSwitchList();

private:
    std::weak_ptr<QavSwitchListServiceDelegate> delegate_;
};
