#include "Src/GesturePassword/Model/GestureLockPages.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

namespace {
std::function<void(const std::string&)>& deviceLockRecorder()
{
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

void markTouchIDGuideShown()
{
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(platform::Value("isGuideShow"), Config::currentConfig().username());
    defaults.synchronize();
}
