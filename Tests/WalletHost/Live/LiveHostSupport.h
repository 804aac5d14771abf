#pragma once

// Runs the host program (and a browser) as child processes and talks to them over loopback sockets
// and pipes. Every wait is bounded by a deadline in real time: these are other processes' clocks.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace livetest {

using Deadline = std::chrono::steady_clock::time_point;
inline Deadline within(double seconds)
{
    return std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
}
// Milliseconds left until the deadline (0 when past).
int millisecondsLeft(Deadline deadline);

// A child process with its standard output on a pipe; ended (and reaped) when destroyed: asked with
// SIGTERM first, as a person's Ctrl-C or a service manager would, and killed only when it does not go.
class ChildProcess {
public:
    // `extraFds` maps a descriptor of the parent to the number it gets in the child.
    bool start(const std::vector<std::string>& arguments, const std::map<int, int>& extraFds = {},
        bool captureStdout = true, const std::string& stderrFile = {});
    ~ChildProcess();
    pid_t pid() const { return pid_; }
    bool isRunning();
    // Reads standard output until a line holds `text`; answers that line.
    std::optional<std::string> waitForLine(const std::string& text, Deadline deadline);
    // Waits for the exit; answers the exit status (-1 on time-out or a signal).
    int waitForExit(Deadline deadline);
    // SIGTERM, then a bounded wait for the exit; true when it ended (and was reaped) in time.
    bool terminate(double seconds);
    void kill();
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    std::string output_;
    std::size_t scanned_ = 0;
    bool exited_ = false;
    int status_ = -1;
};

struct HTTPReply {
    int status = 0;
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
};

// One request on a fresh connection (Connection: close). `rawHost` replaces the Host header.
std::optional<HTTPReply> httpRequest(int port, const std::string& method, const std::string& target,
    const std::string& body = {}, const std::vector<std::string>& headers = {}, double seconds = 10,
    const std::string& rawHost = {});
// Sends raw bytes and reads whatever comes back until the server closes or the time is up.
std::string rawExchange(int port, const std::string& bytes, double seconds);
int connectTo(int port);

// A server-sent event stream read off a socket.
class EventStream {
public:
    bool open(int port, double seconds);
    ~EventStream();
    // The next "frame" event's frame number.
    std::optional<long> nextFrame(Deadline deadline);
    void closeAbruptly();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string buffer_;
};

// A host running --serve on a free port in its own fresh home.
class LiveHost {
public:
    bool start(const std::string& home);
    int port() const { return port_; }
    ChildProcess& process() { return process_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The screen's description.
    std::string describe();
    // The screen centre of the first view showing the text ({-1,-1} when none).
    std::pair<double, double> locate(const std::string& text);
    // Sends a tap at a screen point as the page does.
    bool tapAt(double x, double y);
    // A finger across the screen from right to left, as the page sends a drag.
    bool swipeLeft();
    // Past the first launch's picture guide, when it is up: a swipe to each next picture, then the
    // fifth picture's button. Each step waits (up to its deadline) for the screen to settle.
    bool passPictureGuide();
    // Past the home page's first-use overlay, which comes once after the first load of a fresh install:
    // waits up to `seconds` for it, then a tap for each of its two steps. False when it did not come or
    // did not go.
    bool passNewUserGuide(double seconds);
    long frame();
    // Waits (up to `seconds`) until the condition holds, checking it again at each frame the host
    // shows: the screen changes only with a frame, so nothing polls in between.
    bool waitUntil(const std::function<bool()>& condition, double seconds);

private:
    ChildProcess process_;
    int port_ = 0;
};

// The processes started under `pid` (its children, theirs and so on), by their /proc names.
struct ProcessInfo {
    pid_t pid = 0;
    std::string name;
};
std::vector<ProcessInfo> descendantsOf(pid_t pid);
// Waits until each of the processes has ended (a zombie counts as ended: only its parent can reap it);
// answers those still running at the deadline.
std::vector<ProcessInfo> waitForProcessesToEnd(const std::vector<ProcessInfo>& processes, double seconds);

std::string percentEncode(const std::string& text);
std::string temporaryFolder(const std::string& stem);

} // namespace livetest
