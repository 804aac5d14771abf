#include "Src/TouchID/Model/KVTouchIDManager.h"

#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/Logger.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/GesturePassword/Model/GesturePasswordStore.h"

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

std::optional<Value> KVTouchIDManager::readTouchIDFromfile()
{
    bool missing = false;
    std::string error;
    auto value = kvPassReadEncryptedJSON(kFileName, InsureValidate::keychainDevice(), &missing, &error);
    if (missing) {
        // No file yet is the normal state before the first lock is set, not a fault.
        PLATFORM_LOG_DEBUG("read Touch-data-file from FileSystem failed!");
        return std::nullopt;
    }
    if (!value && !error.empty())
        PLATFORM_LOG_ERROR("decrypt touch-data failed! error = %s", error.c_str());
    return value;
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
    return kvPassWriteEncryptedJSON(dictionary, kFileName, "Touch-data");
}
