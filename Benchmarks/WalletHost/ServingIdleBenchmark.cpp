// What the app host costs while it serves the live page and nothing changes: the host is started with
// --serve on a fresh home and, after it settled, watched from outside through /proc for a stretch of
// real time with no page connected, then for another with a page's event stream open: its CPU time,
// the wake-ups of every one of its threads (each thread's context switches, as `top` counts them),
// named, and how many threads it has. Then it is interrupted, and the time from the interrupt to its
// end is its exit. Prints `ratio=` lines: CPU seconds over wall seconds of each stretch (the anchor
// is an idle process, which spends 0 CPU and wakes 0 times: nothing changes, so there is nothing to
// do), and the exit over the time the same machine takes to start and end a process that does
// nothing (this program run again with --noop).
//
//   ServingIdleBenchmark [--settle S] [--seconds N] [--host PATH]   (3 s and 10 s by default)
#include "Benchmarks/Common/LoopbackSocket.h"
#include "Benchmarks/Common/ThreadWakes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

struct Sample {
    double cpuSeconds = 0;
    ThreadWakes wakes;
};

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Sample sample(pid_t pid)
{
    Sample result;
    const std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12)
            ticks += std::atof(field.c_str());
    }
    result.cpuSeconds = ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    result.wakes = ThreadWakes::read(pid);
    return result;
}

// One stretch of nothing to do, watched: its CPU over its wall time, and who woke.
void watch(pid_t pid, double seconds, const char* what)
{
    const Sample before = sample(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(Seconds(seconds));
    const Sample after = sample(pid);
    const double wall = Seconds(std::chrono::steady_clock::now() - start).count();
    const double cpu = after.cpuSeconds - before.cpuSeconds;
    const auto wakes = after.wakes.wakesSince(before.wakes);
    long total = 0;
    std::string who;
    for (const auto& [name, count] : wakes) {
        total += count;
        who += " " + name + "=" + std::to_string(count);
    }
    std::printf("serving host, idle %.0f s %s: %.3f s CPU, its threads woke %ld times (%.2f/s)%s%s, %zu "
                "threads at the end, ratio=%.4f\n",
        wall, what, cpu, total, static_cast<double>(total) / wall, wakes.empty() ? "" : ":", who.c_str(),
        after.wakes.threads.size(), cpu / wall);
    std::fflush(stdout);
}

// A page's event stream, kept open: the request, then the answer is left to come.
int openEventStream(int port)
{
    const int fd = connectLoopback(port);
    if (fd < 0)
        return -1;
    const std::string request
        = "GET /events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
}

double noopProcessSeconds(const std::string& self)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl(self.c_str(), self.c_str(), "--noop", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        times.push_back(Seconds(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--noop") == 0)
        return 0;
    double settle = 3;
    double seconds = 10;
    std::string host = WALLET_HOST_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
            settle = std::max(0.0, std::atof(argv[++i]));
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::max(1.0, std::atof(argv[++i]));
        else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc)
            host = argv[++i];
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char pattern[] = "/tmp/wallet-serving-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string home = pattern;

    int out[2];
    if (::pipe(out) != 0)
        return 1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(host.c_str(), host.c_str(), "--home", home.c_str(), "--serve", "--port", "0",
            static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::close(out[1]);
    // The address line tells the port; the rest of the output is read and dropped.
    std::string text;
    int port = 0;
    char buffer[4096];
    while (port == 0) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        const auto at = text.find("live page: http://127.0.0.1:");
        if (at != std::string::npos && text.find('/', at + 28) != std::string::npos)
            port = std::atoi(text.c_str() + at + 28);
    }
    std::thread drain([fd = out[0]] {
        char sink[4096];
        while (::read(fd, sink, sizeof sink) > 0) { }
        ::close(fd);
    });
    int status = 1;
    if (port > 0) {
        std::this_thread::sleep_for(Seconds(settle));
        watch(child, seconds, "with no page connected");
        // The stream's first frame and its worker's start are not idle; a page that stays is.
        const int stream = openEventStream(port);
        std::this_thread::sleep_for(Seconds(std::min(settle, 2.0)));
        watch(child, seconds, "with a page's stream open (its keep-alive every 15 s)");
        const auto interrupted = std::chrono::steady_clock::now();
        ::kill(child, SIGINT);
        int childStatus = 0;
        ::waitpid(child, &childStatus, 0);
        const double exit = Seconds(std::chrono::steady_clock::now() - interrupted).count();
        if (stream >= 0)
            ::close(stream);
        const double noop = noopProcessSeconds(self);
        std::printf("serving host, interrupt to its end: %.3f s, anchor a process started and ended %.4f s, "
                    "ratio=%.2f\n",
            exit, noop, exit / noop);
        status = WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 ? 0 : 1;
    } else {
        std::fprintf(stderr, "ServingIdleBenchmark: %s printed no live page address\n", host.c_str());
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    drain.join();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
