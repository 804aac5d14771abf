#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVHomeFloorDTO;

// The last good layout document of each tab, kept as a file in the Library "Caches" folder
// ("/homeModule.json", "/lifeHomeModule.json") and read back as floors. Main thread.
class KVHomeModuleDataCache {
public:
    static constexpr const char* kHomeCachePath = "/homeModule.json";
    static constexpr const char* kLifeCachePath = "/lifeHomeModule.json";

    // Replaces the file atomically; YES when written.
    static bool writeDataToCacheWithData(const std::string& data, const std::string& path);
    // The file's text, or none when it is missing or cannot be read.
    static std::optional<std::string> readDataFromCacheWithPath(const std::string& path);
    // The cached floors: none without a text (or with "null" / "(null)"); an empty list for a text that
    // is no JSON object. "code" is not checked.
    static std::optional<std::vector<std::shared_ptr<KVHomeFloorDTO>>> readDataFromCacheToArrWithPath(
        const std::string& path);
    static std::string fullPath(const std::string& path);
};
