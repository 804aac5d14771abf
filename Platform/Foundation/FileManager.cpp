#include "Platform/Foundation/FileManager.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string describe(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

std::string describe(const char* what, const std::string& path, const std::error_code& error)
{
    return std::string(what) + " " + path + ": " + error.message();
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool somethingAt(const std::string& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0;
}

std::atomic<std::uint64_t> gSyncsMade { 0 };

int syncFile(int fd)
{
    gSyncsMade.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(fd);
}

void syncDirectory(const std::string& directory)
{
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncFile(fd);
    ::close(fd);
}

Date dateFrom(const struct timespec& time)
{
    return Date::fromTimeIntervalSince1970(static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9);
}

} // namespace

bool FileManager::fileExists(const std::string& path)
{
    bool isDirectory = false;
    return fileExists(path, isDirectory);
}

bool FileManager::fileExists(const std::string& path, bool& isDirectory)
{
    struct stat info { };
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        isDirectory = false;
        return false;
    }
    isDirectory = S_ISDIR(info.st_mode);
    return true;
}

bool FileManager::isDirectory(const std::string& path)
{
    bool directory = false;
    return fileExists(path, directory) && directory;
}

FileManager::Result FileManager::createDirectory(
    const std::string& path, bool withIntermediates, unsigned mode)
{
    if (path.empty())
        return Result::failure("create directory: empty path");
    bool directory = false;
    if (fileExists(path, directory))
        return directory ? Result::success()
                         : Result::failure("create directory " + path + ": a file is in the way");

    // Collect the missing folders from the innermost outwards, then make them outermost first so each
    // gets the requested mode (mkdir alone would leave it to the umask).
    std::vector<fs::path> missing;
    fs::path current = fs::path(path).lexically_normal();
    if (current.has_filename() == false && current.has_parent_path())
        current = current.parent_path();
    while (!current.empty() && !somethingAt(current.string())) {
        missing.push_back(current);
        if (!withIntermediates)
            break;
        fs::path parent = current.parent_path();
        if (parent == current)
            break;
        current = parent;
    }
    std::reverse(missing.begin(), missing.end());
    for (const fs::path& folder : missing) {
        if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
            return Result::failure(describe("create directory", folder.string(), errno));
        ::chmod(folder.c_str(), mode);
    }
    if (!isDirectory(path))
        return Result::failure("create directory " + path + ": parent folder is missing or not a folder");
    return Result::success();
}

FileManager::Result FileManager::writeAtomically(
    const std::string& path, const Data& contents, unsigned mode, Sync sync)
{
    if (path.empty())
        return Result::failure("write: empty path");
    std::string directory = directoryOf(path);
    std::string pattern = directory + "/." + lastPathComponent(path) + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Result::failure(describe("write", path, errno));
    std::string temporary(name.data());

    bool ok = writeAll(fd, contents.data(), contents.size()) && ::fchmod(fd, mode) == 0
        && (sync == Sync::None || syncFile(fd) == 0);
    int writeError = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Result::failure(describe("write", path, writeError));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporary.c_str());
        return Result::failure(describe("write", path, renameError));
    }
    if (sync == Sync::FileAndFolder)
        syncDirectory(directory);
    return Result::success();
}

FileManager::Result FileManager::writeAtomically(
    const std::string& path, std::string_view contents, unsigned mode, Sync sync)
{
    return writeAtomically(path, dataFromString(contents), mode, sync);
}

std::uint64_t FileManager::syncsMade()
{
    return gSyncsMade.load(std::memory_order_relaxed);
}

