/*
 * Keeps JSON values in encrypted files whose password is a random key held in the keychain. A
 * write fetches or makes the key, encrypts the JSON and replaces the file atomically. A read tries
 * the key first and then the older passwords, and moves a file opened by one of those over to the
 * key.
 */
#include "Src/Global/DeviceLock/KVPassKeyedFile.h"

#include "KVCommonLibs/KVCommon/KVCryptoSettings.h"
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Keychain.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/SecureRandom.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"

#include <cstdint>
#include <mutex>

namespace {

// Checks the whole tree: one unfit item at any depth rejects the value, while empty lists and
// dictionaries pass.
bool kvPassIsJSONObject(const platform::Value& value)
{
    if (value.isArray()) {
        for (const auto& item : value.arrayItems())
            if (!kvPassIsJSONObject(item))
                return false;
        return true;
    }
    if (value.isDictionary()) {
        for (const auto& [key, item] : value.dictionaryItems())
            if (!kvPassIsJSONObject(item))
                return false;
        return true;
    }
    return value.isString() || value.isNumber() || value.isNull();
}

} // namespace

bool kvPassWriteEncryptedJSON(
    const platform::Value& value, const std::string& fileName, const std::string& password, const char* what)
{
    // The top level must be a list or a dictionary; a bare text or number is refused before
    // anything is encrypted or written.
    if (!(value.isArray() || value.isDictionary()) || !kvPassIsJSONObject(value) || password.empty()) {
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
    // The folder is made on demand, so the first write needs no earlier setup.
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
    // Set before decryption, so a file that exists but does not open is not reported as missing;
    // kvPassReadKeyedJSON() relies on this difference.
    if (missing)
        *missing = !bytes;
    if (!bytes)
        return std::nullopt;
    auto plain = CryptoUtil::decryptPBEData(*bytes, password, KVCryptoSettings::pbeSalt());
    if (!plain || plain->empty())
        return std::nullopt;
    return platform::Value::fromJSON(*plain, parseError);
}

std::optional<std::string> kvPassFileKey(const KVPassKeyedFile& file)
{
    static std::mutex mutex;
    // The lock spans both the lookup and the creation. Otherwise two threads could each make a
    // key, and the one stored last would replace a key the other had already encrypted with.
    std::lock_guard lock(mutex);
    auto& keychain = platform::Keychain::standard();
    auto stored = keychain.read(kKVPassKeyService, file.keyAccount);
    // A usable key has exactly 64 characters, two for each of 32 bytes; otherwise a new one is
    // made and takes the entry's place.
    if (stored.ok() && stored.data.size() == 64)
        return platform::stringFromData(stored.data);
    // 32 random bytes as hex text: the password of the file's encryption.
    const platform::Data bytes = platform::SecureRandom::bytes(32);
    if (bytes.size() != 32)
        return std::nullopt;
    static const char* const digits = "0123456789abcdef";
    std::string key;
    for (std::uint8_t byte : bytes) {
        // High half first, with leading zeros kept: 0x0f becomes "0f", so the text has 64 digits
        // for any bytes.
        key.push_back(digits[byte >> 4]);
        key.push_back(digits[byte & 15]);
    }
    // The key is given out only once it is stored, because a file written under an unsaved key
    // could not be opened in a later run.
    if (!keychain.addOrUpdate(kKVPassKeyService, file.keyAccount, platform::dataFromString(key)).ok()) {
        PLATFORM_LOG_ERROR("keep %s key in the keychain failed!", file.what);
        return std::nullopt;
    }
    return key;
}

bool kvPassWriteKeyedJSON(const platform::Value& value, const KVPassKeyedFile& file)
{
    auto key = kvPassFileKey(file);
    return key && kvPassWriteEncryptedJSON(value, file.fileName, *key, file.what);
}

std::optional<platform::Value> kvPassReadKeyedJSON(const KVPassKeyedFile& file)
{
    bool missing = false;
    std::string error;
    // This makes a key when none is stored, so even reading a file that does not exist can add a
    // keychain entry.
    auto key = kvPassFileKey(file);
    auto value = kvPassReadEncryptedJSON(file.fileName, key.value_or(std::string()), &missing, &error);
    if (missing) {
        // No file yet is the normal state before the first lock is set, not a fault.
        PLATFORM_LOG_DEBUG("read %s-file from FileSystem failed!", file.what);
        return std::nullopt;
    }
    if (value)
        return value;
    std::string olderError;
    std::optional<platform::Value> older;
    for (const std::string& password : file.olderPasswords) {
        if (password.empty())
            continue;
        // Cleared for each attempt, so the logged error belongs to the last password tried; the
        // first read's error is used when that one left none.
        olderError.clear();
        older = kvPassReadEncryptedJSON(file.fileName, password, nullptr, &olderError);
        if (older)
            break;
    }
    if (!older && (!error.empty() || !olderError.empty()))
        PLATFORM_LOG_ERROR("decrypt %s failed! error = %s", file.decryptWhat,
            (!olderError.empty() ? olderError : error).c_str());
    // The result is ignored on purpose: the value has been read either way, and if the rewrite
    // fails the next read goes through the older passwords again.
    if (older)
        (void)kvPassWriteKeyedJSON(*older, file);
    return older;
}
