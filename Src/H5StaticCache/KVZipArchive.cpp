/*
 * Unpacks a zip archive with minizip in two walks over its entry list. The first adds up the
 * declared sizes and writes nothing; the second vets each name, makes the folders on its way and
 * writes the file. A ZipBudget carries the limits through both: the first walk counts in a copy,
 * the second in the original as bytes really unpack. Helpers return false and leave the reason in
 * the optional error text, and the first failure ends the extraction.
 */
#include "Src/H5StaticCache/KVZipArchive.h"

#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Also the step at which the limits are checked while unpacking: at most 65536 bytes are in memory
// before the next check.
constexpr std::size_t kZipChunk = 64 * 1024;

// The result is false in every case, so callers can store the reason and fail in one expression,
// as in "made || zipFail(...)".
bool zipFail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// The entry's components, or false when the name must not be written.
bool zipNormalise(std::string name, std::vector<std::string>& components, bool& isFolder)
{
    // Comes before every check, so that "a\..\b" is split like "a/../b" and its ".." is found.
    for (char& c : name) {
        if (c == '\\')
            c = '/';
    }
    if (name.empty() || name.front() == '/')
        return false;
    // Read from the whole name, because the split below drops the empty piece after the last
    // slash.
    isFolder = name.back() == '/';
    std::size_t start = 0;
    // "js//./a.js" gives "js" and "a.js". The bound is inclusive, so "js/" ends with one empty
    // piece at start 3, which is dropped.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string component = name.substr(start, end - start);
        if (component == "..")
            return false;
        // A drive letter ("C:") makes a name absolute on some systems; no package needs a colon.
        if (component.find(':') != std::string::npos || component.find('\0') != std::string::npos)
            return false;
        if (!component.empty() && component != ".")
            components.push_back(std::move(component));
        start = end + 1;
    }
    // A name such as "./" leaves no component and is refused, so callers may rely on at least one.
    return !components.empty();
}

bool zipIsLink(const unz_file_info64& info)
{
    // The high byte of the version field tells which system wrote the entry, and so how to read
    // its attributes. For example, attributes 0xA1FF0000 give mode 0xA1FF, whose type bits 0xA000
    // mean a symbolic link.
    const unsigned long madeBy = info.version >> 8;
    const unsigned long mode = info.external_fa >> 16;
    // Unix (3) and macOS (19) keep the file mode in the high half of the external attributes.
    return (madeBy == 3 || madeBy == 19) && (mode & S_IFMT) == S_IFLNK;
}

