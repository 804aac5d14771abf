/*
 * Sends one click code to the analytics collector as a key array with a matching value array, then
 * passes the same code to a recorder held for the whole process.
 */
#include "Src/Assets/Model/AssetsClicks.h"

#include "Platform/Foundation/Value.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

namespace AssetsClicks {

namespace {
std::function<void(const std::string&)>& recorder()
{
    // Built on first use and empty until one is set; setting an empty function turns recording off
    // again.
    static std::function<void(const std::string&)> value;
    return value;
}
} // namespace

void send(const std::string& code)
{
    VQXIOSKVDataCollection::CustomEventCollection("click",
        platform::Value::array({ platform::Value("clickno") }),
        platform::Value::array({ platform::Value(code) }));
    if (recorder())
        recorder()(code);
}

void setRecorder(std::function<void(const std::string& code)> value)
{
    recorder() = std::move(value);
}

} // namespace AssetsClicks
