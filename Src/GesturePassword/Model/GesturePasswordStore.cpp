#include "Src/GesturePassword/Model/GesturePasswordStore.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"

namespace {

bool gestureStoreIsJSONObject(const platform::Value& value)
{
    if (value.isArray()) {
        for (const auto& item : value.arrayItems())
            if (!gestureStoreIsJSONObject(item))
                return false;
        return true;
    }
    if (value.isDictionary()) {
        for (const auto& [key, item] : value.dictionaryItems())
            if (!gestureStoreIsJSONObject(item))
                return false;
        return true;
    }
    return value.isString() || value.isNumber() || value.isNull();
}

} // namespace

bool kvPassWriteEncryptedJSON(const platform::Value& value, const std::string& fileName, const char* what)
{
    if (!(value.isArray() || value.isDictionary()) || !gestureStoreIsJSONObject(value)) {
        PLATFORM_LOG_ERROR("encrypt %s failed!", what);
        return false;
    }
    const std::string json = value.toJSON(true);
    auto cipher = CryptoUtil::encryptPBEData(
        platform::dataFromString(json), InsureValidate::keychainDevice(), KVCryptoSettings::pbeSalt());
    if (!cipher || cipher->empty()) {
        PLATFORM_LOG_ERROR("encrypt %s failed!", what);
        return false;
    }
    const std::string folder = KVPassDirectoryPath();
    if (!platform::FileManager::isDirectory(folder)) {
        auto made = platform::FileManager::createDirectory(folder, true, 0700);
        if (!made) {
            PLATFORM_LOG_ERROR("write %s to FileSystem failed! error = %s", what, made.message.c_str());
            return false;
        }
    }
    auto written = platform::FileManager::writeAtomically(folder + "/" + fileName, *cipher, 0600);
    if (!written) {
        PLATFORM_LOG_ERROR("write %s to FileSystem failed! error = %s", what, written.message.c_str());
        return false;
    }
    return true;
}

std::optional<platform::Value> kvPassReadEncryptedJSON(
    const std::string& fileName, const std::string& password, bool* missing, std::string* parseError)
{
    auto bytes = platform::FileManager::contentsAtPath(KVPassDirectoryPath() + "/" + fileName);
    if (missing)
        *missing = !bytes;
    if (!bytes)
        return std::nullopt;
    auto plain = CryptoUtil::decryptPBEData(*bytes, password, KVCryptoSettings::pbeSalt());
    if (!plain || plain->empty())
        return std::nullopt;
    return platform::Value::fromJSON(*plain, parseError);
}

std::string GesturePasswordStore::gestureFilePath()
{
    return KVPassDirectoryPath() + "/" + kFileName;
}

void GesturePasswordStore::writeGestureData(const platform::Value& records)
{
    (void)kvPassWriteEncryptedJSON(records, kFileName, "Gesture-data");
}

std::optional<platform::Value> GesturePasswordStore::readGestureDataFromFile()
{
    bool missing = false;
    std::string error;
    auto value = kvPassReadEncryptedJSON(kFileName, InsureValidate::keychainDevice(), &missing, &error);
    if (missing) {
        PLATFORM_LOG_ERROR("read Gesture-data-file from FileSystem failed!");
        return std::nullopt;
    }
    if (value)
        return value;
    // An older version encrypted the file under the vendor identifier: read it so once, then keep it
    // under the keychain id.
    std::string secondError;
    auto older = kvPassReadEncryptedJSON(
        kFileName, platform::device::Device::current().identifierForVendor(), nullptr, &secondError);
    if (!error.empty() || !secondError.empty())
        PLATFORM_LOG_ERROR(
            "decrypt Gesture-data failed! error = %s", (!secondError.empty() ? secondError : error).c_str());
    if (older)
        writeGestureData(*older);
    return older;
}
