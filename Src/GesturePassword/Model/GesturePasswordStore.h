#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The encrypted gesture file: <Documents>/KVPass/KVPass.data holds the password-based encryption
// (keychain device id, the app's fixed salt) of a pretty JSON array of one-key records
// {name: {"password", "isStartLock", "isShowGesture"}}. A file written under the vendor identifier is
// read through a second attempt and rewritten under the keychain id. The file is owner-only and
// written atomically; its contents, the digests and the device id never reach a log. No state.
class GesturePasswordStore {
public:
    void writeGestureData(const platform::Value& records);
    std::optional<platform::Value> readGestureDataFromFile();

    static std::string gestureFilePath();
    static constexpr const char* kFileName = "KVPass.data";
};

// Shared by the gesture and fingerprint files: the encrypted JSON of `value` written owner-only and
// atomically into the KVPass folder under `fileName`; false on any failure (logged with `what`).
bool kvPassWriteEncryptedJSON(const platform::Value& value, const std::string& fileName, const char* what);
// The decrypted JSON of the file under `password`, or nothing; `missing` tells that no file was read.
std::optional<platform::Value> kvPassReadEncryptedJSON(
    const std::string& fileName, const std::string& password, bool* missing, std::string* parseError);
