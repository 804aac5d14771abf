#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"

#include <sys/stat.h>

#include <mutex>
#include <optional>

namespace platform {

namespace {

constexpr const char* kDefaultIdentifier = "com.wallet.client";

std::string standardPath()
{
    std::string identifier = Bundle::main().bundleIdentifier();
    if (identifier.empty() || identifier.find('/') != std::string::npos || identifier.front() == '.')
        identifier = kDefaultIdentifier;
    return Home::preferences() + "/" + identifier + ".plist";
}

// What tells one version of a file from another: an atomic write makes a new file, so another
// writer's replacement changes at least its inode; an edit in place changes its size or time.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

std::optional<FileVersion> versionOf(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileVersion { info.st_dev, info.st_ino, info.st_size, static_cast<long long>(info.st_mtim.tv_sec),
        info.st_mtim.tv_nsec };
}

} // namespace

struct UserDefaults::State {
    // Recursive: a log sink may read a setting while a warning about this store is written.
    mutable std::recursive_mutex mutex;
    std::optional<std::string> path; // the standard store finds its path on first use
    bool standard = false; // follows the current home folder
    std::string root; // the home folder the standard store was read from
    bool loaded = false;
    bool dirty = false;
    Value::Dictionary stored;
    Value::Dictionary registered;
    // The bytes this store last read from or wrote to its file, and that file's version then: while
    // the file is still that version, a write of the same bytes would change nothing on disk and is
    // left out (each write costs a sync).
    std::optional<Data> onDisk;
    std::optional<FileVersion> onDiskVersion;

    // Caller holds the mutex.
    void ensureLoaded()
    {
        if (loaded && standard && Home::root() != root)
            followHome();
        if (loaded)
            return;
        loaded = true;
        if (standard) {
            root = Home::root();
            path = standardPath();
        }
        stored.clear();
        onDisk.reset();
        onDiskVersion.reset();
        if (!FileManager::fileExists(*path))
            return;
        std::string error;
        const std::optional<FileVersion> before = versionOf(*path);
        std::optional<Data> bytes = FileManager::contentsAtPath(*path, &error);
        if (bytes && before && versionOf(*path) == before) {
            onDisk = *bytes;
            onDiskVersion = before;
        }
        std::optional<Value> contents = bytes ? PropertyList::read(*bytes, &error) : std::nullopt;
        if (contents && contents->isDictionary())
            stored = contents->dictionaryItems();
        else
            PLATFORM_LOG_WARNING("user defaults not read from %s: %s", path->c_str(),
                contents ? "not a dictionary" : error.c_str());
    }

    // The home folder changed (the host, or the next test, installed another): changes still pending
    // belong to the old home and go to its file while it is there; then the store reads the new
    // home's file. Registered defaults belong to the process and stay. Caller holds the mutex.
    void followHome()
    {
        write(/*quietWhenGone=*/true);
        dirty = false;
        loaded = false;
        stored.clear();
    }

    // Caller holds the mutex. A home removed on purpose (a finished test's) needs no warning when the
    // store leaves it.
    bool write(bool quietWhenGone = false)
    {
        if (!dirty || !path)
            return true;
        const std::string folder = FileManager::directoryOf(*path);
        if (standard) {
            // The home makes its preferences folder; without it the home was removed, and writing
            // would only bring a deleted folder back.
            if (!FileManager::isDirectory(folder)) {
                if (!quietWhenGone)
                    PLATFORM_LOG_WARNING("user defaults not written: the home of %s is gone", path->c_str());
                return false;
            }
        } else if (auto made = FileManager::createDirectory(folder); !made) {
            PLATFORM_LOG_ERROR("user defaults not written: %s", made.message.c_str());
            return false;
        }
        // The binary form: a third smaller than XML, several times quicker to write and to read back,
        // and it keeps a date's fraction of a second. A file in XML (an older home's) still reads.
        Data bytes = PropertyList::write(Value(stored), PropertyList::Format::Binary);
        if (onDisk && *onDisk == bytes && onDiskVersion && versionOf(*path) == onDiskVersion) {
            dirty = false;
            return true;
        }
        onDisk.reset();
        onDiskVersion.reset();
        // The bytes reach the disk before they take the file's name, so a crash of the system leaves the
        // old settings or the new, never an empty file; the folder is not synced after them, at the
        // cost that such a crash may take back the latest write. A crash of the process loses nothing
        // written here.
        if (auto written = FileManager::writeAtomically(*path, bytes, 0600, FileManager::Sync::File);
            !written) {
            PLATFORM_LOG_ERROR("user defaults not written: %s", written.message.c_str());
            return false;
        }
        onDiskVersion = versionOf(*path);
        if (onDiskVersion)
            onDisk = std::move(bytes);
        dirty = false;
        return true;
    }

