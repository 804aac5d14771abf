#include "Src/TouchID/Model/KVTouchIDManager.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/DeviceLock/KVPassKeyedFile.h"

using platform::Value;

std::string touchDataDirectoryPath()
{
    return KVPassDirectoryPath();
}

KVTouchIDManager& KVTouchIDManager::sharedInstance()
{
    static KVTouchIDManager* instance = new KVTouchIDManager();
    return *instance;
}

void KVTouchIDManager::reset()
{
    touchDataDic_ = Value();
}

std::string KVTouchIDManager::userName() const
{
    const std::string name = Config::currentConfig().username();
    if (name == "null" || name == "(null)")
        return {};
    return name;
}

namespace {

// Older versions encrypted the file under the keychain device id.
KVPassKeyedFile touchKeyedFile()
{
    return { KVTouchIDManager::kFileName, KVTouchIDManager::kKeyAccount, "Touch-data", "touch-data",
        { InsureValidate::keychainDevice() } };
}

} // namespace

std::optional<std::string> KVTouchIDManager::touchFileKey()
{
    return kvPassFileKey(touchKeyedFile());
}

std::optional<Value> KVTouchIDManager::readTouchIDFromfile()
{
    return kvPassReadKeyedJSON(touchKeyedFile());
}

Value& KVTouchIDManager::touchDataDic()
{
    if (!touchDataDic_.isDictionary() || touchDataDic_.dictionaryItems().empty()) {
        auto read = readTouchIDFromfile();
        touchDataDic_ = read && read->isDictionary() ? *read : Value::dictionary();
    }
    return touchDataDic_;
}

std::optional<Value> KVTouchIDManager::currentTouchData()
{
    const Value& entry = touchDataDic()[userName()];
    if (!entry.isDictionary())
        return std::nullopt;
    return entry;
}

long KVTouchIDManager::isOpenedTouchID()
{
    auto record = currentTouchData();
    if (!record)
        return 0;
    const Value& open = (*record)["isopen"];
    if (open.isString() && open.string() == "yes")
        return 1;
    if (open.isString() && open.string() == "no")
        return 2;
    return 0;
}

bool KVTouchIDManager::updateTouchIDOpenData(const std::optional<TouchIDOpenDataDTO>& dto)
{
    if (!dto)
        return false;
    Value& dictionary = touchDataDic();
    dictionary.set(userName(), Value::dictionary({ { "isopen", Value(dto->isOpen ? "yes" : "no") } }));
    return writeTouchIDData(dictionary);
}

bool KVTouchIDManager::writeTouchIDData(const Value& dictionary)
{
    return kvPassWriteKeyedJSON(dictionary, touchKeyedFile());
}
