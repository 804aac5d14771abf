#pragma once

#include <cstdint>
#include <string>

// Extraction of a package's zip archive into its folder: the one place the zip reader is used.
//
// Entry names are normalised first (backslashes read as "/", empty and "." components dropped). An
// entry is refused when its name is absolute, holds a ".." component, or the entry is a link; a file
// is never written through a link that is already in the folder. Files are written through a
// temporary file renamed into place (so an existing file is replaced, not written into) and get the
// modification time stored in the archive. A refused or failed entry fails the whole extraction;
// entries before it stay written (the caller retries or empties the folder).
//
// An archive is also bounded (a few hundred kilobytes can unpack to gigabytes): an entry's size, the
// total unpacked size, and that total against the archive's own size all have limits, checked against
// the sizes the entry list declares before anything is written, and against the bytes as they unpack.
// Past one the extraction fails, and the package is not used.
class KVZipArchive {
public:
    struct Limits {
        std::uint64_t maxEntryBytes = 32ull * 1024 * 1024;
        std::uint64_t maxTotalBytes = 128ull * 1024 * 1024;
        // Unpacked bytes per archive byte, once the total passes `ratioFloorBytes` (small files of
        // repeated text pack tightly and are harmless).
        std::uint64_t maxRatio = 100;
        std::uint64_t ratioFloorBytes = 1024 * 1024;
    };

    // Whether the archive can be opened and its entries listed.
    static bool canOpen(const std::string& zipPath);
    // Extracts every entry into `folder` (made when missing). False, with `error` when given, when the
    // archive cannot be opened or an entry is refused or fails.
    [[nodiscard]] static bool unzipFileAtPath(
        const std::string& zipPath, const std::string& folder, std::string* error = nullptr);
    [[nodiscard]] static bool unzipFileAtPath(
        const std::string& zipPath, const std::string& folder, const Limits& limits, std::string* error);
};
