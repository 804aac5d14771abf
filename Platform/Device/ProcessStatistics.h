#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

// Readings of the process's and the machine's use of processor, memory and disk, from /proc and
// statvfs. A source is process-wide; tests install a fixture with the readings they need.
class ProcessStatistics {
public:
    // One processor's tick counters since boot (/proc/stat).
    struct ProcessorTicks {
        std::uint64_t user = 0, system = 0, idle = 0, nice = 0;
        bool operator==(const ProcessorTicks&) const = default;
    };
    struct MemoryPages {
        std::uint64_t totalBytes = 0, freeBytes = 0, inactiveBytes = 0;
    };

    class Source {
    public:
        virtual ~Source() = default;
        // The process's processor load in percent since the previous reading (since the process
        // began, for the first): the ticks of all its threads (/proc/self/task/*/stat) over the time
        // passed; 100 is one processor fully busy, so several busy threads give more.
        virtual std::optional<double> appProcessorLoad() = 0;
        virtual std::optional<std::vector<ProcessorTicks>> processorTicks() = 0;
        virtual std::optional<int> processorCount() = 0;
        // MemTotal, MemFree and Inactive of /proc/meminfo.
        virtual std::optional<MemoryPages> memory() = 0;
        virtual std::optional<std::uint64_t> residentBytes() = 0;
        // Bytes available to an unprivileged program on the file system of `path`.
        virtual std::optional<std::uint64_t> availableDiskBytes(const std::string& path) = 0;
    };

    // Settable readings; app loads are handed out one per reading in the order given (the last one
    // repeats; none given: no reading).
    class Fixture : public Source {
    public:
        std::vector<std::optional<double>> appLoads;
        std::vector<std::optional<std::vector<ProcessorTicks>>> ticks; // handed out like appLoads
        std::optional<int> processors = 1;
        std::optional<MemoryPages> memoryPages;
        std::vector<std::optional<std::uint64_t>> resident; // handed out like appLoads
        std::optional<std::uint64_t> diskBytes;
        std::vector<std::string> diskPaths; // the paths asked for, in order

        std::optional<double> appProcessorLoad() override { return next(appLoads, appIndex_); }
        std::optional<std::vector<ProcessorTicks>> processorTicks() override
        {
            return next(ticks, tickIndex_);
        }
        std::optional<int> processorCount() override { return processors; }
        std::optional<MemoryPages> memory() override { return memoryPages; }
        std::optional<std::uint64_t> residentBytes() override { return next(resident, residentIndex_); }
        std::optional<std::uint64_t> availableDiskBytes(const std::string& path) override
        {
            diskPaths.push_back(path);
            return diskBytes;
        }

    private:
        template <class T>
        static std::optional<T> next(const std::vector<std::optional<T>>& values, std::size_t& index)
        {
            if (values.empty())
                return std::nullopt;
            const auto& value = values[std::min(index, values.size() - 1)];
            ++index;
            return value;
        }
        std::size_t appIndex_ = 0, tickIndex_ = 0, residentIndex_ = 0;
    };

    // The source in use: the system's until a test sets another (nullptr goes back to it).
    static Source& source();
    static void setSource(std::shared_ptr<Source> source);
    static std::shared_ptr<Source> systemSource();
};

} // namespace platform::device
