/*
 * Sends a click code to the installed recorder or, when there is none, to the data collection as a
 * "click" event.
 */
#include "Src/Global/DeviceLock/DeviceLockClick.h"

#include "Platform/Foundation/Value.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

namespace {
std::function<void(const std::string&)>& deviceLockRecorder()
{
    // Created empty on first use, so reports go to the data collection until a recorder is set.
    static std::function<void(const std::string&)> recorder;
    return recorder;
}
} // namespace

void deviceLockClick(const std::string& code)
{
    if (deviceLockRecorder()) {
        deviceLockRecorder()(code);
        return;
    }
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", platform::Value::array({ "clickno" }), platform::Value::array({ code }));
}

void setDeviceLockClickRecorder(std::function<void(const std::string& code)> recorder)
{
    deviceLockRecorder() = std::move(recorder);
}
