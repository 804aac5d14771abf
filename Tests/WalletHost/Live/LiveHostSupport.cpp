/*
 * Runs a wallet host as a child process and drives it over loopback HTTP, for tests that need the
 * real program. LiveHost starts the program, reads the port it serves on from its output, then
 * looks, taps and swipes through one-shot requests, so start must succeed before its other calls.
 * Its waits re-check a condition whenever the event stream reports a frame, instead of sleeping.
 * ChildProcess keeps the pid, the output pipe and the exit state, which its waiting and ending
 * methods share so that a reaped child is not signalled or waited for again. The process functions
 * at the end work on pids from /proc, which need not be children of the test.
 */
#include "LiveHostSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace livetest {

// The result is clamped at zero because poll takes a negative timeout as "wait forever". A
// deadline passed 5 ms ago gives 0, so poll looks once and returns; one 1.7 ms ahead gives 1.
int millisecondsLeft(Deadline deadline)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The first argument is the program's path, used as it stands, since posix_spawn does not search
// PATH. extraFds maps a descriptor of this process to the number it gets in the child.
bool ChildProcess::start(const std::vector<std::string>& arguments, const std::map<int, int>& extraFds,
    bool captureStdout, const std::string& stderrFile)
{
    int out[2] = { -1, -1 };
    // Close-on-exec keeps both pipe ends out of the child, except for the copy that dup2 makes as
    // its standard output. A stray write end there would hold back the end of file that the
    // readers rely on.
    if (captureStdout && ::pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureStdout)
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The copies are made in ascending order of the source, after stdout and stderr are set. A
    // target that is also a later source is overwritten first: with 5 to 6 and 6 to 7, the child's
    // 7 would be a copy of 5.
    for (const auto& [from, to] : extraFds)
        posix_spawn_file_actions_adddup2(&actions, from, to);
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment is taken at this moment, so a variable the test has set or unset before the
    // start reaches the child that way.
    const int result = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or reading would not come to an end when the child
    // exits. The read end is kept even after a failed spawn; the destructor closes it.
    if (captureStdout) {
        ::close(out[1]);
        stdoutFd_ = out[0];
    }
    return result == 0;
}

// The child gets 30 seconds to end on SIGTERM before it is killed. The pipe is closed last, so a
// child writing during its shutdown still has a reader.
ChildProcess::~ChildProcess()
{
    if (!terminate(30))
        kill();
    if (stdoutFd_ >= 0)
        ::close(stdoutFd_);
}

