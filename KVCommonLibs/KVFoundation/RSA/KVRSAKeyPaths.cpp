/*
 * Builds two folder paths under Documents; the key folder is also created when missing and its
 * permissions corrected on each call, while the KVPass path is only put together.
 */
#include "KVCommonLibs/KVFoundation/RSA/KVRSAKeyPaths.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"

namespace {

constexpr const char* kRSAKeyDirectoryName = ".openssl_rsa";
constexpr const char* kPassDirectoryName = "KVPass";
constexpr unsigned kKeyDirectoryMode = 0700;

} // namespace

std::string KVRSAKeyDirectoryPath()
{
    using platform::FileManager;
    const std::string path = platform::Home::documents() + "/" + kRSAKeyDirectoryName;
    if (!FileManager::isDirectory(path)) {
        // A failure shows later as a key file that cannot be written or read.
        (void)FileManager::createDirectory(path, true, kKeyDirectoryMode);
    }
    // Read after the creation step, so a new folder is checked as well as an old one: mode 0755 is
    // set to 0700. The mask compares the permission bits alone.
    auto attributes = FileManager::attributesOfItem(path);
    if (attributes && attributes->kind == FileManager::Attributes::Kind::Directory
        && (attributes->posixPermissions & 0777) != kKeyDirectoryMode)
        (void)FileManager::setPosixPermissions(path, kKeyDirectoryMode);
    return path;
}

std::string KVPassDirectoryPath()
{
    return platform::Home::documents() + "/" + kPassDirectoryName;
}
