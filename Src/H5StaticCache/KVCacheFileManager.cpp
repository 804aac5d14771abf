/*
 * Does the disk work of the web-page package cache, turning failures into false or an empty
 * optional. No state is kept between calls, so each result depends on the arguments and the disk
 * alone. A downloaded archive is verified by streaming it through MD5 and comparing the text with
 * the expected digest. The name check stands apart from the file operations: callers run it before
 * they build a path.
 */
#include "Src/H5StaticCache/KVCacheFileManager.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"

#include <cstdio>
#include <vector>

using platform::FileManager;
using platform::Value;

std::string KVCacheFileManager::rootPath()
{
    return platform::Home::caches() + "/KVUrlStatic";
}

std::optional<std::string> KVCacheFileManager::getFileMD5WithPath(
    const std::string& path, std::size_t chunkSize)
{
    if (chunkSize == 0)
        chunkSize = kDefaultChunkSize;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    platform::Digest digest(platform::Digest::Algorithm::MD5);
    std::vector<std::uint8_t> chunk(chunkSize);
    bool failed = false;
    for (;;) {
        const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), file);
        if (read > 0)
            digest.update(chunk.data(), read);
        // A short read means end of file or an error, and only ferror tells them apart. A
        // 16384-byte file read in 8192-byte chunks takes two full reads and a third of 0 bytes,
        // which ends the loop.
        if (read < chunk.size()) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    // Closed before the failure check, so both outcomes release the handle.
    std::fclose(file);
    if (failed)
        return std::nullopt;
    std::uint8_t bytes[platform::Digest::kMaxLength];
    if (!digest.finish(bytes))
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::size_t i = 0; i < platform::Digest::length(platform::Digest::Algorithm::MD5); ++i) {
        // High four bits first, then the low four: byte 0x3f becomes "3f".
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 15]);
    }
    return text;
}

bool KVCacheFileManager::deleteFileFromSandBox(const std::string& path)
{
    return static_cast<bool>(FileManager::removeItem(path));
}

bool KVCacheFileManager::createDirectoryFromSandBox(const std::string& path)
{
    return static_cast<bool>(FileManager::createDirectory(path, true, 0700));
}

bool KVCacheFileManager::compareDownLoadResource(
    const std::string& path, const std::optional<std::string>& md5)
{
    if (!md5 || md5->empty())
        return false;
    // An unreadable file has no digest and so counts as a mismatch.
    auto digest = getFileMD5WithPath(path);
    return digest && *digest == *md5;
}

bool KVCacheFileManager::saveFileWithData(
    const platform::Data& data, const std::string& fileName, const std::string& directory)
{
    // Folders are created with access for the owner only, as is the file below.
    if (!FileManager::isDirectory(directory) && !FileManager::createDirectory(directory, true, 0700))
        return false;
    const std::string path = directory + "/" + fileName;
    // The write goes through a temporary file renamed over the old one, which replaces it.
    return static_cast<bool>(FileManager::writeAtomically(path, data, 0600));
}

std::optional<Value> KVCacheFileManager::readObjectFromFile(const std::string& path)
{
    auto bytes = FileManager::contentsAtPath(path);
    // An empty file counts as nothing here, whereas readDataFromFile makes no such distinction.
    if (!bytes || bytes->empty())
        return std::nullopt;
    std::string text = platform::stringFromData(*bytes);
    auto parsed = Value::fromJSON(text);
    // The text is moved out only after parsing has finished with it.
    if (!parsed || isNullLikeValue(*parsed))
        return Value(std::move(text));
    return parsed;
}

std::optional<platform::Data> KVCacheFileManager::readDataFromFile(const std::string& path)
{
    if (FileManager::isDirectory(path))
        return std::nullopt;
    return FileManager::contentsAtPath(path);
}

std::optional<std::vector<std::string>> KVCacheFileManager::fileNameArrayWithDirectory(
    const std::string& path)
{
    return FileManager::contentsOfDirectory(path);
}

bool KVCacheFileManager::isSafeName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // The slash is not in the set, so a name cannot add a path component: "pkg-1.2" passes,
        // "a/b" fails at the slash. Dots inside a longer name are accepted, as in "a..b". Bytes
        // outside ASCII fail too.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '.' || c == '_' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}
