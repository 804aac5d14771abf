#include "Platform/Device/CrashReporter.h"

#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <limits.h>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <typeinfo>
#include <unistd.h>

namespace platform::device {

namespace {

constexpr int kCrashSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
constexpr int kCrashSignalCount = sizeof(kCrashSignals) / sizeof(kCrashSignals[0]);
constexpr const char* kCrashMagic = "KVCrashReport 1";
constexpr const char* kCrashFileName = "pending.report";
constexpr const char* kCrashSideFileName = "pending.report.part";
constexpr int kCrashMaxFrames = 64;

// Everything the handlers touch is here, prepared before any crash can use it.
char gCrashReportPath[PATH_MAX];
char gCrashSidePath[PATH_MAX];
char gCrashExceptionType[256];
void* gCrashFrames[kCrashMaxFrames];
struct sigaction gCrashPrevious[kCrashSignalCount];
std::terminate_handler gCrashPreviousTerminate = nullptr;
std::atomic<int> gCrashWritten { 0 };
std::atomic<bool> gCrashHandlersInstalled { false };
std::atomic<bool> gCrashEnabled { false };
std::mutex gCrashEnableMutex;
std::string gCrashFolderOverride;

static_assert(std::atomic<int>::is_always_lock_free, "the handlers need a lock-free flag");

// A fixed buffer that numbers and texts are appended to without allocating.
struct CrashLineBuffer {
    char bytes[2048];
    std::size_t length = 0;

    void put(const char* text)
    {
        while (*text && length < sizeof(bytes))
            bytes[length++] = *text++;
    }
    void putDecimal(long long value)
    {
        char digits[24];
        int count = 0;
        bool negative = value < 0;
        unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude && count < 23);
        if (negative && length < sizeof(bytes))
            bytes[length++] = '-';
        while (count && length < sizeof(bytes))
            bytes[length++] = digits[--count];
    }
    void putHex(std::uint64_t value)
    {
        static const char kHex[] = "0123456789abcdef";
        put("0x");
        for (int shift = 60; shift >= 0; shift -= 4) {
            if (length < sizeof(bytes))
                bytes[length++] = kHex[(value >> shift) & 0xF];
        }
    }
};

void crashWriteAll(int fd, const char* bytes, std::size_t length)
{
    while (length) {
        ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Async-signal-safe: open, write, fsync, close, rename, clock_gettime and the stack walker that
// enable() loaded already.
void crashWriteReport(int signal, int code, std::uint64_t address, const char* exceptionType)
{
    if (!gCrashReportPath[0])
        return;
    int fd = ::open(gCrashSidePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    CrashLineBuffer line;
    line.put(kCrashMagic);
    line.put("\nsignal ");
    line.putDecimal(signal);
    line.put("\ncode ");
    line.putDecimal(code);
    line.put("\naddress ");
    line.putHex(address);
    line.put("\nthread ");
    line.putDecimal(static_cast<long long>(::syscall(SYS_gettid)));
    line.put("\ntime ");
    line.putDecimal(static_cast<long long>(now.tv_sec));
    if (exceptionType && *exceptionType) {
        line.put("\nexception ");
        line.put(exceptionType);
    }
    line.put("\nframes\n");
    crashWriteAll(fd, line.bytes, line.length);
    int frames = ::backtrace(gCrashFrames, kCrashMaxFrames);
    ::backtrace_symbols_fd(gCrashFrames, frames, fd);
    ::fsync(fd);
    ::close(fd);
    ::rename(gCrashSidePath, gCrashReportPath);
}

void crashSignalHandler(int signal, siginfo_t* info, void* context)
{
    if (gCrashWritten.exchange(1) == 0)
        crashWriteReport(signal, info ? info->si_code : 0,
            info ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(info->si_addr)) : 0, nullptr);
    for (int index = 0; index < kCrashSignalCount; ++index) {
        if (kCrashSignals[index] != signal)
            continue;
        const struct sigaction& previous = gCrashPrevious[index];
        if (previous.sa_flags & SA_SIGINFO) {
            if (previous.sa_sigaction)
                previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler) {
            previous.sa_handler(signal);
        }
    }
    struct sigaction fallback { };
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal); // delivered once this handler returns, with the default action
}

// Not a signal context: the exception's type name may be worked out with the library's help.
void crashTerminateHandler()
{
    if (gCrashWritten.exchange(1) == 0) {
        gCrashExceptionType[0] = '\0';
        if (const std::type_info* type = abi::__cxa_current_exception_type()) {
            int status = 0;
            char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            const char* name = status == 0 && readable ? readable : type->name();
            std::strncpy(gCrashExceptionType, name, sizeof(gCrashExceptionType) - 1);
            gCrashExceptionType[sizeof(gCrashExceptionType) - 1] = '\0';
            std::free(readable);
        }
        crashWriteReport(SIGABRT, 0, 0, gCrashExceptionType[0] ? gCrashExceptionType : "unknown");
    }
    if (gCrashPreviousTerminate)
        gCrashPreviousTerminate();
    std::abort();
}

std::string crashFolder()
{
    std::lock_guard lock(gCrashEnableMutex);
    if (!gCrashFolderOverride.empty())
        return gCrashFolderOverride;
    return platform::Home::library() + "/CrashReporter";
}

} // namespace

CrashReporter& CrashReporter::sharedReporter()
{
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::setFolderOverride(const std::string& folder)
{
    std::lock_guard lock(gCrashEnableMutex);
    gCrashFolderOverride = folder;
}

std::string CrashReporter::reportPath()
{
    return crashFolder() + "/" + kCrashFileName;
}

std::string CrashReporter::signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "SIG" + std::to_string(signal);
    }
}