// Makes each folder on the way, refusing any that is a link or no folder.
bool zipMakeFolders(const std::string& folder, const std::vector<std::string>& components, std::size_t count)
{
    std::string path = folder;
    for (std::size_t i = 0; i < count; ++i) {
        path += "/" + components[i];
        struct stat status { };
        // lstat does not follow links, so a link to a folder shows up as a link and is refused;
        // stat would let files be written wherever it points.
        if (::lstat(path.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return false;
            continue;
        }
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

time_t zipEntryTime(const unz_file_info64& info)
{
    std::tm parts {};
    // The archive gives the full year while std::tm counts from 1900, so 2024 becomes 124. The
    // month starts at 0 in both.
    parts.tm_year = static_cast<int>(info.tmu_date.tm_year) - 1900;
    parts.tm_mon = static_cast<int>(info.tmu_date.tm_mon);
    parts.tm_mday = static_cast<int>(info.tmu_date.tm_mday);
    parts.tm_hour = static_cast<int>(info.tmu_date.tm_hour);
    parts.tm_min = static_cast<int>(info.tmu_date.tm_min);
    parts.tm_sec = static_cast<int>(info.tmu_date.tm_sec);
    // Lets mktime work out daylight saving time itself; the stored time is read as local time.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

// What an extraction has unpacked so far, against its limits.
struct ZipBudget {
    KVZipArchive::Limits limits;
    // Stays 0 when the archive's size cannot be read; the ratio check then counts it as 1.
    std::uint64_t archiveBytes = 0;
    std::uint64_t total = 0;

    // Why `entry` bytes of one entry, on top of the total, are too many; empty when they fit.
    std::string refusal(std::uint64_t entry, std::uint64_t addedToTotal) const
    {
        // `entry` is the size of the entry so far and `addedToTotal` the part not yet in total.
        // Testing the entry first also bounds what is added to the total below.
        if (entry > limits.maxEntryBytes)
            return "entry larger than " + std::to_string(limits.maxEntryBytes) + " bytes";
        const std::uint64_t after = total + addedToTotal;
        if (after > limits.maxTotalBytes)
            return "archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
        // Dividing avoids the overflow that archiveBytes times maxRatio could have; maxRatio must
        // not be 0. With the default limits an archive of 20000 bytes may unpack to 2000099 bytes,
        // as 2000099 / 100 is 20000, while 2000100 gives 20001 and is refused.
        if (after > limits.ratioFloorBytes
            && after / limits.maxRatio > std::max<std::uint64_t>(archiveBytes, 1))
            return "archive unpacks to more than " + std::to_string(limits.maxRatio) + " times its size";
        return {};
    }
};

// The sizes the entry list declares, all of them, before anything is written: a package too large by
// its own account leaves no file behind. (The bytes are counted again as they unpack.)
bool zipCheckDeclaredSizes(unzFile zip, const ZipBudget& budget, std::string* error)
{
    // A copy, so the declared sizes do not use up the budget that the real bytes are counted
    // against.
    ZipBudget declared = budget;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info {};
        char name[4096];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return true; // the extraction reports the damaged list
        // minizip adds no terminating zero when the name fills the buffer, hence the bounded
        // length.
        if (auto why = declared.refusal(info.uncompressed_size, info.uncompressed_size); !why.empty())
            return zipFail(error, "refused " + std::string(name, ::strnlen(name, sizeof name)) + ": " + why);
        declared.total += info.uncompressed_size;
    }
    return true;
}

bool zipWriteEntry(unzFile zip, const std::string& target, const unz_file_info64& info, ZipBudget& budget,
    std::string* error)
{
    // Works on the entry the reader currently stands at, and expects the folders above target to
    // exist.
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return zipFail(error, "cannot open entry " + target);
    // The process id keeps two processes that unpack the same package from sharing a temporary
    // file: "a.js" is written as "a.js.part-412" by process 412.
    const std::string temporary = target + ".part-" + std::to_string(::getpid());
    // O_NOFOLLOW makes the open fail if a link waits under the temporary name, and O_TRUNC
    // discards what an earlier broken run left there.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        unzCloseCurrentFile(zip);
        return zipFail(error, "cannot write " + target + ": " + std::strerror(errno));
    }
    std::vector<char> buffer(kZipChunk);
    bool ok = true;
    std::uint64_t entryBytes = 0;
    for (;;) {
        const int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0) {
            ok = zipFail(error, "damaged entry " + target);
            break;
        }
        if (read == 0)
            break;
        // The bytes as they unpack: the declared size may lie.
        entryBytes += static_cast<std::uint64_t>(read);
        // Checked before the chunk is written, so bytes past a limit never reach the disk.
        if (auto why = budget.refusal(entryBytes, static_cast<std::uint64_t>(read)); !why.empty()) {
            ok = zipFail(error, "refused " + target + ": " + why);
            break;
        }
        budget.total += static_cast<std::uint64_t>(read);
        const char* cursor = buffer.data();
        std::size_t left = static_cast<std::size_t>(read);
        // write may take fewer bytes than asked, so the rest is offered again from where it
        // stopped.
        while (left > 0) {
            const ssize_t written = ::write(fd, cursor, left);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                ok = zipFail(error, "cannot write " + target + ": " + std::strerror(errno));
                break;
            }
            cursor += written;
            left -= static_cast<std::size_t>(written);
        }
        if (!ok)
            break;
    }
    // The close checks the entry's CRC: a mismatch is a damaged archive.
    if (unzCloseCurrentFile(zip) != UNZ_OK && ok)
        ok = zipFail(error, "damaged entry " + target);
    // The descriptor is closed whatever happened before; testing ok last keeps an earlier, more
    // exact error text from being overwritten.
    if (::close(fd) != 0 && ok)
        ok = zipFail(error, "cannot write " + target);
    if (ok) {
        const time_t when = zipEntryTime(info);
        // The time is set on the temporary file, so the target already has it when the rename
        // makes it visible.
        struct timeval times[2] = { { when, 0 }, { when, 0 } };
        ::utimes(temporary.c_str(), times);
        // A rename replaces whatever is at the target (a link included) without following it.
        struct stat status { };
        if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            ok = zipFail(error, "a folder stands where " + target + " goes");
        else if (::rename(temporary.c_str(), target.c_str()) != 0)
            ok = zipFail(error, "cannot write " + target + ": " + std::strerror(errno));
    }
    // On failure the temporary file goes and whatever stood at the target remains as it was.
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

} // namespace

