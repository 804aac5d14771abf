#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/TouchID/Model/TouchIDOpenDataDTO.h"

#include <optional>
#include <string>

// <Documents>/KVPass directory (the fingerprint and gesture files live there).
std::string touchDataDirectoryPath();

// The per-login-name fingerprint switch, kept in <Documents>/KVPass/KVTouch.data: the encrypted
// (the file's own random key kept in the keychain, fixed salt) pretty JSON {name: {"isopen": "yes"|"no"}},
// owner-only, atomic. A file of the version that used the keychain device id (which web pages can ask
// for) is read once and rewritten under the key.
// The dictionary is read on first need (and again while empty) and written back whole. Main thread.
class KVTouchIDManager {
public:
    static KVTouchIDManager& sharedInstance();

    // 0 no record, 1 on, 2 off, for the current login name.
    long isOpenedTouchID();
    bool updateTouchIDOpenData(const std::optional<TouchIDOpenDataDTO>& dto);
    std::string userName() const;
    platform::Value& touchDataDic();
    std::optional<platform::Value> currentTouchData();
    std::optional<platform::Value> readTouchIDFromfile();
    bool writeTouchIDData(const platform::Value& dictionary);

    // A new process: read from the file again.
    void reset();

    // The file's key from the keychain, made there when there is none yet.
    static std::optional<std::string> touchFileKey();

    static constexpr const char* kFileName = "KVTouch.data";
    static constexpr const char* kKeyAccount = "KVTouch.data.key";

private:
    KVTouchIDManager() = default;
    platform::Value touchDataDic_;
};