std::optional<Data> FileManager::contentsAtPath(const std::string& path, std::string* error)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = describe("read", path, errno);
        return std::nullopt;
    }
    Data contents;
    struct stat info { };
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        contents.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            int readError = errno;
            ::close(fd);
            if (error)
                *error = describe("read", path, readError);
            return std::nullopt;
        }
        if (got == 0)
            break;
        contents.insert(contents.end(), buffer, buffer + got);
    }
    ::close(fd);
    return contents;
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectory(
    const std::string& path, std::string* error)
{
    std::error_code code;
    fs::directory_iterator it(path, code);
    if (code) {
        if (error)
            *error = describe("list", path, code);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator end; it != end; it.increment(code)) {
        if (code)
            break;
        names.push_back(it->path().filename().string());
    }
    if (code) {
        if (error)
            *error = describe("list", path, code);
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::vector<std::string>> FileManager::subpathsOfDirectory(
    const std::string& path, std::string* error)
{
    std::error_code code;
    fs::recursive_directory_iterator it(path, code);
    if (code) {
        if (error)
            *error = describe("list", path, code);
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (fs::recursive_directory_iterator end; it != end; it.increment(code)) {
        if (code)
            break;
        paths.push_back(it->path().lexically_relative(path).string());
    }
    if (code) {
        if (error)
            *error = describe("list", path, code);
        return std::nullopt;
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

FileManager::Result FileManager::removeItem(const std::string& path)
{
    if (path.empty() || !somethingAt(path))
        return Result::failure(describe("remove", path, ENOENT));
    std::error_code code;
    fs::remove_all(path, code);
    if (code)
        return Result::failure(describe("remove", path, code));
    return Result::success();
}

FileManager::Result FileManager::copyItem(const std::string& from, const std::string& to)
{
    if (!somethingAt(from))
        return Result::failure(describe("copy", from, ENOENT));
    if (somethingAt(to))
        return Result::failure(describe("copy to", to, EEXIST));
    std::error_code code;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    if (code)
        return Result::failure(describe("copy", from, code));
    return Result::success();
}

FileManager::Result FileManager::moveItem(const std::string& from, const std::string& to)
{
    if (!somethingAt(from))
        return Result::failure(describe("move", from, ENOENT));
    if (somethingAt(to))
        return Result::failure(describe("move to", to, EEXIST));
    if (::rename(from.c_str(), to.c_str()) == 0)
        return Result::success();
    if (errno != EXDEV)
        return Result::failure(describe("move", from, errno));
    // Another file system: copy, then drop the original only once the copy is complete.
    if (Result copied = copyItem(from, to); !copied) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
        return copied;
    }
    return removeItem(from);
}

std::optional<std::uint64_t> FileManager::fileSize(const std::string& path, std::string* error)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        if (error)
            *error = describe("size of", path, errno);
        return std::nullopt;
    }
    return S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::optional<Date> FileManager::modificationDate(const std::string& path, std::string* error)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0) {
        if (error)
            *error = describe("modification date of", path, errno);
        return std::nullopt;
    }
    return dateFrom(info.st_mtim);
}

FileManager::Result FileManager::setModificationDate(const std::string& path, Date date)
{
    double since1970 = date.timeIntervalSince1970();
    double seconds = std::floor(since1970);
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    times[1].tv_nsec = std::min(999'999'999L, static_cast<long>(std::llround((since1970 - seconds) * 1e9)));
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return Result::failure(describe("set modification date of", path, errno));
    return Result::success();
}

FileManager::Result FileManager::setPosixPermissions(const std::string& path, unsigned mode)
{
    if (::chmod(path.c_str(), mode) != 0)
        return Result::failure(describe("set permissions of", path, errno));
    return Result::success();
}

std::optional<FileManager::Attributes> FileManager::attributesOfItem(
    const std::string& path, std::string* error)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0) {
        if (error)
            *error = describe("attributes of", path, errno);
        return std::nullopt;
    }
    Attributes attributes;
    if (S_ISREG(info.st_mode))
        attributes.kind = Attributes::Kind::Regular;
    else if (S_ISDIR(info.st_mode))
        attributes.kind = Attributes::Kind::Directory;
    else if (S_ISLNK(info.st_mode))
        attributes.kind = Attributes::Kind::Symlink;
    attributes.size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    attributes.modificationDate = dateFrom(info.st_mtim);
    attributes.posixPermissions = info.st_mode & 07777;
    return attributes;
}

std::string FileManager::directoryOf(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    auto slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return trimmed.substr(0, slash);
}

std::string FileManager::lastPathComponent(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

} // namespace platform
