#pragma once

#include <string>

// Extraction of a package's zip archive into its folder: the one place the zip reader is used.
//
// Entry names are normalised first (backslashes read as "/", empty and "." components dropped). An
// entry is refused when its name is absolute, holds a ".." component, or the entry is a link; a file
// is never written through a link that is already in the folder. Files are written through a
// temporary file renamed into place (so an existing file is replaced, not written into) and get the
// modification time stored in the archive. A refused or failed entry fails the whole extraction;
// entries before it stay written (the caller retries or empties the folder).
class KVZipArchive {
public:
    // Whether the archive can be opened and its entries listed.
    static bool canOpen(const std::string& zipPath);
    // Extracts every entry into `folder` (made when missing). False, with `error` when given, when the
    // archive cannot be opened or an entry is refused or fails.
    [[nodiscard]] static bool unzipFileAtPath(
        const std::string& zipPath, const std::string& folder, std::string* error = nullptr);
};
