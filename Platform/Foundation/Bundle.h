#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A folder of resources with its info dictionary (Info.plist) and its localized string tables
// (<lang>.lproj/<Table>.strings). The main bundle is the app's Resources/ folder.
//
// Resource lookup: pathForResource("icon", "png", "images") looks in <bundle>/images/, then in
// <bundle>/images/<lang>.lproj/ for each preferred language, then Base.lproj. The name may carry
// its type ("icon.png" with an empty type). For images (png, jpg, jpeg, gif, webp) the double-scale
// variant "icon@2x.png" is preferred when present, since the screen renders at scale 2; asking
// for "icon@2x" itself finds exactly that file. Names and sub-folders that climb out of the bundle
// ("..") find nothing.
//
// Localized strings: the languages are tried in order (default "zh-Hans", then "en"), then "Base";
// the first table holding the key answers. Without it the given value answers, or the key itself
// when the value is empty.
//
// Thread-safe; the info dictionary and string tables are read once and kept.
class Bundle {
public:
    // The main bundle, at the first folder found of:
    //   the path given to setMainPath(); the WALLET_RESOURCES_DIR environment variable;
    //   next to the executable: ../Resources, ./Resources, then Resources/ in each folder further up.
    // When none is found the bundle has no path and every lookup finds nothing.
    static Bundle& main();
    // Points the main bundle at `path`; an empty path goes back to the search above. Drops what the
    // main bundle had read.
    static void setMainPath(const std::string& path);
    // A bundle at a folder; nullptr when the folder does not exist.
    static std::shared_ptr<Bundle> withPath(const std::string& path);

    explicit Bundle(std::string path);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    std::string bundlePath() const;
    std::string resourcePath() const; // the same folder: the bundle holds its resources directly

    // The contents of Info.plist (a dictionary; empty when missing or unreadable).
    Value infoDictionary() const;
    Value objectForInfoDictionaryKey(std::string_view key) const;
    // CFBundleIdentifier, or empty.
    std::string bundleIdentifier() const;

    // The full path of the resource, or empty when there is none.
    std::string pathForResource(
        const std::string& name, const std::string& type = "", const std::string& subdirectory = "") const;
    // Every entry of the folder (and of its preferred .lproj folders) whose name ends in ".<type>",
    // sorted by name; every entry when `type` is empty.
    std::vector<std::string> pathsForResources(
        const std::string& type, const std::string& subdirectory = "") const;

    // The localized text for `key` from `table` ("Localizable" when empty).
    std::string localizedString(
        const std::string& key, const std::string& value = "", const std::string& table = "") const;

    std::vector<std::string> preferredLocalizations() const;
    void setPreferredLocalizations(std::vector<std::string> languages);

private:
    struct State;
    explicit Bundle(bool isMain);
    std::unique_ptr<State> state_;
};

} // namespace platform