// Asking also reaps: once waitpid reports the end, the status can't be fetched a second time, so
// it is stored here for waitForExit. A death by signal is stored as -1.
bool ChildProcess::isRunning()
{
    if (pid_ <= 0 || exited_)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

// scanned_ marks the start of the first line not yet examined, so a later call goes on after the
// last match and does not return the same line twice. output_ keeps the whole text for failure
// messages.
std::optional<std::string> ChildProcess::waitForLine(const std::string& text, Deadline deadline)
{
    for (;;) {
        // Only complete lines are examined. With "a\nlive" in the buffer, "a" is checked and
        // scanned_ becomes 2; "live" waits there until its newline arrives.
        for (auto end = output_.find('\n', scanned_); end != std::string::npos;
             end = output_.find('\n', scanned_)) {
            std::string line = output_.substr(scanned_, end - scanned_);
            scanned_ = end + 1;
            if (line.find(text) != std::string::npos)
                return line;
        }
        if (stdoutFd_ < 0)
            return std::nullopt;
        pollfd p { stdoutFd_, POLLIN, 0 };
        const int ready = ::poll(&p, 1, millisecondsLeft(deadline));
        if (ready <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = ::read(stdoutFd_, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        output_.append(buffer, static_cast<std::size_t>(n));
    }
}

// A result of -1 can mean that the deadline passed, that no output is captured, or that a signal
// ended the child.
int ChildProcess::waitForExit(Deadline deadline)
{
    if (exited_)
        return status_;
    if (stdoutFd_ < 0)
        return -1;
    // The exit closes the output pipe: reading it to its end is the bounded wait.
    for (;;) {
        pollfd p { stdoutFd_, POLLIN, 0 };
        if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0)
            return -1;
        char buffer[4096];
        const ssize_t n = ::read(stdoutFd_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        // Draining the pipe keeps a talkative child from blocking on a full one. scanned_ stays
        // put, so waitForLine can still search this text.
        output_.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_)
        return -1;
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}

namespace {

// A descriptor that becomes readable when the process ends: a bounded wait with no polling loop.
int openProcessHandle(pid_t pid)
{
    // Gives -1 when the process is gone or the kernel refuses; otherwise the caller closes the
    // handle. Unlike waitpid, it also works for processes that are not children of the caller.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// An interrupted poll is repeated with the time that is left, so signals do not stretch the wait.
// The handle stays readable after the end, so a process that ended before the call counts at once.
bool waitForHandle(int handle, Deadline deadline)
{
    for (;;) {
        pollfd p { handle, POLLIN, 0 };
        const int ready = ::poll(&p, 1, millisecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

// True means the child has ended and is reaped, or that there was nothing to end.
bool ChildProcess::terminate(double seconds)
{
    if (pid_ <= 0 || exited_)
        return true;
    const int handle = openProcessHandle(pid_);
    ::kill(pid_, SIGTERM);
    const bool ended = handle >= 0 && waitForHandle(handle, within(seconds));
    if (handle >= 0)
        ::close(handle);
    // exited_ stays unset here, so that kill can still act on the child, as the destructor does.
    if (!ended)
        return false;
    // The handle has already reported the end, so this returns without delay; it is needed to
    // clear the zombie and fetch the status.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

void ChildProcess::kill()
{
    // The check on pid_ matters: kill with 0 or a negative number would signal a whole group of
    // processes. The wait below needs no deadline, as SIGKILL can't be caught or ignored.
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
    }
}

// Gives a connected descriptor that the caller must close, or -1.
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // Without this, a small write could be held back until earlier data is acknowledged, which
    // would delay the short requests.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

namespace {

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection closed by
// the peer into an error result; otherwise SIGPIPE could end the test program.
bool liveSendAll(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the peer closes, an error occurs or the deadline passes, and gives what has come in
// each case. The caller can't tell these apart and must judge the text itself.
std::string liveReadAll(int fd, Deadline deadline)
{
    std::string in;
    for (;;) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0)
            break;
        char buffer[16384];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        in.append(buffer, static_cast<std::size_t>(n));
    }
    return in;
}

// Takes "5\r\nhello\r\n0\r\n\r\n" apart as follows: the size line ends at 1, five bytes are copied
// from 3, and i moves to 1 + 2 + 5 + 2 = 10, where size 0 ends the loop. A body cut short gives
// the part that came.
std::string liveDechunk(const std::string& body)
{
    std::string out;
    std::size_t i = 0;
    while (i < body.size()) {
        const auto end = body.find("\r\n", i);
        if (end == std::string::npos)
            break;
        const std::size_t size = std::strtoul(body.substr(i, end - i).c_str(), nullptr, 16);
        if (size == 0)
            break;
        out += body.substr(end + 2, size);
        i = end + 2 + size + 2;
    }
    return out;
}

} // namespace

// No value means no connection, a failed send or no complete HTTP/1.1 head. An error status is
// still a reply, so callers check it. The time limit covers the reading; a body cut off by it
// comes back as far as it got.
std::optional<HTTPReply> httpRequest(int port, const std::string& method, const std::string& target,
    const std::string& body, const std::vector<std::string>& headers, double seconds,
    const std::string& rawHost)
{
    const int fd = connectTo(port);
    if (fd < 0)
        return std::nullopt;
    // liveReadAll stops at the end of the connection, so the server is asked to close; otherwise
    // the read could last until the deadline. rawHost lets a test name a host other than the one
    // it connects to.
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: "
        + (rawHost.empty() ? "127.0.0.1:" + std::to_string(port) : rawHost) + "\r\nConnection: close\r\n";
    for (const auto& h : headers)
        request += h + "\r\n";
    // A POST states its length even when the body is empty, so the server need not guess whether
    // one follows.
    if (!body.empty() || method == "POST")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    std::string in;
    if (liveSendAll(fd, request))
        in = liveReadAll(fd, within(seconds));
    ::close(fd);
    const auto headerEnd = in.find("\r\n\r\n");
    if (in.rfind("HTTP/1.1 ", 0) != 0 || headerEnd == std::string::npos)
        return std::nullopt;
    HTTPReply reply;
    // "HTTP/1.1 " is nine characters long, so "HTTP/1.1 404 Not Found" is read from "404".
    reply.status = std::atoi(in.c_str() + 9);
    std::size_t line = in.find("\r\n") + 2;
    // The last header line ends at headerEnd itself, which moves line to headerEnd + 2 and stops
    // the loop. A reply with no headers starts there already.
    while (line < headerEnd) {
        const auto end = in.find("\r\n", line);
        const std::string text = in.substr(line, end - line);
        const auto colon = text.find(':');
        if (colon != std::string::npos) {
            std::string name = text.substr(0, colon);
            // Header names are case-insensitive; lower case lets callers and the chunked check
            // below look them up in one spelling.
            std::transform(
                name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            reply.headers[name] = text.substr(text.find_first_not_of(' ', colon + 1));
        }
        line = end + 2;
    }
    reply.body = in.substr(headerEnd + 4);
    if (reply.headers["transfer-encoding"] == "chunked")
        reply.body = liveDechunk(reply.body);
    return reply;
}

// Sends the bytes exactly as given, so a test can send what httpRequest would not build. Closing
// the write side tells the server that nothing more comes, while the answer can still be read. An
// empty result covers failure and silence alike.
std::string rawExchange(int port, const std::string& bytes, double seconds)
{
    const int fd = connectTo(port);
    if (fd < 0)
        return {};
    std::string in;
    if (liveSendAll(fd, bytes)) {
        ::shutdown(fd, SHUT_WR);
        in = liveReadAll(fd, within(seconds));
    }
    ::close(fd);
    return in;
}

// On failure the descriptor may stay open until the destructor closes it.
bool EventStream::open(int port, double seconds)
{
    fd_ = connectTo(port);
    if (fd_ < 0)
        return false;
    const std::string request = "GET /events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nAccept: text/event-stream\r\n\r\n";
    if (!liveSendAll(fd_, request))
        return false;
    // The reply's head comes with the first event.
    const auto deadline = within(seconds);
    while (buffer_.find("\r\n\r\n") == std::string::npos) {
        pollfd p { fd_, POLLIN, 0 };
        if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0)
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    if (buffer_.rfind("HTTP/1.1 200", 0) != 0)
        return false;
    // Only the head is removed: the bytes after it may already hold the first event, which
    // nextFrame then finds without reading.
    buffer_.erase(0, buffer_.find("\r\n\r\n") + 4);
    return true;
}

EventStream::~EventStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void EventStream::closeAbruptly()
{
    if (fd_ < 0)
        return;
    linger hard { 1, 0 }; // a reset instead of an orderly close, as a crashed browser leaves it
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(fd_);
    // Keeps the destructor from closing the number again, when it may already belong to another
    // descriptor.
    fd_ = -1;
}

// Gives the frame number of the oldest unread frame event. Buffered events are used up before the
// socket is read, so a burst of frames is handed out one per call.
std::optional<long> EventStream::nextFrame(Deadline deadline)
{
    for (;;) {
        // Chunk framing is skipped: only the event lines matter.
        const auto at = buffer_.find("event: frame\ndata: ");
        if (at != std::string::npos) {
            // An event ends with a blank line. Until that has arrived, the partial event stays in
            // the buffer and more is read.
            const auto end = buffer_.find("\n\n", at);
            if (end != std::string::npos) {
                // The searched text is 19 characters long, so the data begins at at + 19: an event
                // with {"frame":7} gives 7. The erase also drops whatever came before this event.
                const std::string data = buffer_.substr(at + 19, end - at - 19);
                buffer_.erase(0, end + 2);
                // With exceptions off, malformed data gives a discarded value, which is not an
                // object and so ends in no value.
                auto json = nlohmann::json::parse(data, nullptr, false);
                if (json.is_object() && json.contains("frame"))
                    return json["frame"].get<long>();
                return std::nullopt;
            }
        }
        if (fd_ < 0)
            return std::nullopt;
        pollfd p { fd_, POLLIN, 0 };
        if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0)
            return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

// Wipes the home folder first, so nothing of an earlier run is left there. Port 0 lets the system
// choose a free one, and the line the host prints tells which; waiting for that line also shows
// that it is serving.
bool LiveHost::start(const std::string& home)
{
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!process_.start({ WALLET_HOST_PROGRAM, "--home", home, "--serve", "--port", "0" }))
        return false;
    auto line = process_.waitForLine("live page: http://127.0.0.1:", within(90));
    if (!line)
        return false;
    port_ = std::atoi(line->c_str() + line->find("127.0.0.1:") + 10);
    return port_ > 0;
}

std::string LiveHost::describe()
{
    auto reply = httpRequest(port_, "GET", "/describe");
    return reply && reply->status == 200 ? reply->body : std::string();
}

// {-1, -1} stands for any lookup that gave no position. A position can also lie beyond the
// screen's width, as passPictureGuide relies on, so x >= 0 alone does not mean visible.
std::pair<double, double> LiveHost::locate(const std::string& text)
{
    auto reply = httpRequest(port_, "GET", "/locate?text=" + percentEncode(text));
    if (!reply || reply->status != 200)
        return { -1, -1 };
    auto json = nlohmann::json::parse(reply->body, nullptr, false);
    if (!json.is_object())
        return { -1, -1 };
    return { json["x"].get<double>(), json["y"].get<double>() };
}

// The release is sent even if the press failed, so a press whose reply was lost does not stay
// down.
bool LiveHost::tapAt(double x, double y)
{
    const std::vector<std::string> headers { "X-Wallet-Host: live",
        "Content-Type: application/x-www-form-urlencoded" };
    const std::string at = "&x=" + std::to_string(x) + "&y=" + std::to_string(y);
    auto down = httpRequest(port_, "POST", "/touch", "phase=down" + at, headers);
    auto up = httpRequest(port_, "POST", "/touch", "phase=up" + at, headers);
    return down && down->status == 200 && up && up->status == 200;
}

// The finger goes down at x 290, moves through 260, 230 and so on to 50 in eight steps, and lifts
// at 30. A failed request does not stop the rest, so the lift is still sent.
bool LiveHost::swipeLeft()
{
    const std::vector<std::string> headers { "X-Wallet-Host: live",
        "Content-Type: application/x-www-form-urlencoded" };
    bool ok = true;
    auto send = [&](const char* phase, double x) {
        auto reply = httpRequest(port_, "POST", "/touch",
            std::string("phase=") + phase + "&x=" + std::to_string(x) + "&y=300", headers);
        ok = ok && reply && reply->status == 200;
    };
    send("down", 290);
    for (double x = 260; x >= 30; x -= 30)
        send("move", x);
    send("up", 30);
    return ok;
}

bool LiveHost::passPictureGuide()
{
    if (locate("guide.pages").first < 0)
        return false;
    // The screen settles when the button of the fifth picture has come on screen (its centre lies
    // within the screen's width).
    constexpr double kPageWidth = 320;
    // Where the button was seen, told when the guide cannot be passed.
    std::string seen;
    auto fail = [&] {
        std::fprintf(stderr, "the picture guide's button was seen at x:%s\n", seen.c_str());
        return false;
    };
    // The button is centred on its picture: at rest, its centre lies half a page on from a page's edge.
    constexpr double kRestingPlace = kPageWidth / 2;
    for (int swipe = 0; swipe < 8; ++swipe) {
        const auto button = locate("立即体验");
        seen += " " + std::to_string(button.first) + (swipe > 0 ? "" : " (first)");
        if (button.first >= 0 && button.first < kPageWidth)
            return tapAt(button.first, button.second) || fail();
        // The position before the swipe is itself a resting place, so the wait below must also see
        // a different one, or it would end before the slide has begun.
        const auto before = button;
        if (!swipeLeft())
            return fail();
        // Each swipe waits for the pictures to come to rest a whole page on before the next, with room
        // for a loaded machine: a swipe given while the last one has not landed counts from the wrong
        // picture, and a look while they still slide can find the last button just off the screen,
        // where one more swipe would go past the last picture into the app. The slide eases in to its
        // end, so only a resting place counts.
        if (!waitUntil(
                [&] {
                    // If the button was at 1440, a landed swipe puts it at 1120: 1120 - 160 is
                    // three pages, remainder 0. At 1300, in mid-slide, the remainder is -140 and
                    // the wait goes on. A failed look, -1, leaves 159 and does not count as rest
                    // either.
                    const double x = locate("立即体验").first;
                    seen += " ~" + std::to_string(x);
                    return x != before.first
                        && std::abs(std::remainder(x - kRestingPlace, kPageWidth)) < 0.01;
                },
                20))
            return fail();
    }
    return fail();
}

bool LiveHost::passNewUserGuide(double seconds)
{
    if (!waitUntil([&] { return locate("home.newGuide").first >= 0; }, seconds))
        return false;
    // The first touch ends the first step; the second step follows 0.2 s later and the next touch ends
    // it. Each touch waits for the screen to change before the next (a touch in the gap lands on nothing,
    // and the second step's coming is the change it waits for).
    for (int touch = 0; touch < 4 && locate("home.newGuide").first >= 0; ++touch) {
        // Taken before the tap, so that a change the touch causes at once is not missed.
        const std::string before = describe();
        if (!tapAt(160, 300))
            return false;
        if (!waitUntil([&] { return describe() != before; }, 20))
            return false;
    }
    // The guide may still be leaving the screen after the last touch; if it is already gone, this
    // returns at the first look.
    return waitUntil([&] { return locate("home.newGuide").first < 0; }, 20);
}

// The condition is checked once at the start and again after each frame event, so it should depend
// on what the host shows. Its own requests are not cut short by the deadline.
bool LiveHost::waitUntil(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = within(seconds);
    // The stream opens before the first look, so a frame shown in between is not missed.
    EventStream frames;
    // Without a stream there is nothing to wait on, so a single look decides.
    if (!frames.open(port_, seconds))
        return condition();
    while (!condition()) {
        // When the time is up or the stream ends, one last look catches a change that came without
        // a frame event.
        if (!frames.nextFrame(deadline))
            return condition();
    }
    return true;
}

// Gives -1 when the host does not answer with a usable status.
long LiveHost::frame()
{
    auto reply = httpRequest(port_, "GET", "/status");
    if (!reply || reply->status != 200)
        return -1;
    auto json = nlohmann::json::parse(reply->body, nullptr, false);
    return json.is_object() ? json["frame"].get<long>() : -1;
}

// Takes one snapshot of all processes, then follows the parent links down; pid itself is not in
// the result. Call it while the parents still run: when a parent dies its children get a new one,
// and the link to pid is lost.
std::vector<ProcessInfo> descendantsOf(pid_t pid)
{
    struct Entry {
        pid_t pid;
        pid_t parent;
        std::string name;
    };
    std::vector<Entry> all;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string id = entry.path().filename().string();
        if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        // A process may end between the listing and this read. The text is then empty and the
        // checks below skip it.
        std::ifstream in(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the last ')' ends it.
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2)
            continue;
        // From "42 (a (b) c) S 7" the name is "a (b) c" and the parent 7. The kernel cuts these
        // names to 15 characters, so long program names are better compared by prefix.
        all.push_back({ std::atoi(id.c_str()), parent, stat.substr(open + 1, close - open - 1) });
    }
    std::vector<ProcessInfo> found;
    std::vector<pid_t> parents { pid };
    // parents holds the processes whose children are still to be looked up. If 10 has the children
    // 11 and 12, and 12 has 13, the result is 11, 12, 13. Each entry has one parent, so it is
    // added once.
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const auto& entry : all) {
            if (entry.parent == parent) {
                found.push_back({ entry.pid, entry.name });
                parents.push_back(entry.pid);
            }
        }
    }
    return found;
}

// Gives the processes still running at the end. The deadline is shared: once it has passed, the
// remaining ones still get a look without waiting, so those that have ended are not reported.
std::vector<ProcessInfo> waitForProcessesToEnd(const std::vector<ProcessInfo>& processes, double seconds)
{
    const auto deadline = within(seconds);
    std::vector<ProcessInfo> running;
    for (const auto& process : processes) {
        // A process already gone has no handle to open: it ended.
        const int handle = openProcessHandle(process.pid);
        if (handle < 0)
            continue;
        if (!waitForHandle(handle, deadline))
            running.push_back(process);
        ::close(handle);
    }
    return running;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: 理 is E7 90 86 and gives
// %E7%90%86. The bytes must be unsigned, as a negative value would spoil the table index and
// isalnum.
std::string percentEncode(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// mkdtemp creates the folder and writes its unique name over the six X's in place, so the pattern
// must be a modifiable string. An empty result means failure; removing the folder is left to the
// caller.
std::string temporaryFolder(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace livetest
