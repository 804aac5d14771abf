#include "Tests/Fuzz/FuzzTargets.h"

#include "Src/H5StaticCache/KVZipArchive.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::uintmax_t fuzzZipBytesUnder(const fs::path& folder)
{
    std::uintmax_t total = 0;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        FUZZ_CHECK(!it->is_symlink(error));
        if (it->is_regular_file(error))
            total += it->file_size(error);
    }
    return total;
}

} // namespace

// A web-page package's zip archive as downloaded: extracted with small limits into a folder of its own
// inside a scratch folder. Whatever the bytes, nothing is written beside the folder, no link is made,
// and no more than the total limit lands on disk.
int fuzzWebPackageZip(const std::uint8_t* data, std::size_t size)
{
    static const fs::path scratch = [] {
        fs::path made = fs::temp_directory_path() / ("wallet-fuzz-zip-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    std::error_code error;
    fs::remove_all(scratch, error);
    fs::create_directories(scratch, error);
    const fs::path archive = scratch / "package.zip";
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    KVZipArchive::Limits limits;
    limits.maxEntryBytes = 64 * 1024;
    limits.maxTotalBytes = 256 * 1024;
    limits.maxRatio = 50;
    limits.ratioFloorBytes = 16 * 1024;
    std::string why;
    const fs::path folder = scratch / "package";
    (void)KVZipArchive::unzipFileAtPath(archive.string(), folder.string(), limits, &why);

    for (const auto& entry : fs::directory_iterator(scratch, error))
        FUZZ_CHECK(entry.path() == archive || entry.path() == folder);
    FUZZ_CHECK(fuzzZipBytesUnder(folder) <= limits.maxTotalBytes);
    fs::remove_all(scratch, error);
    return 0;
}
