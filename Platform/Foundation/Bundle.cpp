/*
 * Finds a bundle's folder and looks up files, info values and translated strings inside it. The
 * main bundle works out its folder on first need, while others are given theirs. Folder, info
 * dictionary and string tables are cached per bundle behind its mutex, and changing the main path
 * drops these caches. Lookups refuse names that could leave the folder, then walk the preferred
 * languages in order with "Base" as the last resort. The lock order is a bundle's mutex first, the
 * main path's mutex second.
 */
#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/StringsFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kInfoFileName = "Info.plist";
constexpr const char* kDefaultTable = "Localizable";
constexpr const char* kBaseLocalization = "Base";

std::mutex& mainPathMutex()
{
    // Allocated and not freed, so it outlives static destruction, as the main bundle does.
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::string& mainPathSetting()
{
    static auto* path = new std::string;
    return *path;
}

std::string executableFolder()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

// Tries the explicit setting, the environment variable, the folders next to the executable, then
// its ancestors; the first hit wins. The first two are taken as given, with no check that the
// folder exists. Empty means nothing was found.
std::string findMainPath()
{
    {
        std::lock_guard lock(mainPathMutex());
        if (!mainPathSetting().empty())
            return mainPathSetting();
    }
    if (const char* fromEnvironment = std::getenv("WALLET_RESOURCES_DIR");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::string folder = executableFolder();
    if (folder.empty())
        return {};
    namespace fs = std::filesystem;
    // For an executable in /app/bin this tries /app/Resources, then /app/bin/Resources.
    // Normalising removes the ".." from the result.
    for (fs::path candidate : { fs::path(folder) / ".." / "Resources", fs::path(folder) / "Resources" }) {
        if (FileManager::isDirectory(candidate.string()))
            return candidate.lexically_normal().string();
    }
    // Further up (a build folder inside the source tree), only a folder that is really a bundle counts.
    for (fs::path up = fs::path(folder).parent_path(); !up.empty(); up = up.parent_path()) {
        fs::path candidate = up / "Resources";
        if (FileManager::fileExists((candidate / kInfoFileName).string()))
            return candidate.string();
        // The root is its own parent, so without this test the loop would not end there.
        if (up == up.parent_path())
            break;
    }
    return {};
}

// True for an absolute path or one with a ".." component. "a/../b" is refused even though it would
// stay inside, while "a..b" passes because whole components are compared. An empty part is fine.
bool climbsOut(const std::string& part)
{
    if (part.empty())
        return false;
    if (part.front() == '/')
        return true;
    std::size_t start = 0;
    while (start <= part.size()) {
        std::size_t slash = part.find('/', start);
        std::string_view component = std::string_view(part).substr(
            start, slash == std::string::npos ? std::string::npos : slash - start);
        if (component == "..")
            return true;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return false;
}

bool isImageType(std::string type)
{
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type == "png" || type == "jpg" || type == "jpeg" || type == "gif" || type == "webp";
}

// Leaves out the separator when either side is empty or the folder already ends in one, so an
// empty subdirectory gives the folder itself.
std::string joined(const std::string& folder, const std::string& part)
{
    if (part.empty())
        return folder;
    if (folder.empty())
        return part;
    return folder.back() == '/' ? folder + part : folder + "/" + part;
}

// Directories count as existing too, so a resource may be a folder.
bool existsAt(const std::string& path)
{
    bool directory = false;
    return FileManager::fileExists(path, directory);
}

} // namespace

struct Bundle::State {
    bool isMain = false;
    mutable std::mutex mutex;
    // Unset means not looked up yet; an empty string means looked up and not found, which is
    // remembered and not retried until the path is reset.
    mutable std::optional<std::string> path; // resolved lazily for the main bundle
    mutable std::optional<Value> info;
    mutable std::map<std::string, std::shared_ptr<const StringsFile::Table>> tables; // "<lang>/<table>"
    std::vector<std::string> languages { "zh-Hans", "en" };

    // Caller holds the mutex.
    const std::string& folder() const
    {
        if (!path)
            path = findMainPath();
        return *path;
    }

    // With the default languages this gives zh-Hans, en, Base. A "Base" the caller listed keeps
    // its place and is not added again.
    std::vector<std::string> localizationChain() const
    {
        std::vector<std::string> chain = languages;
        if (std::find(chain.begin(), chain.end(), kBaseLocalization) == chain.end())
            chain.push_back(kBaseLocalization);
        return chain;
    }

    // Caller holds the mutex.
    std::shared_ptr<const StringsFile::Table> table(
        const std::string& language, const std::string& name) const
    {
        std::string cacheKey = language + "/" + name;
        if (auto found = tables.find(cacheKey); found != tables.end())
            return found->second;
        std::string file = folder() + "/" + language + ".lproj/" + name + ".strings";
        auto loaded = std::make_shared<StringsFile::Table>();
        // A missing or unreadable file is cached as an empty table, so the disk is not touched
        // again for it and a parse warning is logged once until the caches are cleared.
        if (existsAt(file)) {
            std::string error;
            if (auto parsed = StringsFile::read(file, &error))
                *loaded = std::move(*parsed);
            else
                PLATFORM_LOG_WARNING("string table not read: %s", error.c_str());
        }
        tables[cacheKey] = loaded;
        return loaded;
    }
};

Bundle& Bundle::main()
{
    static Bundle* bundle = new Bundle(true);
    return *bundle;
}

// The new path is stored before the caches are dropped; the other way round, a reader in between
// could cache the old folder again.
void Bundle::setMainPath(const std::string& path)
{
    {
        // Released before the bundle's mutex is taken. folder() locks in the opposite order,
        // bundle first and then this one, so holding both here could deadlock.
        std::lock_guard lock(mainPathMutex());
        mainPathSetting() = path;
    }
    Bundle& bundle = main();
    std::lock_guard lock(bundle.state_->mutex);
    bundle.state_->path.reset();
    bundle.state_->info.reset();
    bundle.state_->tables.clear();
}

// Each call makes a separate bundle with caches of its own; null when the path is not a directory.
std::shared_ptr<Bundle> Bundle::withPath(const std::string& path)
{
    if (!FileManager::isDirectory(path))
        return nullptr;
    return std::make_shared<Bundle>(path);
}

Bundle::Bundle(std::string path)
    : state_(std::make_unique<State>())
{
    // Trailing slashes go because lookups add their own: "/app/res//" becomes "/app/res". A lone
    // "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    state_->path = std::move(path);
}

Bundle::Bundle(bool isMain)
    : state_(std::make_unique<State>())
{
    state_->isMain = isMain;
}

Bundle::~Bundle() = default;

std::string Bundle::bundlePath() const
{
    std::lock_guard lock(state_->mutex);
    return state_->folder();
}

std::string Bundle::resourcePath() const
{
    return bundlePath();
}

// Parsed on the first call and handed out by value. A missing file silently gives the initial
// dictionary, an unreadable one also logs a warning; either outcome is cached, so the file isn't
// tried again until the path changes.
Value Bundle::infoDictionary() const
{
    std::lock_guard lock(state_->mutex);
    if (!state_->info) {
        Value info = Value::dictionary();
        const std::string& folder = state_->folder();
        std::string file = folder + "/" + kInfoFileName;
        if (!folder.empty() && existsAt(file)) {
            std::string error;
            std::optional<Data> bytes = FileManager::contentsAtPath(file, &error);
            std::optional<Value> parsed = bytes ? PropertyList::read(*bytes, &error) : std::nullopt;
            if (parsed && parsed->isDictionary())
                info = std::move(*parsed);
            else
                PLATFORM_LOG_WARNING("bundle info not read from %s: %s", file.c_str(),
                    parsed ? "not a dictionary" : error.c_str());
        }
        state_->info = std::move(info);
    }
    return *state_->info;
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const
{
    // infoDictionary() takes the mutex, which is not recursive, so this must not be called with it
    // held.
    return infoDictionary()[key];
}

std::string Bundle::bundleIdentifier() const
{
    return objectForInfoDictionaryKey("CFBundleIdentifier").string();
}

// Builds the candidate file names, then tries them folder by folder and returns the first that
// exists, or an empty string.
std::string Bundle::pathForResource(
    const std::string& name, const std::string& type, const std::string& subdirectory) const
{
    std::string baseName = name;
    std::string extension = type;
    if (extension.empty()) {
        // "name.type" in one piece.
        auto dot = baseName.rfind('.');
        // "icon.png" splits into "icon" and "png". A leading dot (".hidden") or a dot in a folder
        // part ("v1.2/readme") doesn't count as the start of a type.
        if (dot != std::string::npos && dot > 0 && baseName.find('/', dot) == std::string::npos) {
            extension = baseName.substr(dot + 1);
            baseName.resize(dot);
        }
    } else if (extension.front() == '.') {
        extension.erase(0, 1);
    }
    // Checked after the split, so the pieces that really form the path are the ones tested.
    if (baseName.empty() || climbsOut(baseName) || climbsOut(subdirectory) || climbsOut(extension))
        return {};

    std::vector<std::string> fileNames;
    const std::string suffix = extension.empty() ? std::string() : "." + extension;
    if (isImageType(extension) && baseName.find('@') == std::string::npos)
        fileNames.push_back(baseName + "@2x" + suffix);
    fileNames.push_back(baseName + suffix);

    std::lock_guard lock(state_->mutex);
    const std::string& folder = state_->folder();
    if (folder.empty())
        return {};
    std::string directory = joined(folder, subdirectory);
    std::vector<std::string> directories { directory };
    for (const std::string& language : state_->localizationChain())
        directories.push_back(directory + "/" + language + ".lproj");
    for (const std::string& candidateFolder : directories) {
        for (const std::string& fileName : fileNames) {
            std::string candidate = candidateFolder + "/" + fileName;
            if (existsAt(candidate))
                return candidate;
        }
    }
    return {};
}

std::vector<std::string> Bundle::pathsForResources(
    const std::string& type, const std::string& subdirectory) const
{
    std::string extension = !type.empty() && type.front() == '.' ? type.substr(1) : type;
    if (climbsOut(subdirectory) || climbsOut(extension))
        return {};
    std::vector<std::string> directories;
    {
        // Held only while the folder list is built; the directory reads below run without blocking
        // other users of the bundle.
        std::lock_guard lock(state_->mutex);
        const std::string& folder = state_->folder();
        if (folder.empty())
            return {};
        std::string directory = joined(folder, subdirectory);
        directories.push_back(directory);
        for (const std::string& language : state_->localizationChain())
            directories.push_back(directory + "/" + language + ".lproj");
    }
    const std::string suffix = "." + extension;
    std::map<std::string, std::string> byName; // the first folder holding a name wins
    for (const std::string& directory : directories) {
        auto names = FileManager::contentsOfDirectory(directory);
        if (!names)
            continue;
        for (const std::string& entry : *names) {
            // With no type given everything is listed except the language folders, which are
            // containers rather than resources.
            if (extension.empty() && entry.size() > 6 && entry.ends_with(".lproj"))
                continue;
            // The name must be longer than the suffix, so a file called just ".png" doesn't match
            // type "png".
            if (!extension.empty() && (entry.size() <= suffix.size() || !entry.ends_with(suffix)))
                continue;
            // emplace keeps an existing entry, which is what lets the earlier folder win; the map
            // also leaves the result sorted by file name.
            byName.emplace(entry, directory + "/" + entry);
        }
    }
    std::vector<std::string> paths;
    for (auto& [entry, path] : byName)
        paths.push_back(std::move(path));
    return paths;
}

std::string Bundle::localizedString(
    const std::string& key, const std::string& value, const std::string& table) const
{
    const std::string tableName = table.empty() ? kDefaultTable : table;
    // A table name that climbs out skips the lookup and ends in the fallback below.
    if (!climbsOut(tableName)) {
        std::lock_guard lock(state_->mutex);
        if (!state_->folder().empty()) {
            // The first language holding the key wins, so a key missing from zh-Hans can still
            // come from en and then Base.
            for (const std::string& language : state_->localizationChain()) {
                auto strings = state_->table(language, tableName);
                if (auto found = strings->find(key); found != strings->end())
                    return found->second;
            }
        }
    }
    // With no translation the caller's default is used, and without one the key itself, so the
    // result is empty only if both are, or if the translation found is.
    return value.empty() ? key : value;
}

std::vector<std::string> Bundle::preferredLocalizations() const
{
    std::lock_guard lock(state_->mutex);
    return state_->languages;
}

void Bundle::setPreferredLocalizations(std::vector<std::string> languages)
{
    std::lock_guard lock(state_->mutex);
    state_->languages = std::move(languages);
    // Dropping the tables makes later lookups read the string files again; the folder and info
    // dictionary don't depend on the language and stay.
    state_->tables.clear();
}

} // namespace platform