bool CrashReporter::hasPendingCrashReport() const
{
    struct stat info { };
    return ::lstat(reportPath().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<Data> CrashReporter::loadPendingCrashReport(std::string* error) const
{
    std::string path = reportPath();
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error)
            *error = "no pending crash report";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = std::string("cannot read the crash report: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Data(bytes.begin(), bytes.end());
}

std::optional<CrashReporter::Report> CrashReporter::parse(const Data& data, std::string* error)
{
    auto fail = [error](const char* why) -> std::optional<Report> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::istringstream in(std::string(data.begin(), data.end()));
    std::string line;
    if (!std::getline(in, line) || line != kCrashMagic)
        return fail("not a crash report");
    Report report;
    bool haveSignal = false;
    bool inFrames = false;
    while (std::getline(in, line)) {
        if (inFrames) {
            if (!line.empty())
                report.frames.push_back(line);
            continue;
        }
        if (line == "frames") {
            inFrames = true;
            continue;
        }
        auto space = line.find(' ');
        if (space == std::string::npos)
            return fail("a crash report line without a value");
        std::string key = line.substr(0, space);
        std::string value = line.substr(space + 1);
        try {
            if (key == "signal") {
                report.signal = std::stoi(value);
                haveSignal = true;
            } else if (key == "code") {
                report.code = std::stoi(value);
            } else if (key == "address") {
                report.faultAddress = std::stoull(value, nullptr, 16);
            } else if (key == "thread") {
                report.thread = std::stol(value);
            } else if (key == "time") {
                report.time = std::stoll(value);
            } else if (key == "exception") {
                report.exceptionType = value;
            }
        } catch (const std::exception&) {
            return fail("a crash report value that is not a number");
        }
    }
    if (!haveSignal || !inFrames)
        return fail("a crash report without its signal or stack");
    report.signalName = signalName(report.signal);
    return report;
}

std::string CrashReporter::format(const Report& report, const std::string& reporterKey)
{
    std::ostringstream out;
    char when[32] = "";
    std::time_t seconds = static_cast<std::time_t>(report.time);
    std::tm utc {};
    if (gmtime_r(&seconds, &utc))
        std::strftime(when, sizeof(when), "%Y-%m-%d %H:%M:%S +0000", &utc);
    char address[24];
    std::snprintf(
        address, sizeof(address), "0x%016llx", static_cast<unsigned long long>(report.faultAddress));
    out << "Incident Identifier: " << reporterKey << "\n"
        << "Date/Time:           " << when << "\n"
        << "Exception Type:      " << report.signalName << " (" << report.signal << ")\n"
        << "Exception Codes:     " << report.code << " at " << address << "\n";
    if (!report.exceptionType.empty())
        out << "Uncaught Exception:  " << report.exceptionType << "\n";
    out << "Crashed Thread:      " << report.thread << "\n\n"
        << "Thread " << report.thread << " Crashed:\n";
    for (std::size_t index = 0; index < report.frames.size(); ++index)
        out << index << "\t" << report.frames[index] << "\n";
    return out.str();
}

bool CrashReporter::purgePendingCrashReport()
{
    std::string path = reportPath();
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool CrashReporter::isEnabled() const
{
    return gCrashEnabled;
}

bool CrashReporter::enable(std::string* error)
{
    std::string folder = crashFolder();
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    std::string parent = folder.substr(0, folder.rfind('/'));
    if (!parent.empty())
        ::mkdir(parent.c_str(), S_IRWXU);
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return fail("cannot make the crash report folder: " + std::string(std::strerror(errno)));
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return fail("the crash report folder is not a folder");
    ::chmod(folder.c_str(), S_IRWXU);
    std::string report = folder + "/" + kCrashFileName;
    std::string side = folder + "/" + kCrashSideFileName;
    if (report.size() >= sizeof(gCrashReportPath))
        return fail("the crash report path is too long");

    std::lock_guard lock(gCrashEnableMutex);
    // The paths change only here, never while a handler could be reading them in this thread.
    std::memcpy(gCrashSidePath, side.c_str(), side.size() + 1);
    std::memcpy(gCrashReportPath, report.c_str(), report.size() + 1);
    if (gCrashHandlersInstalled)
        return true;

    // The first walk loads the unwinder, which may allocate; never at the crash.
    void* warm[4];
    ::backtrace(warm, 4);

    // The handlers run on the crashing thread's alternate stack: the platform's threads get theirs when
    // they start, this thread and the main thread here.
    if (!ensureAlternateSignalStack())
        return fail("cannot set the alternate signal stack: " + std::string(std::strerror(errno)));
    if (!RunLoop::main().isCurrent())
        RunLoop::main().post([] { ensureAlternateSignalStack(); });
    for (int index = 0; index < kCrashSignalCount; ++index) {
        struct sigaction action { };
        action.sa_sigaction = crashSignalHandler;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        if (::sigaction(kCrashSignals[index], &action, &gCrashPrevious[index]) != 0) {
            for (int undo = 0; undo < index; ++undo)
                ::sigaction(kCrashSignals[undo], &gCrashPrevious[undo], nullptr);
            return fail("cannot install the handler of " + signalName(kCrashSignals[index]));
        }
    }
    gCrashPreviousTerminate = std::set_terminate(crashTerminateHandler);
    gCrashHandlersInstalled = true;
    gCrashEnabled = true;
    return true;
}

} // namespace platform::device
