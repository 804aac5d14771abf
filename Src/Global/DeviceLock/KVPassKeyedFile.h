#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The encrypted files of the device locks in <Documents>/KVPass: the gesture file and the fingerprint
// switch file are kept the same way, so the gesture and fingerprint features share these helpers.

// The keychain service that keeps the files' keys.
inline constexpr const char* kKVPassKeyService = "KVPass";

// The encrypted JSON of `value` under `password` written owner-only and atomically into the KVPass
// folder under `fileName`; false on any failure (logged with `what`).
bool kvPassWriteEncryptedJSON(
    const platform::Value& value, const std::string& fileName, const std::string& password, const char* what);
// The decrypted JSON of the file under `password`, or nothing; `missing` tells that no file was read.
std::optional<platform::Value> kvPassReadEncryptedJSON(
    const std::string& fileName, const std::string& password, bool* missing, std::string* parseError);

// One KVPass file with a random key of its own, kept in the keychain (kKVPassKeyService, `keyAccount`):
// not the keychain device id, which web pages can ask for. `what` names the file in the log
// ("read <what>-file from FileSystem failed!", "write <what> ..."), `decryptWhat` in "decrypt ... failed!".
struct KVPassKeyedFile {
    const char* fileName;
    const char* keyAccount;
    const char* what;
    const char* decryptWhat;
    // What older versions encrypted the file under, tried in order when the key does not open it.
    std::vector<std::string> olderPasswords;
};
// The file's key (64 hex digits), made and stored in the keychain when there is none yet; nothing when
// the keychain cannot keep one (then nothing is written).
std::optional<std::string> kvPassFileKey(const KVPassKeyedFile& file);
// The file's JSON under its key; a file that opens only under an older password is read once and
// rewritten under the key. Nothing when the file is missing or opens under none of them.
std::optional<platform::Value> kvPassReadKeyedJSON(const KVPassKeyedFile& file);
// The JSON written under the file's key; false when there is no key or the write failed.
bool kvPassWriteKeyedJSON(const platform::Value& value, const KVPassKeyedFile& file);
