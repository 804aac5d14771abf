#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Global/DeviceLock/KVPassKeyedFile.h"

#include <optional>
#include <string>

// The encrypted gesture file: <Documents>/KVPass/KVPass.data holds the password-based encryption
// (the file's own random key, the app's fixed salt) of a pretty JSON array of one-key records
// {name: {"password", "isStartLock", "isShowGesture"}}. The key is made on first use and kept in the
// keychain only (see KVPassKeyedFile). A file of an older version
// (under the keychain device id, or before that the vendor identifier) is read once and rewritten
// under the key. The file is owner-only and written atomically; its contents, the digests, the key
// and the device id never reach a log. No state.
class GesturePasswordStore {
public:
    void writeGestureData(const platform::Value& records);
    std::optional<platform::Value> readGestureDataFromFile();

    static std::string gestureFilePath();
    // The file's key from the keychain, made and stored there when there is none yet; nothing when the
    // keychain cannot keep one (then nothing is written).
    static std::optional<std::string> gestureFileKey();
    static constexpr const char* kFileName = "KVPass.data";
    static constexpr const char* kKeyService = kKVPassKeyService;
    static constexpr const char* kKeyAccount = "KVPass.data.key";
};
