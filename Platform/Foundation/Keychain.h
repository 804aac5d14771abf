#pragma once

#include "Platform/Foundation/Data.h"

#include <string>

namespace platform {

// Generic password items, each named by a service and an account, holding secret bytes.
// The items live in one file under <home>/Library/Keychain/, encrypted with AES-256-GCM under a random
// key made on first use and kept beside it in an owner-only file; nothing is written in the clear.
// A store that does not decrypt (changed on disk, or its key lost) reads as empty with kAuthFailed; the
// next write sets the unreadable file aside (".damaged") and starts a new store, so the app can recover.
// Status codes are the platform's, so callers can branch on them. Thread-safe within the process.
class Keychain {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kParam = -50; // empty service or account
    static constexpr int kIO = -36; // the file could not be written
    static constexpr int kDuplicateItem = -25299;
    static constexpr int kItemNotFound = -25300;
    static constexpr int kAuthFailed = -25293; // the store could not be decrypted

    struct Result {
        int status = kSuccess;
        std::string message;
        Data data; // the item's bytes, for read()
        bool ok() const { return status == kSuccess; }
        explicit operator bool() const { return ok(); }
    };

    // The keychain of the current home folder (the folder is looked up at each call).
    static Keychain& standard();
    // A keychain kept in `folder` (made when needed).
    explicit Keychain(std::string folder);

    // Fails with kDuplicateItem when the item exists.
    [[nodiscard]] Result add(const std::string& service, const std::string& account, const Data& secret);
    // Fails with kItemNotFound when the item does not exist.
    [[nodiscard]] Result update(const std::string& service, const std::string& account, const Data& secret);
    [[nodiscard]] Result addOrUpdate(
        const std::string& service, const std::string& account, const Data& secret);
    [[nodiscard]] Result read(const std::string& service, const std::string& account) const;
    [[nodiscard]] Result remove(const std::string& service, const std::string& account);
    // Removes every item of the service; kItemNotFound when it had none.
    [[nodiscard]] Result removeAll(const std::string& service);

    // The folder in use and the store's two files in it.
    std::string folder() const;
    static constexpr const char* kStoreFileName = "keychain.db";
    static constexpr const char* kKeyFileName = "keychain.key";

private:
    Keychain() = default; // the standard keychain: follows the home folder
    std::string folder_;
};

} // namespace platform