    // Caller holds the mutex.
    const Value* find(std::string_view key)
    {
        ensureLoaded();
        if (const Value* value = stored.find(key))
            return value;
        return registered.find(key);
    }
};

UserDefaults& UserDefaults::standard()
{
    // A function-local object, so pending changes are written when the process exits normally.
    static UserDefaults store;
    return store;
}

void UserDefaults::resetStandard()
{
    UserDefaults& store = standard();
    State& state = *store.state_;
    std::lock_guard lock(state.mutex);
    state.write(/*quietWhenGone=*/true);
    state.path.reset();
    state.loaded = false;
    state.dirty = false;
    state.stored.clear();
    state.registered.clear();
}

UserDefaults::UserDefaults()
    : state_(std::make_unique<State>())
{
    state_->standard = true;
}

UserDefaults::UserDefaults(std::string path)
    : state_(std::make_unique<State>())
{
    state_->path = std::move(path);
    std::lock_guard lock(state_->mutex);
    state_->ensureLoaded();
}

UserDefaults::~UserDefaults()
{
    std::lock_guard lock(state_->mutex);
    // The standard store goes at exit, when the last test's home may be gone already.
    state_->write(/*quietWhenGone=*/true);
}

Value UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(state_->mutex);
    const Value* value = state_->find(key);
    return value ? *value : Value();
}

std::string UserDefaults::stringForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    if (value.isString())
        return value.string();
    if (value.isNumber())
        return value.description();
    return {};
}

long UserDefaults::integerForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    return value.isNumber() || value.isString() ? static_cast<long>(value.integerValue()) : 0;
}

double UserDefaults::doubleForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    return value.isNumber() || value.isString() ? value.doubleValue() : 0.0;
}

bool UserDefaults::boolForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    return value.isNumber() || value.isString() ? value.boolValue() : false;
}

Data UserDefaults::dataForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    return value.isData() ? value.data() : Data();
}

Value::Array UserDefaults::arrayForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    return value.isArray() ? value.arrayItems() : Value::Array();
}

Value::Dictionary UserDefaults::dictionaryForKey(std::string_view key) const
{
    Value value = objectForKey(key);
    return value.isDictionary() ? value.dictionaryItems() : Value::Dictionary();
}

void UserDefaults::setObject(Value value, std::string_view key)
{
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    std::lock_guard lock(state_->mutex);
    state_->ensureLoaded();
    state_->stored.set(std::string(key), std::move(value));
    state_->dirty = true;
}

void UserDefaults::setInteger(long value, std::string_view key)
{
    setObject(Value(value), key);
}

void UserDefaults::setDouble(double value, std::string_view key)
{
    setObject(Value(value), key);
}

void UserDefaults::setBool(bool value, std::string_view key)
{
    setObject(Value(value), key);
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    std::lock_guard lock(state_->mutex);
    state_->ensureLoaded();
    if (state_->stored.remove(key))
        state_->dirty = true;
}

void UserDefaults::registerDefaults(const Value::Dictionary& defaults)
{
    std::lock_guard lock(state_->mutex);
    for (const auto& [key, value] : defaults)
        state_->registered.set(key, value);
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(state_->mutex);
    state_->ensureLoaded();
    Value::Dictionary merged = state_->registered;
    for (const auto& [key, value] : state_->stored)
        merged.set(key, value);
    return merged;
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(state_->mutex);
    state_->ensureLoaded();
    return state_->write();
}

std::string UserDefaults::path() const
{
    std::lock_guard lock(state_->mutex);
    state_->ensureLoaded();
    return *state_->path;
}

} // namespace platform
