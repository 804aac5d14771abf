/*
 * Writes debug lines to the platform logger or to a file, and drops them while the debug flag is
 * off. File lines are named on the calling thread and written later on one serial queue, which
 * keeps their order and the disk work off the caller.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> wqDebugMode { false };

platform::DispatchQueue& wqDebugFileQueue()
{
    static std::shared_ptr<platform::DispatchQueue> queue
        = platform::DispatchQueue::createSerial("vez.vazudovad.writeLotToFile");
    return *queue;
}

void wqAppendLine(const std::string& path, const std::string& line)
{
    // The mode given here counts only when the file is created and is narrowed by the umask, so it
    // is set again on the open descriptor.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    std::string text = line;
    text += '\n';
    const char* data = text.data();
    size_t left = text.size();
    // One write may take only part of the text: if 60 of 100 bytes go out, the next pass sends the
    // remaining 40. An error or zero ends the loop.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written <= 0)
            break;
        data += written;
        left -= static_cast<size_t>(written);
    }
    ::close(fd);
}

} // namespace

bool WQIsDebugMode()
{
    return wqDebugMode.load(std::memory_order_relaxed);
}

void WQSetDebugMode(bool on)
{
    wqDebugMode.store(on, std::memory_order_relaxed);
}

void WQDebugLog(std::string_view line)
{
    if (!WQIsDebugMode())
        return;
    platform::Logger::log(platform::LogFlag::Debug, __FILE__, __func__, __LINE__, std::string(line));
}

std::string WQDebugLogFolder()
{
    return platform::Home::library() + "/WQDebugLogs";
}

void WQDebugLogToFile(std::string_view line)
{
    if (!WQIsDebugMode())
        return;
    const std::string folder = WQDebugLogFolder();
    const std::string name
        = "wq" + platform::DateFormatter::string(platform::Date::now(), "yyyy-MM-dd HH_mm_ss") + ".log";
    // Captures copies, because the caller's view may be gone when the block runs.
    wqDebugFileQueue().async([folder, path = folder + "/" + name, text = std::string(line)] {
        if (!platform::FileManager::createDirectory(folder, true, 0700))
            return;
        wqAppendLine(path, text);
    });
}

void WQDebugLogFlush()
{
    // The queue is serial, so this empty block runs only after the lines queued before it. Calling
    // it from a block on that queue would deadlock.
    wqDebugFileQueue().sync([] {});
}
