#include "Src/GesturePassword/Model/GesturePasswordStore.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/SecureRandom.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"

#include <mutex>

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
    return kvPassWriteEncryptedJSON(value, fileName, InsureValidate::keychainDevice(), what);
}

bool kvPassWriteEncryptedJSON(
    const platform::Value& value, const std::string& fileName, const std::string& password, const char* what)
{
    if (!(value.isArray() || value.isDictionary()) || !gestureStoreIsJSONObject(value) || password.empty()) {
        PLATFORM_LOG_ERROR("encrypt %s failed!", what);
        return false;
    }
    const std::string json = value.toJSON(true);
    auto cipher
        = CryptoUtil::encryptPBEData(platform::dataFromString(json), password, KVCryptoSettings::pbeSalt());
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

std::optional<std::string> GesturePasswordStore::gestureFileKey()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    auto& keychain = platform::Keychain::standard();
    auto stored = keychain.read(kKeyService, kKeyAccount);
    if (stored.ok() && stored.data.size() == 64)
        return platform::stringFromData(stored.data);
    // 32 random bytes as hex text: the password of the file's encryption.
    const platform::Data bytes = platform::SecureRandom::bytes(32);
    if (bytes.size() != 32)
        return std::nullopt;
    static const char* const digits = "0123456789abcdef";
    std::string key;
    for (std::uint8_t byte : bytes) {
        key.push_back(digits[byte >> 4]);
        key.push_back(digits[byte & 15]);
    }
    if (!keychain.addOrUpdate(kKeyService, kKeyAccount, platform::dataFromString(key)).ok()) {
        PLATFORM_LOG_ERROR("keep Gesture-data key in the keychain failed!");
        return std::nullopt;
    }
    return key;
}

void GesturePasswordStore::writeGestureData(const platform::Value& records)
{
    auto key = gestureFileKey();
    if (!key)
        return;
    (void)kvPassWriteEncryptedJSON(records, kFileName, *key, "Gesture-data");
}

std::optional<platform::Value> GesturePasswordStore::readGestureDataFromFile()
{
    bool missing = false;
    std::string error;
    auto key = gestureFileKey();
    auto value = key ? kvPassReadEncryptedJSON(kFileName, *key, &missing, &error)
                     : kvPassReadEncryptedJSON(kFileName, std::string(), &missing, &error);
    if (missing) {
        // No file yet is the normal state before the first lock is set, not a fault.
        PLATFORM_LOG_DEBUG("read Gesture-data-file from FileSystem failed!");
        return std::nullopt;
    }
    if (value)
        return value;
    // Older versions encrypted the file under the keychain device id, and before that under the vendor
    // identifier: read it so once, then keep it under the file's own key.
    std::string secondError;
    std::optional<platform::Value> older;
    for (const std::string& password :
        { InsureValidate::keychainDevice(), platform::device::Device::current().identifierForVendor() }) {
        secondError.clear();
        older = kvPassReadEncryptedJSON(kFileName, password, nullptr, &secondError);
        if (older)
            break;
    }
    if (!older && (!error.empty() || !secondError.empty()))
        PLATFORM_LOG_ERROR(
            "decrypt Gesture-data failed! error = %s", (!secondError.empty() ? secondError : error).c_str());
    if (older)
        writeGestureData(*older);
    return older;
}
