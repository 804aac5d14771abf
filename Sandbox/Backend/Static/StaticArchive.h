#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

// Zip archives as the static-resource host serves them: built in memory from a list of entries, with
// a fixed time stamp so the same entries always give the same bytes (and so the same digest). Entries
// are written as given, hostile names and links included, so tests can serve what a broken or
// malicious host might.
class StaticArchive {
public:
    struct Entry {
        enum class Kind { File, Folder, Symlink };
        std::string name; // as stored in the archive ("css/app.css", "../x", "/etc/x" ...)
        platform::Data content; // a link's target for Symlink
        Kind kind = Kind::File;
        bool compressed = true; // deflated, else stored
    };

    // Wed, 1 Jan 2025 08:30:00 local time: the modification time of every entry.
    static constexpr int kYear = 2025, kMonth = 1, kDay = 1, kHour = 8, kMinute = 30;

    // The archive's bytes, or nothing when the zip library failed.
    static std::optional<platform::Data> build(const std::vector<Entry>& entries);
    // Writes the archive to `path`; false when it could not.
    static bool write(const std::vector<Entry>& entries, const std::string& path);

    // The MD5 digest of the bytes as 32 lower-case hexadecimal digits.
    static std::string md5Hex(const platform::Data& bytes);
};

} // namespace sandbox
