#include "Platform/Foundation/Home.h"

#include <atomic>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

// Roots are kept for the life of the process so that a reference handed out by root() stays valid
// even after another thread (or the next test) sets a new root.
std::mutex& rootMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::deque<std::string>& allRoots()
{
    static auto* roots = new std::deque<std::string>;
    return *roots;
}

std::atomic<const std::string*> currentRoot { nullptr };

std::string defaultRoot()
{
    if (const char* home = std::getenv("WALLET_HOME"); home && *home)
        return home;
    if (const char* user = std::getenv("HOME"); user && *user)
        return std::string(user) + "/.local/share/wallet-client";
    return std::filesystem::temp_directory_path().string() + "/wallet-client";
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The app's own folders are owner-only (0700), whatever the process's umask: they hold the user
// defaults, the keychain, the database and the per-user files. The root itself belongs to whoever set
// it (a test's temporary folder, the host's choice) and is left as it is.
void makeStandardFolders(const std::string& root)
{
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* sub : { "Documents", "Library", "Library/Caches", "Library/Preferences", "tmp" }) {
        const fs::path folder = fs::path(root) / sub;
        fs::create_directories(folder, error);
        // Set on an existing folder too: an older version made them with the umask's mode.
        if (fs::is_directory(fs::symlink_status(folder, error)))
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
}

// Caller holds rootMutex().
const std::string* installRoot(std::string path)
{
    auto& roots = allRoots();
    roots.push_back(withoutTrailingSlash(std::move(path)));
    const std::string* stored = &roots.back();
    makeStandardFolders(*stored);
    currentRoot.store(stored, std::memory_order_release);
    return stored;
}

} // namespace

void Home::setRoot(const std::string& path)
{
    std::lock_guard lock(rootMutex());
    installRoot(path);
}

const std::string& Home::root()
{
    if (const std::string* root = currentRoot.load(std::memory_order_acquire))
        return *root;
    std::lock_guard lock(rootMutex());
    if (const std::string* root = currentRoot.load(std::memory_order_acquire))
        return *root;
    return *installRoot(defaultRoot());
}

std::string Home::documents()
{
    return root() + "/Documents";
}
std::string Home::library()
{
    return root() + "/Library";
}
std::string Home::caches()
{
    return root() + "/Library/Caches";
}
std::string Home::preferences()
{
    return root() + "/Library/Preferences";
}
std::string Home::tmp()
{
    return root() + "/tmp";
}

} // namespace platform
