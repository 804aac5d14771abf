/*
 * Stores layout text in files below the caches folder and rebuilds floors from it. Writing and
 * reading resolve their path through fullPath, so one short path leads both to the same file. The
 * floor reader builds on the plain text read and adds JSON parsing and decoding.
 */
#include "Src/HomePage/Model/KVHomeModuleDataCache.h"

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Value.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"

std::string KVHomeModuleDataCache::fullPath(const std::string& path)
{
    // The join below adds a slash itself, so leading ones are dropped: "/homeModule.json" and
    // "homeModule.json" name the same file.
    std::string name = path;
    while (!name.empty() && name.front() == '/')
        name.erase(0, 1);
    return platform::Home::caches() + "/" + name;
}

bool KVHomeModuleDataCache::writeDataToCacheWithData(const std::string& data, const std::string& path)
{
    using platform::FileManager;
    const std::string target = fullPath(path);
    // The folder has to exist before the file can be written into it.
    if (!FileManager::createDirectory(FileManager::directoryOf(target)).ok)
        return false;
    return FileManager::writeAtomically(target, std::string_view(data)).ok;
}

std::optional<std::string> KVHomeModuleDataCache::readDataFromCacheWithPath(const std::string& path)
{
    auto contents = platform::FileManager::contentsAtPath(fullPath(path));
    if (!contents)
        return std::nullopt;
    return platform::stringFromData(*contents);
}

std::optional<std::vector<std::shared_ptr<KVHomeFloorDTO>>>
KVHomeModuleDataCache::readDataFromCacheToArrWithPath(const std::string& path)
{
    auto text = readDataFromCacheWithPath(path);
    if (!text || *text == "null" || *text == "(null)")
        return std::nullopt;
    auto document = platform::Value::fromJSON(*text);
    if (!document || !document->isDictionary())
        return std::vector<std::shared_ptr<KVHomeFloorDTO>> {};
    return KVHomeFloorDTO::floorsFromLayout(*document);
}
