#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>

class QavSwitchListServiceDelegate {
public:
    virtual ~QavSwitchListServiceDelegate() = default;
    // YES once a switch list arrived and was stored; NO for a failure or a refused reply.
    virtual void getQavSwitchListCompletionWithResult(bool result) { (void)result; }
};

// Asks the back end for the switch list ("config/KVVersionSwitch.do", a GET with the plain parameters
// "platformType" "00", "versionName" and "osVersion") and keeps what it answers in GlobalDataCenter.
// A reply with "isSuccess" "T" replaces the stored list (a "data" that is no dictionary gives an
// empty list, every switch on); anything else keeps what was stored. Main thread.
class QavSwitchListService : public std::enable_shared_from_this<QavSwitchListService> {
public:
    static std::shared_ptr<QavSwitchListService> create();

    void setDelegate(const std::shared_ptr<QavSwitchListServiceDelegate>& delegate) { delegate_ = delegate; }
    void beginGetQavSwitchList();
    void parseQavSwitchListItem(const platform::Value& reply);

    static constexpr const char* kSwitchListPath = "config/KVVersionSwitch.do";

private:
    QavSwitchListService() = default;
    void tellDelegate(bool result);

    std::weak_ptr<QavSwitchListServiceDelegate> delegate_;
};
