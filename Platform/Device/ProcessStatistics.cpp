/*
 * Reads processor, memory and disk figures from /proc, sysconf and DiskSpace, and hands them out
 * through one source shared by the whole process. Callers go through source(), which picks the
 * installed override or else the single system instance. Only the processor load depends on
 * earlier calls: it is a difference between two readings, so the instance keeps the last tick
 * total and its time under a mutex. The other readings start afresh on each call. When the
 * underlying figures can't be opened or parsed, the result is empty.
 */
#include "Platform/Device/ProcessStatistics.h"

#include "Platform/Device/DiskSpace.h"

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

namespace platform::device {

namespace {

// utime + stime of one /proc/<pid>/task/<tid>/stat line; the name field may hold spaces and
// parentheses, so the fields are counted from its closing parenthesis.
std::optional<std::uint64_t> statisticsThreadTicks(const std::string& path)
{
    // A thread may end between the directory listing and this open; the read then fails and the
    // caller just leaves that thread out.
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // The last closing parenthesis is the right one: for a thread named "a) b" the first would cut
    // inside the name and shift each field after it.
    auto close = line.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    std::uint64_t utime = 0, stime = 0;
    // Counting starts at 3 because the id and the name lie before the cut, so eleven fields pass
    // before utime at 14.
    for (int index = 3; fields >> field; ++index) { // the state is field 3
        if (index == 14)
            utime = std::stoull(field);
        else if (index == 15) {
            stime = std::stoull(field);
            return utime + stime;
        }
    }
    return std::nullopt;
}

class StatisticsSystemSource : public ProcessStatistics::Source {
public:
    // Sums the ticks of the live threads, then divides their growth by the time since the last
    // call. At 100 ticks a second, 50 new ticks over 0.25 seconds are 0.5 / 0.25, so 200 percent:
    // two processors' worth. Callers share the one stored sample, so each call shortens the
    // interval the next one measures.
    std::optional<double> appProcessorLoad() override
    {
        std::uint64_t total = 0;
        DIR* tasks = ::opendir("/proc/self/task");
        if (!tasks)
            return std::nullopt;
        // Tells "no thread could be read" (no result) from "threads read, zero ticks" (a valid
        // total of 0).
        bool any = false;
        while (dirent* entry = ::readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            // std::stoull throws on a field that is no number; catching it here costs one thread's
            // ticks instead of the whole reading.
            try {
                if (auto ticks
                    = statisticsThreadTicks(std::string("/proc/self/task/") + entry->d_name + "/stat")) {
                    total += *ticks;
                    any = true;
                }
            } catch (const std::exception&) {
            }
        }
        ::closedir(tasks);
        if (!any)
            return std::nullopt;
        // Wall time of the machine, not the app's clock: ticks are real processor time.
        auto now = std::chrono::steady_clock::now();
        // Guards the previous ticks, their time and the flag, which have to change together for
        // the next difference to fit its interval.
        std::lock_guard lock(mutex_);
        double hertz = static_cast<double>(::sysconf(_SC_CLK_TCK));
        // Still 0 on the first call, so the growth is then the full total, matched by the
        // process's whole age as the interval.
        std::uint64_t previousTicks = previousTicks_;
        double seconds
            = haveSample_ ? std::chrono::duration<double>(now - previousTime_).count() : processSeconds();
        // Threads that ended since the last reading take their ticks with them.
        std::uint64_t grown = total >= previousTicks ? total - previousTicks : 0;
        // Stored before the early return below, so a reading with no measurable interval still
        // becomes the base of the next one.
        previousTicks_ = total;
        previousTime_ = now;
        haveSample_ = true;
        if (seconds <= 0 || hertz <= 0)
            return 0.0;
        return static_cast<double>(grown) / hertz / seconds * 100.0;
    }
    std::optional<std::vector<ProcessStatistics::ProcessorTicks>> processorTicks() override
    {
        std::ifstream in("/proc/stat");
        std::string line;
        std::vector<ProcessStatistics::ProcessorTicks> all;
        while (std::getline(in, line)) {
            // Keeps "cpu0", "cpu1" and so on, and drops the summary line, where a space follows
            // "cpu". The length test comes first so that index 3 exists.
            if (line.rfind("cpu", 0) != 0 || line.size() < 4
                || !std::isdigit(static_cast<unsigned char>(line[3])))
                continue;
            std::istringstream fields(line);
            std::string name;
            ProcessStatistics::ProcessorTicks ticks;
            // The file's order is user, nice, system, idle, which differs from the order of the
            // struct's members; an aggregate filled in file order would mix them up.
            if (fields >> name >> ticks.user >> ticks.nice >> ticks.system >> ticks.idle)
                all.push_back(ticks);
        }
        if (all.empty())
            return std::nullopt;
        return all;
    }
    std::optional<int> processorCount() override
    {
        long count = ::sysconf(_SC_NPROCESSORS_ONLN);
        if (count <= 0)
            return std::nullopt;
        return static_cast<int>(count);
    }
    std::optional<ProcessStatistics::MemoryPages> memory() override
    {
        std::ifstream in("/proc/meminfo");
        std::string key;
        std::uint64_t value = 0;
        std::string unit;
        ProcessStatistics::MemoryPages pages;
        // One bit per wanted key: 1 + 2 + 4 = 7 means all three were seen, so a partial set is not
        // returned with zeros in it.
        int found = 0;
        while (in >> key >> value) {
            // Swallows the rest of the line, such as " kB", which would otherwise be read as the
            // next key.
            std::getline(in, unit);
            if (key == "MemTotal:") {
                // The figures are in units of 1024 bytes.
                pages.totalBytes = value * 1024;
                found |= 1;
            } else if (key == "MemFree:") {
                pages.freeBytes = value * 1024;
                found |= 2;
            } else if (key == "Inactive:") {
                pages.inactiveBytes = value * 1024;
                found |= 4;
            }
        }
        if (found != 7)
            return std::nullopt;
        return pages;
    }
    std::optional<std::uint64_t> residentBytes() override
    {
        std::ifstream in("/proc/self/statm");
        std::uint64_t size = 0, resident = 0;
        if (!(in >> size >> resident))
            return std::nullopt;
        // statm counts pages, and its second field is the resident part.
        return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    }
    std::optional<std::uint64_t> availableDiskBytes(const std::string& path) override
    {
        auto space = DiskSpace::forPath(path);
        if (!space)
            return std::nullopt;
        return space->freeBytes;
    }

private:
    // Seconds since the process began, for the first reading.
    static double processSeconds()
    {
        std::ifstream stat("/proc/self/stat");
        std::string line;
        std::getline(stat, line);
        auto close = line.rfind(')');
        std::ifstream uptimeFile("/proc/uptime");
        double uptime = 0;
        uptimeFile >> uptime;
        if (close == std::string::npos)
            return 0;
        std::istringstream fields(line.substr(close + 1));
        std::string field;
        for (int index = 3; fields >> field; ++index) {
            if (index == 22) {
                double hertz = static_cast<double>(::sysconf(_SC_CLK_TCK));
                // Field 22 is the start time in ticks after boot. With an uptime of 1000 seconds,
                // 95000 ticks at 100 a second give 1000 - 950 = 50 seconds of age.
                return uptime - std::stod(field) / hertz;
            }
        }
        return 0;
    }

    std::mutex mutex_;
    bool haveSample_ = false;
    std::uint64_t previousTicks_ = 0;
    std::chrono::steady_clock::time_point previousTime_;
};

std::mutex gStatisticsMutex;
// Null means the system source is in use.
std::shared_ptr<ProcessStatistics::Source> gStatisticsOverride;

} // namespace

std::shared_ptr<ProcessStatistics::Source> ProcessStatistics::systemSource()
{
    static std::shared_ptr<Source> system = std::make_shared<StatisticsSystemSource>();
    return system;
}

ProcessStatistics::Source& ProcessStatistics::source()
{
    std::lock_guard lock(gStatisticsMutex);
    // systemSource() takes no lock of its own, so calling it with the mutex held can't deadlock.
    return gStatisticsOverride ? *gStatisticsOverride : *systemSource();
}

void ProcessStatistics::setSource(std::shared_ptr<Source> source)
{
    std::lock_guard lock(gStatisticsMutex);
    gStatisticsOverride = std::move(source);
}

} // namespace platform::device
