#pragma once

#include <string>

// The hot-patch package's fixed values: the package password (9 decimal digits), the file name under
// Documents, the user-defaults keys of the recorded version and of the digest it was checked with, and
// whether a plain-HTTP download address is allowed (never, unless a test host says so). Each has its
// built-in value and can be replaced at start. Main thread.
class KVHotPatchSettings {
public:
    static std::string password();
    // Refuses anything but 9 decimal digits and keeps the one before.
    static bool setPassword(std::string password);
    static std::string packageFileName();
    static void setPackageFileName(std::string name);
    static std::string versionKey();
    static std::string digestKey();
    static bool allowsPlainDownload();
    static void setAllowsPlainDownload(bool allowed);
    static void reset();
};
