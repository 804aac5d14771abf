#include "Sandbox/Backend/Static/StaticArchive.h"

#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/FileManager.h"

#include <zip.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace sandbox {

bool StaticArchive::write(const std::vector<Entry>& entries, const std::string& path)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& entry : entries) {
        zip_fileinfo info {};
        info.tmz_date.tm_year = kYear;
        info.tmz_date.tm_mon = kMonth - 1;
        info.tmz_date.tm_mday = kDay;
        info.tmz_date.tm_hour = kHour;
        info.tmz_date.tm_min = kMinute;
        unsigned long mode = 0100644;
        if (entry.kind == Entry::Kind::Folder)
            mode = 040755;
        else if (entry.kind == Entry::Kind::Symlink)
            mode = 0120777;
        info.external_fa = mode << 16;
        const bool deflate = entry.compressed && entry.kind == Entry::Kind::File;
        // Made by Unix (3), version 2.0, so readers take the mode from the high half of the attributes.
        const uLong versionMadeBy = (3u << 8) | 20u;
        if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                deflate ? Z_DEFLATED : 0, deflate ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                Z_DEFAULT_STRATEGY, nullptr, 0, versionMadeBy, 0, 0)
            != ZIP_OK) {
            ok = false;
            break;
        }
        if (!entry.content.empty()
            && zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()))
                != ZIP_OK)
            ok = false;
        if (zipCloseFileInZip(zip) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    return ok;
}

std::optional<platform::Data> StaticArchive::build(const std::vector<Entry>& entries)
{
    // minizip writes files; a private temporary one is read back and removed.
    static std::atomic<unsigned> counter { 0 };
    const auto path = (std::filesystem::temp_directory_path()
        / ("sandbox-archive-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip"))
                          .string();
    std::optional<platform::Data> bytes;
    if (write(entries, path))
        bytes = platform::FileManager::contentsAtPath(path);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

std::string StaticArchive::md5Hex(const platform::Data& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : platform::Digest::md5(bytes)) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 15]);
    }
    return text;
}

} // namespace sandbox
