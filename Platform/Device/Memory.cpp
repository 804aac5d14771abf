/*
 * Reads memory figures from two /proc files and converts kilobytes and pages to bytes. Nothing is
 * cached, so each call opens its file again.
 */
#include "Platform/Device/Memory.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform::device {

std::optional<Memory::System> Memory::system()
{
    std::ifstream file("/proc/meminfo");
    if (!file)
        return std::nullopt;
    System result;
    bool haveTotal = false, haveFree = false, haveAvailable = false;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name;
        std::uint64_t kilobytes = 0;
        // The name keeps its colon and the number ends before the unit: "MemTotal: 2048 kB" gives
        // "MemTotal:" and 2048, stored as 2,097,152 bytes. A line without a number after its name
        // is skipped.
        if (!(fields >> name >> kilobytes))
            continue;
        if (name == "MemTotal:") {
            result.totalBytes = kilobytes * 1024;
            haveTotal = true;
        } else if (name == "MemFree:") {
            result.freeBytes = kilobytes * 1024;
            haveFree = true;
        } else if (name == "MemAvailable:") {
            result.availableBytes = kilobytes * 1024;
            haveAvailable = true;
        }
    }
    if (!haveTotal || !haveFree)
        return std::nullopt;
    if (!haveAvailable) // kernels before 3.14 do not report it
        result.availableBytes = result.freeBytes;
    return result;
}

std::optional<std::uint64_t> Memory::processResidentBytes()
{
    std::ifstream file("/proc/self/statm");
    std::uint64_t sizePages = 0, residentPages = 0;
    // The resident count is the second field, so the first is read to get past it. With 4096-byte
    // pages, 300 resident pages give 1,228,800 bytes.
    if (!(file >> sizePages >> residentPages))
        return std::nullopt;
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return std::nullopt;
    return residentPages * static_cast<std::uint64_t>(pageSize);
}

} // namespace platform::device