bool KVZipArchive::canOpen(const std::string& zipPath)
{
    // Opening reads the archive's directory, not its contents, so an archive with a damaged entry
    // can still pass here and fail during extraction.
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip)
        return false;
    unz_global_info64 global {};
    const bool ok = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
    unzClose(zip);
    return ok;
}

bool KVZipArchive::unzipFileAtPath(const std::string& zipPath, const std::string& folder, std::string* error)
{
    return unzipFileAtPath(zipPath, folder, Limits(), error);
}

bool KVZipArchive::unzipFileAtPath(
    const std::string& zipPath, const std::string& folder, const Limits& limits, std::string* error)
{
    struct stat status { };
    ZipBudget budget { limits, 0, 0 };
    if (::stat(zipPath.c_str(), &status) == 0)
        budget.archiveBytes = static_cast<std::uint64_t>(status.st_size);
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip)
        return zipFail(error, "cannot open the archive");
    // The first half makes the folder when nothing is there; the second looks again and refuses a
    // link or a plain file standing in its place.
    if ((::lstat(folder.c_str(), &status) != 0 && ::mkdir(folder.c_str(), 0700) != 0)
        || (::lstat(folder.c_str(), &status) == 0 && !S_ISDIR(status.st_mode))) {
        unzClose(zip);
        return zipFail(error, "cannot make the folder " + folder);
    }
    bool ok = zipCheckDeclaredSizes(zip, budget, error);
    // The size check has moved the reader through the list, so it is set back to the first entry.
    int rc = unzGoToFirstFile(zip);
    if (ok && rc != UNZ_OK && rc != UNZ_END_OF_LIST_OF_FILE)
        ok = zipFail(error, "damaged entry list");
    while (ok && rc == UNZ_OK) {
        unz_file_info64 info {};
        char name[4096];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = zipFail(error, "damaged entry list");
            break;
        }
        std::vector<std::string> components;
        bool isFolder = false;
        const std::string entryName(name, ::strnlen(name, sizeof name));
        // A name of 4096 bytes or more was cut off in the buffer and would stand for a different
        // file, so it is refused rather than used.
        if (info.size_filename >= sizeof name || !zipNormalise(entryName, components, isFolder)) {
            ok = zipFail(error, "refused entry name " + entryName);
            break;
        }
        if (zipIsLink(info)) {
            ok = zipFail(error, "refused link " + entryName);
            break;
        }
        // A folder entry has all its components made. For a file such as "js/a.js" only "js" is
        // made, and the last component is left to zipWriteEntry.
        if (isFolder) {
            ok = zipMakeFolders(folder, components, components.size())
                || zipFail(error, "cannot make the folder of " + entryName);
        } else {
            std::string target = folder;
            for (const auto& component : components)
                target += "/" + component;
            ok = (zipMakeFolders(folder, components, components.size() - 1)
                     || zipFail(error, "cannot make the folder of " + entryName))
                && zipWriteEntry(zip, target, info, budget, error);
        }
        if (ok)
            rc = unzGoToNextFile(zip);
    }
    // Running out of entries is the one good way to end; another code means the list broke off
    // partway.
    if (ok && rc != UNZ_END_OF_LIST_OF_FILE)
        ok = zipFail(error, "damaged entry list");
    // Failures inside the loop break out instead of returning, so that the archive is closed here
    // in each case.
    unzClose(zip);
    return ok;
}
