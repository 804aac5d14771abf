#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The file operations the system uses, over the local file system. Every operation answers a flag with
// a message (or an empty optional and a message); none throws. Paths are plain UTF-8 text.
class FileManager {
public:
    struct Result {
        bool ok = true;
        std::string message; // why it failed; empty on success
        explicit operator bool() const { return ok; }
        static Result success() { return {}; }
        static Result failure(std::string message) { return { false, std::move(message) }; }
    };

    struct Attributes {
        enum class Kind { Regular, Directory, Symlink, Other };
        Kind kind = Kind::Other;
        std::uint64_t size = 0; // bytes of a regular file; 0 for others
        Date modificationDate;
        unsigned posixPermissions = 0; // e.g. 0644
    };

    static bool fileExists(const std::string& path);
    // Whether something is at `path`; `isDirectory` tells whether it is a folder (links are followed).
    static bool fileExists(const std::string& path, bool& isDirectory);
    static bool isDirectory(const std::string& path);

    // Makes the folder (with its missing parents when `withIntermediates`), each new folder with `mode`.
    // An existing folder is success; an existing file at the path is a failure.
    [[nodiscard]] static Result createDirectory(
        const std::string& path, bool withIntermediates = true, unsigned mode = 0755);

    // What an atomic write waits for the disk to hold before it answers. Each sync costs from a fraction
    // of a millisecond to a few while other programs use the disk.
    enum class Sync {
        // The new bytes and the folder's entry for them: after a crash of the system the file holds the
        // new contents.
        FileAndFolder,
        // The new bytes, before they take the file's name: after a crash of the system the file holds
        // the old contents or the new, never a part; the latest write may be lost.
        File,
        // Nothing: after a crash of the system the file may be missing, empty or hold a part of the new
        // contents. For files that can be made again, whose readers take a damaged file for none.
        None,
    };

    // Writes the whole file through a temporary file in the same folder, renamed over the target, so
    // readers see the old or the new contents and never a part (a crash of the process never leaves a
    // part either); `sync` says what is on disk before it answers. The folder must exist. The file
    // gets `mode`.
    [[nodiscard]] static Result writeAtomically(
        const std::string& path, const Data& contents, unsigned mode = 0644, Sync sync = Sync::FileAndFolder);
    [[nodiscard]] static Result writeAtomically(const std::string& path, std::string_view contents,
        unsigned mode = 0644, Sync sync = Sync::FileAndFolder);
    // How many syncs (of a file or of a folder) this process's atomic writes have made, for tests.
    static std::uint64_t syncsMade();

    // The whole file, or nullopt (and `error`) when it cannot be read.
    static std::optional<Data> contentsAtPath(const std::string& path, std::string* error = nullptr);

    // The names (not paths) of the entries of a folder, sorted; nullopt when it is no readable folder.
    static std::optional<std::vector<std::string>> contentsOfDirectory(
        const std::string& path, std::string* error = nullptr);
    // The paths relative to `path` of everything below it, sorted; nullopt when it is no readable folder.
    static std::optional<std::vector<std::string>> subpathsOfDirectory(
        const std::string& path, std::string* error = nullptr);

    // Removes a file, a link or a whole folder tree. Nothing at the path is a failure.
    [[nodiscard]] static Result removeItem(const std::string& path);
    // Copies a file or a folder tree; the destination must not exist yet.
    [[nodiscard]] static Result copyItem(const std::string& from, const std::string& to);
    // Moves (renames) a file or folder; the destination must not exist yet. Works across file systems.
    [[nodiscard]] static Result moveItem(const std::string& from, const std::string& to);

    static std::optional<std::uint64_t> fileSize(const std::string& path, std::string* error = nullptr);
    static std::optional<Date> modificationDate(const std::string& path, std::string* error = nullptr);
    [[nodiscard]] static Result setModificationDate(const std::string& path, Date date);
    [[nodiscard]] static Result setPosixPermissions(const std::string& path, unsigned mode);
    // The attributes of the item itself (a link is not followed).
    static std::optional<Attributes> attributesOfItem(const std::string& path, std::string* error = nullptr);

    // The folder part and the last component of a path ("a/b/c.txt" -> "a/b", "c.txt").
    static std::string directoryOf(const std::string& path);
    static std::string lastPathComponent(const std::string& path);
};

} // namespace platform
