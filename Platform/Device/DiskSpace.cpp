/*
 * Asks statvfs about a path's file system and turns its block counts into bytes.
 */
#include "Platform/Device/DiskSpace.h"

#include <sys/statvfs.h>

namespace platform::device {

std::optional<DiskSpace::Space> DiskSpace::forPath(const std::string& path)
{
    struct statvfs info { };
    if (statvfs(path.c_str(), &info) != 0)
        return std::nullopt;
    Space space;
    // Both counts are in f_frsize units. Widening first makes the product 64-bit: 1000 blocks of
    // 4096 give 4,096,000.
    space.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
    space.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
    return space;
}

} // namespace platform::device
