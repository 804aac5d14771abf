#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file operations of the web-page package cache: save, read, delete and list files, and the MD5
// of a file streamed in chunks. Class operations only; none throws, none logs.
class KVCacheFileManager {
public:
    static constexpr std::size_t kDefaultChunkSize = 8192;

    // The package root: <Caches>/KVUrlStatic.
    static std::string rootPath();

    // The file's MD5 as 32 lower-case hexadecimal digits, read in chunks of `chunkSize` bytes (0 means
    // 8192); nothing when the file cannot be opened or a read fails.
    static std::optional<std::string> getFileMD5WithPath(const std::string& path, std::size_t chunkSize = 0);
    // Removes the file or folder with its content.
    static bool deleteFileFromSandBox(const std::string& path);
    // Makes the folder with any missing parents.
    static bool createDirectoryFromSandBox(const std::string& path);
    // NO for an absent or empty expected digest; otherwise whether it equals the file's digest exactly
    // (upper-case digits do not match).
    static bool compareDownLoadResource(const std::string& path, const std::optional<std::string>& md5);
    // Makes the folder when missing, replaces any file of that name and writes the bytes atomically.
    static bool saveFileWithData(
        const platform::Data& data, const std::string& fileName, const std::string& directory);
    // The file's JSON value; the text itself when it is no JSON (or JSON null, "null", "(null)");
    // nothing when the file is missing, unreadable or empty.
    static std::optional<platform::Value> readObjectFromFile(const std::string& path);
    static std::optional<platform::Data> readDataFromFile(const std::string& path);
    // The names of the entries directly inside the folder; nothing when it cannot be listed.
    static std::optional<std::vector<std::string>> fileNameArrayWithDirectory(const std::string& path);

    // Whether `name` can stand as one path component of the cache: [A-Za-z0-9._-]+ and neither "."
    // nor "..". Identifiers and archive names from the server are checked with it before any path is
    // made of them.
    static bool isSafeName(std::string_view name);
};
