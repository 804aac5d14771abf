/*
 * Shows the app's screen in a browser over loopback HTTP and feeds the browser's input back to the
 * app. The main thread draws and encodes: runMainLoop runs the app's work and calls
 * publishFrameIfChanged, which stores picture, bands, change history and status under one mutex
 * and wakes the event streams. The server's worker threads answer from that published state and
 * check input before it goes further. Whatever needs the driver is posted to the main thread
 * through onMain, which waits a bounded time for the reply. Input sets a flag there, so the next
 * frame skips the frame interval and the result shows at once.
 */
#include "Apps/WalletHost/WalletHostLive.h"

#include "Apps/WalletHost/WalletHostFrameEncoder.h"
#include "Apps/WalletHost/WalletHostLivePage.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Thread.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Sandbox/AcceptedSockets.h"
#include "Sandbox/ElasticTaskQueue.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

// The least time between the starts of two frames in runMainLoop, unless input came in between.
constexpr double kFrameInterval = 1.0 / 60;
// A stream with nothing new sends a comment this often, so a browser that went away is noticed.
constexpr auto kKeepAliveInterval = std::chrono::seconds(15);
// Given to the server as its payload limit and checked again in serveInput. A full path of 200
// points still has about 81 bytes for each point, percent escapes included.
constexpr std::size_t kMaxBodyBytes = 16 * 1024;
// Counts decoded bytes, not characters. A text sent wholly as percent escapes takes three times as
// much, 12288 bytes, which still fits the body limit. The refusal messages spell out 4096, so they
// change together with this value.
constexpr std::size_t kMaxTextBytes = 4096;
constexpr std::size_t kMaxPathPoints = 200; // the live page sends at most this many in one move

// Returns the text as a JSON string with its quotes. Bytes from 0x80 up pass through unchanged, so
// the result is valid JSON only when the text is valid UTF-8.
std::string liveJSONText(const std::string& text)
{
    std::string out = "\"";
    // The bytes must be unsigned: as a signed char, a byte such as 0xC3 would be negative, pass
    // the test for control characters below and be escaped wrongly.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Walks the text one code point at a time and refuses truncated, overlong and surrogate sequences
// as well as control characters. An empty text passes, so callers that need some text test for
// that themselves.
bool liveValidUTF8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xE2 shifted right by 4 is 0xE, so two. A
        // continuation byte in the lead's place, such as 0x82, matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // 0xC0 and 0xC1 could only start overlong two-byte forms, so they are refused here and the
        // range test further down needs only the longer forms. The last condition catches a
        // sequence cut off by the end of the text, before the loop below would read past it.
        if (extra < 0 || (extra == 1 && c < 0xC2) || i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        // Keeps the lead byte's payload bits: five, four or three of them for one, two or three
        // following bytes. For E2 82 AC the code starts as 2, grows to 0x82 and ends as 0x20AC.
        unsigned code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3F);
        }
        // A value that a shorter sequence could hold is overlong. The range D800 to DFFF is kept
        // for UTF-16 surrogates, and Unicode ends at 10FFFF.
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)))
            || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        // Control characters are keys, not text.
        if (code < 0x20 || code == 0x7F)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// application/x-www-form-urlencoded; false on a bad escape or a repeated field.
bool liveParseForm(const std::string& body, std::map<std::string, std::string>& fields)
{
    auto decode = [](std::string_view part, std::string& out) {
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (part[i] == '+') {
                out += ' ';
            } else if (part[i] == '%') {
                // An escape needs two digits after the percent sign. "%4" at the end of a part is
                // refused, while "%41" gives 4 * 16 + 1 = 65, the letter A.
                if (i + 2 >= part.size())
                    return false;
                const int hi = platform::DataEncoding::hexDigitValue(part[i + 1]);
                const int lo = platform::DataEncoding::hexDigitValue(part[i + 2]);
                if (hi < 0 || lo < 0)
                    return false;
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own step then passes the percent sign.
                i += 2;
            } else {
                out += part[i];
            }
        }
        return true;
    };
    std::string_view text(body);
    while (!text.empty()) {
        const auto amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        // The rest is cut off before the pair is looked at, so that skipping an empty pair, as in
        // "a=1&&b=2", still moves forward.
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty())
            continue;
        const auto eq = pair.find('=');
        std::string name, value;
        // Split first, decode after: an escaped '&' or '=' then stays part of its name or value.
        // Without '=' the whole pair is the name and the value is empty; with several, the first
        // one splits, so "a=b=c" gives "b=c".
        if (!decode(pair.substr(0, eq), name))
            return false;
        if (eq != std::string_view::npos && !decode(pair.substr(eq + 1), value))
            return false;
        // Names are compared after decoding, so "x=1&%78=2" counts as the same field twice and is
        // refused.
        if (!fields.emplace(std::move(name), std::move(value)).second)
            return false;
    }
    return true;
}

// Reads a field as a number within low and high, both included. On false `why` holds the message
// for the client and `value` may already hold the refused number, so callers must not use it.
bool liveNumber(const std::map<std::string, std::string>& fields, const char* name, double low, double high,
    double& value, std::string& why)
{
    auto it = fields.find(name);
    if (it == fields.end()) {
        why = std::string("the field \"") + name + "\" is missing";
        return false;
    }
    const std::string& text = it->second;
    std::size_t used = 0;
    bool ok = !text.empty() && text.size() <= 32;
    if (ok) {
        // std::stod throws both for text that is no number and for one too large for a double;
        // either way the field gets the same refusal.
        try {
            value = std::stod(text, &used);
        } catch (...) {
            ok = false;
        }
    }
    // std::stod stops at the first character it cannot use, so "12px" reads 2 of 4 characters and
    // is refused. It also accepts "nan" and "inf"; NaN would slip through both range comparisons,
    // hence the separate test for a finite value.
    if (!ok || used != text.size() || !std::isfinite(value) || value < low || value > high) {
        std::ostringstream out;
        out << "the field \"" << name << "\" must be a number from " << low << " to " << high;
        why = out.str();
        return false;
    }
    return true;
}

// A pointer's path "x,y;x,y;...": up to kMaxPathPoints points, each within the bounds of a finger's
// coordinates (twice the screen either way, as a captured pointer may leave the picture).
bool livePath(const std::string& text, double width, double height, std::vector<platform::gfx::Point>& points,
    std::string& why)
{
    points.clear();
    std::size_t start = 0;
    // The comparison includes the end of the text on purpose: an empty path, or "1,2;" with its
    // trailing separator, gives one more empty pair, which has no comma and is refused. For "1,2"
    // the start moves to 4, past the size of 3, and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t comma = pair.find(',');
        // A small map of its own for each point lets liveNumber do the parsing and range check.
        // The reason it writes is replaced below by one message about the whole path.
        std::map<std::string, std::string> one;
        if (comma != std::string::npos) {
            one["x"] = pair.substr(0, comma);
            one["y"] = pair.substr(comma + 1);
        }
        double x = 0, y = 0;
        // The count is tested before the point is added, so point 200 is taken and a further one
        // is refused.
        if (comma == std::string::npos || points.size() >= kMaxPathPoints
            || !liveNumber(one, "x", -width, 2 * width, x, why)
            || !liveNumber(one, "y", -height, 2 * height, y, why)) {
            why = "the field \"path\" must hold 1 to " + std::to_string(kMaxPathPoints)
                + " points x,y joined by ';', each within twice the screen";
            return false;
        }
        points.push_back({ x, y });
        start = end + 1;
    }
    return true;
}

// The app's clock, not the system's directly, as local time. localtime_r fills a struct of the
// caller's, so no static buffer is shared with other threads.
std::string liveClockText()
{
    const std::time_t seconds = static_cast<std::time_t>(platform::Clock::current().now());
    std::tm parts {};
    localtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

} // namespace

// State shared between the main thread and the server's workers. The fields from `frame` to
// `stopping` change under `mutex`; `port` is set before the listening thread starts; the encoder's
// fields belong to the main thread and take no lock.
struct WalletHostLiveServer::Impl {
    platform::testing::UIDriver& driver;
    Options options;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool running = false;

    // The published frame, read by the server's threads.
    mutable std::mutex mutex;
    // Notified after a new frame and on stopping. The event streams wait on it.
    std::condition_variable changed;
    // Zero means nothing has been published. Numbers rise by one for each published frame, also
    // when only the user line changed.
    std::uint64_t frame = 0;
    // A worker copies this pointer under the lock and sends the bytes after letting go. Publishing
    // replaces the pointer and never alters the string, so an answer under way keeps its picture.
    std::shared_ptr<const std::string> png;
    // The bands of the published frame, and which bands each recent frame changed from the one before,
    // so a page showing a recent frame is sent only the rows changed since.
    std::shared_ptr<const WalletHostFrameBands> bands;
    struct FrameChange {
        std::uint64_t frame;
        std::size_t firstBand, lastBand; // [first, last); none when equal
        bool resized;
    };
    // Oldest first and without gaps in the frame numbers, which is what lets /screen.png judge
    // from the first entry alone whether the history reaches back far enough.
    std::deque<FrameChange> changes;
    std::string status; // the frame's event data (JSON)
    bool stopping = false;
    // Open event streams, held against maxStreams. Atomic, since it is counted outside the mutex.
    std::atomic<int> streams { 0 };

    // Main thread only: what the last frame showed, and whether input came since.
    WalletHostFrameEncoder encoder;
    std::uint64_t encodedSnapshot = 0; // the screen composer's frame the encoder saw last
    std::string lastUserLine;
    // Set by the work serveInput posts and cleared by runMainLoop, both on the main thread.
    bool inputSinceFrame = false;

    Impl(platform::testing::UIDriver& d, Options o)
        : driver(d)
        , options(std::move(o))
    {
    }

    void installRoutes();
    // On false the response already holds the refusal, and the caller must not write another.
    bool acceptable(const httplib::Request& request, httplib::Response& response) const;
    void serve(const httplib::Request& request, httplib::Response& response);
    void serveEvents(httplib::Response& response);
    void serveInput(const std::string& path, const httplib::Request& request, httplib::Response& response);
    // Runs `work` on the main thread and answers its reply; none when the main thread did not get to
    // it in time.
    std::optional<std::string> onMain(std::function<std::string()> work) const;
    std::string statusJSON(std::uint64_t number, const std::string& userLine) const;
};

WalletHostLiveServer::WalletHostLiveServer(platform::testing::UIDriver& driver, Options options)
    : impl_(std::make_unique<Impl>(driver, std::move(options)))
{
}

WalletHostLiveServer::~WalletHostLiveServer()
{
    // The listening thread uses Impl by reference, so it must have ended before Impl goes;
    // destroying a std::thread that is still joinable would also end the process.
    stop();
}

// Called by publishFrameIfChanged while it holds the mutex, so it must not lock it: std::mutex
// cannot be taken twice by one thread.
std::string WalletHostLiveServer::Impl::statusJSON(std::uint64_t number, const std::string& userLine) const
{
    const auto& screen = platform::ui::Screen::mainScreen();
    std::ostringstream out;
    out << "{\"frame\":" << number << ",\"user\":" << liveJSONText(userLine)
        << ",\"backEnd\":" << liveJSONText(options.backEnd) << ",\"clock\":" << liveJSONText(liveClockText())
        << ",\"width\":" << screen.bounds().size.width << ",\"height\":" << screen.bounds().size.height
        << ",\"scale\":" << screen.scale() << "}";
    return out.str();
}

// Call it on the main thread, since it takes a frame itself. Returns true at once when already
// running; when the port cannot be bound it returns false, with the reason in `error` if one was
// given.
bool WalletHostLiveServer::start(std::string* error)
{
    auto& impl = *impl_;
    if (impl.running)
        return true;
    {
        std::lock_guard lock(impl.mutex);
        // After an earlier stop the flag is still set, and every new event stream would end at
        // once.
        impl.stopping = false;
    }
    // The first frame is there before anyone asks.
    publishFrameIfChanged();
    impl.installRoutes();
    // An open event stream keeps its worker for as long as it lasts. The 24 on top leave room for
    // pictures and input when all streams are taken: with maxStreams at 8, the limit is 32
    // workers.
    const int threads = impl.options.maxStreams + 24;
    // Workers come with connections (each open event stream holds one) and go after a quiet while.
    impl.server.new_task_queue
        = [threads] { return new sandbox::ElasticTaskQueue(static_cast<std::size_t>(threads)); };
    // Event messages are small; without this, TCP could hold them back to join them with later
    // data.
    impl.server.set_tcp_nodelay(true);
    impl.server.set_keep_alive_timeout(2);
    impl.server.set_read_timeout(5);
    impl.server.set_write_timeout(5);
    impl.server.set_idle_interval(3600, 0);
    impl.server.set_payload_max_length(kMaxBodyBytes);
    if (impl.options.port > 0) {
        if (!impl.server.bind_to_port("127.0.0.1", impl.options.port)) {
            if (error)
                *error = "cannot listen on 127.0.0.1:" + std::to_string(impl.options.port);
            return false;
        }
        impl.port = impl.options.port;
    } else {
        // With no port asked for, the system picks a free one; port() and address() tell which.
        impl.port = impl.server.bind_to_any_port("127.0.0.1");
        if (impl.port <= 0) {
            if (error)
                *error = "cannot bind a port on 127.0.0.1";
            return false;
        }
    }
    // Binding came first, so a failure could still be reported to the caller. The port is also
    // stored by now, which matters because acceptable() reads it without a lock.
    impl.thread = platform::startThread("live-listen", [&impl] { impl.server.listen_after_bind(); });
    impl.running = true;
    return true;
}

// The order matters: first the flag and the wake-up so that event streams finish, then the
// listener, then the kept connections, and only then the join. Does nothing when the server is not
// running.
void WalletHostLiveServer::stop()
{
    auto& impl = *impl_;
    if (!impl.running)
        return;
    {
        // Set under the mutex so that a stream just between its test and its sleep cannot miss the
        // notification and wait out the keep-alive interval.
        std::lock_guard lock(impl.mutex);
        impl.stopping = true;
    }
    impl.changed.notify_all();
    impl.server.stop();
    // A browser's kept connections would hold their workers until the keep-alive time is over.
    sandbox::AcceptedSockets::shutDownReading({ impl.port });
    if (impl.thread.joinable())
        impl.thread.join();
    impl.running = false;
}

int WalletHostLiveServer::port() const
{
    return impl_->port;
}

std::string WalletHostLiveServer::address() const
{
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::uint64_t WalletHostLiveServer::frameNumber() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->frame;
}

std::string WalletHostLiveServer::framePNG(const platform::gfx::Image& image)
{
    // A fresh encoder has no earlier frame to compare with, and the live stream's encoder is left
    // undisturbed.
    WalletHostFrameEncoder encoder;
    return encoder.encode(image);
}

int WalletHostLiveServer::openStreams() const
{
    return impl_->streams.load();
}

// Main thread only. Two tests keep needless frames back: first the composer's damage, which spares
// the encoding, then the encoder's own comparison of what was drawn again. A changed user line
// alone still publishes a frame, with the old picture and an empty band range. Returns whether a
// frame went out.
bool WalletHostLiveServer::publishFrameIfChanged()
{
    auto& impl = *impl_;
    auto image = impl.driver.snapshotScreen();
    if (!image)
        return false;
    const std::string userLine = impl.options.userLine ? impl.options.userLine() : std::string();
    // The rows the screen's composer drew again since the snapshot the encoder saw last; all rows when
    // another snapshot came between (its changes are not in this one's damage).
    int firstRow = 0, endRow = image->pixelHeight();
    bool nothingDrawn = false;
    if (const auto* composer = impl.driver.composer()) {
        // The damage describes just the composer's last frame. If the encoder saw frame 41 and the
        // count is now 42, it covers the whole difference; at 43 the damage of 42 is lost, so all
        // rows are compared.
        if (impl.png && composer->frameCount() == impl.encodedSnapshot + 1) {
            if (composer->damage().empty()) {
                nothingDrawn = true;
            } else {
                // The limits start the wrong way round, so the first rectangle sets both.
                double top = image->pixelHeight(), bottom = 0;
                for (const auto& r : composer->damage()) {
                    top = std::min(top, r.minY());
                    bottom = std::max(bottom, r.maxY());
                }
                // Rounded outwards, so partly covered rows count: damage from 10.4 to 19.2 gives
                // rows 10 up to, but not including, 20. The clamping keeps damage beyond the
                // picture from reaching outside it.
                firstRow = std::max(0, static_cast<int>(std::floor(top)));
                endRow = std::min(image->pixelHeight(), static_cast<int>(std::ceil(bottom)));
            }
        }
        // Recorded even when nothing was drawn; otherwise the next snapshot would look as if one
        // had been missed and cost a full comparison.
        impl.encodedSnapshot = composer->frameCount();
    }
    if (nothingDrawn && userLine == impl.lastUserLine)
        return false;
    // Stays the current picture unless new pixels are encoded below. Reading it without the lock
    // is fine here, as this thread is the one that replaces it.
    std::shared_ptr<const std::string> png = impl.png;
    Impl::FrameChange change { 0, 0, 0, false };
    bool encoded = false;
    if (!nothingDrawn) {
        std::string made = impl.encoder.encodeChangedRows(*image, firstRow, endRow);
        // Rows can be drawn again with the same result. No band compressed and no change of size
        // means the picture already published still holds.
        const bool samePixels = impl.png && impl.encoder.compressedBands() == 0 && !impl.encoder.resized();
        if (samePixels && userLine == impl.lastUserLine)
            return false;
        if (!samePixels) {
            png = std::make_shared<const std::string>(std::move(made));
            change = { 0, impl.encoder.firstChangedBand(), impl.encoder.lastChangedBand(),
                impl.encoder.resized() };
            encoded = true;
        }
    }
    impl.lastUserLine = userLine;
    {
        // Number, picture, bands, history and status change under one lock, so that a worker never
        // pairs the number of one frame with the picture of another.
        std::lock_guard lock(impl.mutex);
        ++impl.frame;
        impl.png = std::move(png);
        if (encoded)
            impl.bands = impl.encoder.bands();
        change.frame = impl.frame;
        // Also added for a frame that changed only the user line; leaving it out would put a gap
        // in the numbers.
        impl.changes.push_back(change);
        // At 60 frames a second this covers two seconds. A page further behind gets the whole
        // picture.
        constexpr std::size_t kKeptChanges = 120;
        while (impl.changes.size() > kKeptChanges)
            impl.changes.pop_front();
        impl.status = impl.statusJSON(impl.frame, userLine);
    }
    impl.changed.notify_all();
    return true;
}

// Blocks the calling thread until stopRequested answers true. That is asked only when the loop
// wakes, so whoever sets the condition should also wake the loop, for example with a post.
void WalletHostLiveServer::runMainLoop(const std::function<bool()>& stopRequested)
{
    auto& loop = platform::RunLoop::main();
    bool dirty = true;
    // One second in the past, so the first turn publishes without waiting.
    auto lastFrame = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (;;) {
        // Work may post more work, so this repeats until a pass runs nothing. The frame then shows
        // the settled state.
        while (loop.runPending() > 0)
            dirty = true;
        if (stopRequested())
            return;
        // In effect no time limit; used when the last frame is out and nothing has run since.
        double waitSeconds = 1e9;
        if (dirty) {
            const double since
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame).count();
            if (since >= kFrameInterval || impl_->inputSinceFrame) {
                // The first frame after an input goes out at once; the ones after it (an animation
                // running on) start at most 60 times a second, the render's own time counted in the
                // interval.
                impl_->inputSinceFrame = false;
                lastFrame = std::chrono::steady_clock::now();
                publishFrameIfChanged();
                dirty = false;
                // Publishing ran nothing of the app's, but look again before sleeping.
                continue;
            }
            // With 5 ms gone since the last frame began, this waits about 11.7 ms more.
            waitSeconds = kFrameInterval - since;
        }
        // Sleeps until work comes (a post, a due timer) or the next frame may go out. The loop's own
        // wait ends on the third look: the first two are before and after a run of what was ready.
        int looks = 0;
        loop.runUntil([&] { return ++looks >= 3; }, waitSeconds);
        // The wait may have run work itself, which runPending would no longer report. Assuming a
        // change costs little, as publishFrameIfChanged drops a frame that shows nothing new.
        dirty = true;
    }
}

// Must not be called on the main thread, which would then wait for itself. Running out of time
// does not withdraw the work: it still runs later and its reply is dropped. So `work` must hold
// copies, not references to the request or to the caller's locals.
std::optional<std::string> WalletHostLiveServer::Impl::onMain(std::function<std::string()> work) const
{
    // Shared with the posted task, which may outlive this call after a timeout.
    auto promise = std::make_shared<std::promise<std::string>>();
    auto future = promise->get_future();
    platform::RunLoop::main().post([promise, work = std::move(work)] {
        try {
            promise->set_value(work());
        } catch (const std::exception& e) {
            // An exception becomes a JSON reply with an "error" field, so the waiting worker gets
            // an answer instead of a broken promise.
            promise->set_value(std::string("{\"error\":") + liveJSONText(e.what()) + "}");
        }
    });
    const auto bound = std::chrono::duration<double>(options.mainThreadWaitSeconds);
    if (future.wait_for(bound) != std::future_status::ready)
        return std::nullopt;
    return future.get();
}

bool WalletHostLiveServer::Impl::acceptable(
    const httplib::Request& request, httplib::Response& response) const
{
    auto refuse = [&](int status, const std::string& message) {
        response.status = status;
        response.set_content(message + "\n", "text/plain; charset=utf-8");
        return false;
    };
    // The last form is how an IPv6 socket reports an IPv4 loopback client.
    if (request.remote_addr != "127.0.0.1" && request.remote_addr != "::1"
        && request.remote_addr != "::ffff:127.0.0.1")
        return refuse(403, "only this machine is served");
    // A page of another site that a name resolving here points at is refused by its Host header.
    const std::string host = request.get_header_value("Host");
    const std::string portPart = ":" + std::to_string(port);
    // Compared in full, port included: with port 8080 "localhost:8080" passes, while "localhost"
    // alone is refused.
    if (host != "127.0.0.1" + portPart && host != "localhost" + portPart)
        return refuse(403, "the Host header must name 127.0.0.1" + portPart);
    return true;
}

void WalletHostLiveServer::Impl::installRoutes()
{
    // One handler takes every method and path, so serve() itself decides between 404 and 405 and
    // acceptable() comes before anything else.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        try {
            if (acceptable(request, response))
                serve(request, response);
        } catch (const std::exception& e) {
            response.status = 500;
            response.set_content(
                std::string("internal error: ") + e.what() + "\n", "text/plain; charset=utf-8");
        }
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
    server.Options(".*", handler);
    // Answers for what the handler's own catch lets through: exceptions not derived from
    // std::exception.
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            response.status = 500;
            response.set_content("internal error\n", "text/plain; charset=utf-8");
        });
}

// Checks the path, then the method, then the script's header for input, and only then looks for
// the resource. Runs on a worker thread, so anything that touches the driver goes through onMain.
void WalletHostLiveServer::Impl::serve(const httplib::Request& request, httplib::Response& response)
{
    auto text = [&](int status, const std::string& message) {
        response.status = status;
        response.set_content(message + "\n", "text/plain; charset=utf-8");
    };
    // The picture changes under an unchanged address, so a stored copy would show an old screen.
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Content-Type-Options", "nosniff");
    const std::string& path = request.path;
    const bool get = request.method == "GET" || request.method == "HEAD";
    // A path listed here also needs its branch below: the last call of this function takes
    // whatever is left to be /events.
    static const char* gets[] = { "/", "/index.html", "/screen.png", "/screenshot.png", "/events",
        "/describe", "/status", "/locate", "/demo" };
    // Each of these needs its branch in serveInput; without one, `work` stays empty there and
    // calling it throws.
    static const char* posts[] = { "/touch", "/wheel", "/key", "/text", "/home", "/foreground", "/push",
        "/rotate", "/sign-in-as", "/new-order" };
    bool isGet = false, isPost = false;
    for (const char* p : gets)
        isGet = isGet || path == p;
    for (const char* p : posts)
        isPost = isPost || path == p;
    if (!isGet && !isPost)
        return text(404, "no such page: only the live page and its resources are served");
    if ((isGet && !get) || (isPost && request.method != "POST")) {
        response.set_header("Allow", isGet ? "GET" : "POST");
        return text(405, "method not allowed");
    }
    if (isPost) {
        // Only the page's script sends this header; a form of another site cannot.
        if (request.get_header_value("X-Wallet-Host") != "live")
            return text(403, "input must come from the live page");
        return serveInput(path, request, response);
    }
    if (path == "/" || path == "/index.html") {
        response.set_header("Content-Security-Policy",
            "default-src 'self'; style-src 'self' 'unsafe-inline'; script-src 'self' 'unsafe-inline'; "
            "img-src 'self'");
        response.set_content(walletHostLivePageHTML(), "text/html; charset=utf-8");
        return;
    }
    if (path == "/screen.png" || path == "/screenshot.png") {
        // ?since=N from a page that shows frame N: only the rows changed after it, when the kept
        // history covers every frame since and none of them changed the size.
        std::uint64_t since = 0;
        if (path == "/screen.png" && request.has_param("since")) {
            // At most 18 digits keeps std::stoull from overflowing. Signs, spaces and an empty
            // value are refused too; an explicit 0 asks for the whole picture, just as leaving the
            // parameter out does.
            const std::string value = request.get_param_value("since");
            if (value.empty() || value.size() > 18
                || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return text(400, "since takes the number of the frame the page shows");
            since = std::stoull(value);
        }
        std::shared_ptr<const std::string> png;
        std::shared_ptr<const WalletHostFrameBands> shownBands;
        std::uint64_t number = 0;
        bool rows = false;
        std::size_t firstBand = 0, lastBand = 0;
        {
            // Only pointers, the number and the band range are gathered under the lock; encoding
            // and sending come after it, so they do not hold up publishing.
            std::lock_guard lock(mutex);
            png = this->png;
            number = frame;
            shownBands = bands;
            // The entry right after the page's frame must still be kept. If the history starts at
            // 81, a page showing 80 can be brought up to date by rows, one showing 79 cannot. A
            // number above the current frame, as from an earlier run, gets the whole picture too.
            if (since > 0 && since <= number && shownBands && !changes.empty()
                && changes.front().frame <= since + 1) {
                rows = true;
                // Starts as an empty range, count() to 0. A page that is already up to date finds
                // no later entry and leaves it so.
                firstBand = shownBands->count();
                for (const auto& c : changes) {
                    if (c.frame <= since)
                        continue;
                    if (c.resized)
                        rows = false;
                    // Empty ranges are skipped because a frame with only a new user line records 0
                    // to 0, and taking its minimum would stretch the range up to the top. Ranges
                    // are joined into one: bands 2 to 4 and 7 to 8 give 2 to 8, with the unchanged
                    // ones between.
                    if (c.firstBand < c.lastBand) {
                        firstBand = std::min(firstBand, c.firstBand);
                        lastBand = std::max(lastBand, c.lastBand);
                    }
                }
            }
        }
        if (!png)
            return text(503, "no frame yet");
        // The number belongs to the picture copied above, which may be newer than the frame the
        // page last heard of.
        response.set_header("X-Frame", std::to_string(number));
        if (rows) {
            // Only texts changed, not pixels, or the page is up to date: 204 carries no body, and
            // the page keeps its picture.
            if (firstBand >= lastBand) {
                response.set_header("X-Frame-Part", "none");
                response.status = 204;
                return;
            }
            response.set_header("X-Frame-Part", "rows");
            // Where the partial picture goes, in pixel rows from the top: with 32 rows to a band,
            // band 3 starts at row 96.
            response.set_header(
                "X-Rows-Top", std::to_string(static_cast<long>(firstBand) * shownBands->bandRows));
            // Cut from the newest bands, so several missed frames arrive as one picture.
            response.set_content(shownBands->png(firstBand, lastBand), "image/png");
            return;
        }
        response.set_header("X-Frame-Part", "whole");
        if (path == "/screenshot.png")
            response.set_header("Content-Disposition", "attachment; filename=\"wallet-screen.png\"");
        response.set_content(*png, "image/png");
        return;
    }
    if (path == "/status") {
        std::lock_guard lock(mutex);
        response.set_content(status, "application/json");
        return;
    }
    if (path == "/locate") {
        const std::string wanted = request.get_param_value("text");
        if (wanted.empty() || wanted.size() > 256 || !liveValidUTF8(wanted))
            return text(400, "locate takes ?text= with 1 to 256 bytes of UTF-8");
        // Tries the driver's search by text, then the accessibility id, then the first visible
        // view whose text contains the wanted one. `wanted` is copied because the work may run
        // after this request was answered as busy.
        auto found = onMain([this, wanted]() -> std::string {
            std::shared_ptr<platform::ui::View> match = driver.findByText(wanted);
            if (!match)
                match = driver.findByAccessibilityId(wanted);
            if (!match) {
                for (auto& view : driver.visibleViews()) {
                    std::string shown = view->displayedText();
                    // The accessibility label counts only for views that show no text of their
                    // own.
                    if (shown.empty())
                        shown = view->accessibilityLabel();
                    if (shown.find(wanted) != std::string::npos) {
                        match = view;
                        break;
                    }
                }
            }
            if (!match)
                return {};
            const auto centre = platform::testing::UIDriver::screenCenter(*match);
            const auto size = match->bounds().size;
            std::ostringstream out;
            out << "{\"x\":" << centre.x << ",\"y\":" << centre.y << ",\"width\":" << size.width
                << ",\"height\":" << size.height << "}";
            return out.str();
        });
        // Two different failures: no reply means the main thread was too slow, an empty one means
        // that no view matched.
        if (!found)
            return text(503, "the app is busy; try again");
        if (found->empty())
            return text(404, "no view on the screen shows that text");
        response.set_content(*found, "application/json");
        return;
    }
    if (path == "/demo") {
        // The side panel's choices: fixed at start, so no trip to the main thread.
        std::ostringstream out;
        out << "{\"accounts\":[";
        for (std::size_t i = 0; i < options.demoAccounts.size(); ++i) {
            const auto& account = options.demoAccounts[i];
            out << (i ? "," : "") << "{\"login\":" << liveJSONText(account.loginName)
                << ",\"state\":" << liveJSONText(account.state) << ",\"road\":" << liveJSONText(account.road)
                << "}";
        }
        out << "],\"orders\":[";
        for (std::size_t i = 0; i < options.orderKinds.size(); ++i) {
            const auto& kind = options.orderKinds[i];
            out << (i ? "," : "") << "{\"kind\":" << liveJSONText(kind.name)
                << ",\"label\":" << liveJSONText(kind.label) << "}";
        }
        out << "]}";
        response.set_content(out.str(), "application/json");
        return;
    }
    if (path == "/describe") {
        auto description = onMain([this] { return driver.describeScreen(); });
        if (!description)
            return text(503, "the app is busy; try again");
        response.set_content(*description, "text/plain; charset=utf-8");
        return;
    }
    // Of the listed paths only /events is left here.
    serveEvents(response);
}

void WalletHostLiveServer::Impl::serveEvents(httplib::Response& response)
{
    // Adding first and testing the old value keeps two requests from both taking the last place.
    // With a limit of 4, old values 0 to 3 pass; 4 is refused and its count taken back.
    if (streams.fetch_add(1) >= options.maxStreams) {
        streams.fetch_sub(1);
        response.status = 503;
        response.set_content("too many live pages open at once\n", "text/plain; charset=utf-8");
        return;
    }
    // Each stream tells its page of every new frame: at once on opening, then as frames come.
    auto sent = std::make_shared<std::uint64_t>(0);
    response.set_header("X-Accel-Buffering", "no");
    // The library calls the provider again and again; each call waits for one message and holds
    // its worker meanwhile. The second function runs when the stream ends, however it ended, and
    // gives the place back.
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, sent](std::size_t, httplib::DataSink& sink) {
            std::string message;
            {
                std::unique_lock lock(mutex);
                // Frames are not queued: if the number goes from 5 to 9 while a message is being
                // written, the next one tells of 9 only.
                changed.wait_for(lock, kKeepAliveInterval, [&] { return stopping || frame != *sent; });
                if (stopping) {
                    lock.unlock();
                    sink.done();
                    return true;
                }
                if (frame != *sent) {
                    *sent = frame;
                    // The blank line ends the event. The status must stay on one line, which holds
                    // because liveJSONText escapes line breaks.
                    message = "event: frame\ndata: " + status + "\n\n";
                } else {
                    // A line starting with a colon is a comment in an event stream, so the page's
                    // script sees no event, but writing it shows whether the connection still
                    // stands.
                    message = ": still here\n\n";
                }
            }
            // Written after the lock is gone, so a slow browser cannot hold up publishing. A
            // failed write returns false, which ends the stream.
            return sink.write(message.data(), message.size());
        },
        [this](bool) { streams.fetch_sub(1); });
}

// Works in two steps: the worker checks all fields and builds `work`, answering 400 without
// troubling the main thread, then onMain runs it. What `work` captures is copied, since it can
// outlive the request after a timeout.
void WalletHostLiveServer::Impl::serveInput(
    const std::string& path, const httplib::Request& request, httplib::Response& response)
{
    auto bad = [&](const std::string& message) {
        response.status = 400;
        response.set_content(message + "\n", "text/plain; charset=utf-8");
    };
    std::map<std::string, std::string> fields;
    if (request.body.size() > kMaxBodyBytes || !liveParseForm(request.body, fields))
        return bad("the body must be a form (name=value&...), each field once");
    const auto& screen = platform::ui::Screen::mainScreen();
    const double width = screen.bounds().size.width;
    const double height = screen.bounds().size.height;
    std::function<std::string()> work;
    std::string why;
    if (path == "/touch") {
        // A missing field reads as an empty string here, which the test below refuses.
        const auto phase = fields["phase"];
        double x = 0, y = 0;
        std::vector<platform::gfx::Point> points;
        if (phase != "down" && phase != "move" && phase != "up" && phase != "cancel")
            return bad("the field \"phase\" must be down, move, up or cancel");
        // A path takes the place of x and y. Only a cancel needs no coordinates at all.
        if (phase == "move" && fields.count("path")) {
            if (!livePath(fields["path"], width, height, points, why))
                return bad(why);
        } else if (phase != "cancel"
            && (!liveNumber(fields, "x", -width, 2 * width, x, why)
                || !liveNumber(fields, "y", -height, 2 * height, y, why))) {
            return bad(why);
        } else if (phase == "move") {
            // A single move becomes a path of one point, so the work below has one way of moving.
            points.push_back({ x, y });
        }
        work = [this, phase, x, y, points] {
            const platform::gfx::Point point { x, y };
            if (phase == "down") {
                // A lift the page never sent (the mouse let go outside the browser) ends the old finger.
                if (driver.isFingerDown())
                    driver.fingerCancel();
                auto hit = driver.fingerDown(point);
                return std::string("{\"down\":") + (driver.isFingerDown() ? "true" : "false")
                    + ",\"hit\":" + (hit ? "true" : "false") + "}";
            }
            // After the first move the driver refuses, the remaining points are not delivered, and
            // the reply says false.
            bool done = true;
            if (phase == "move") {
                // Every point of the path in turn, as the pointer went through them.
                for (const auto& p : points)
                    done = done && driver.fingerMove(p);
            } else {
                done = phase == "up" ? driver.fingerUp(point) : driver.fingerCancel();
            }
            return std::string("{\"done\":") + (done ? "true" : "false") + "}";
        };
    } else if (path == "/wheel") {
        double x = 0, y = 0, dx = 0, dy = 0;
        // Unlike a finger, the wheel's position must lie on the screen itself.
        if (!liveNumber(fields, "x", 0, width, x, why) || !liveNumber(fields, "y", 0, height, y, why)
            || !liveNumber(fields, "dx", -10000, 10000, dx, why)
            || !liveNumber(fields, "dy", -10000, 10000, dy, why))
            return bad(why);
        work = [this, x, y, dx, dy] {
            auto moved = driver.scrollWheel({ x, y }, dx, dy);
            return std::string("{\"scrolled\":") + (moved ? "true" : "false") + "}";
        };
    } else if (path == "/key") {
        const auto key = fields["key"];
        if (key != "Backspace" && key != "Enter")
            return bad("the field \"key\" must be Backspace or Enter");
        work = [this, key] {
            bool done = key == "Backspace" ? driver.deleteBackward(1) : driver.pressReturn();
            return std::string("{\"done\":") + (done ? "true" : "false") + "}";
        };
    } else if (path == "/text") {
        const auto it = fields.find("text");
        // Adding a field to a std::map leaves iterators valid, so `it` stays good. Without a mode,
        // the text is typed.
        const std::string mode = fields.count("mode") ? fields["mode"] : "type";
        if (it == fields.end() || it->second.empty() || it->second.size() > kMaxTextBytes)
            return bad("the field \"text\" must hold 1 to 4096 bytes");
        if (!liveValidUTF8(it->second))
            return bad("the text must be UTF-8 without control characters");
        if (mode != "type" && mode != "commit")
            return bad("the field \"mode\" must be type or commit");
        work = [this, text = it->second, mode] {
            bool done = mode == "type" ? driver.enterText(text) : driver.commitText(text);
            return std::string("{\"done\":") + (done ? "true" : "false") + "}";
        };
    } else if (path == "/push") {
        const auto title = fields.find("title");
        const auto body = fields.find("text");
        // Both iterators are tested before the work below reads through them.
        for (const auto& field : { title, body }) {
            if (field == fields.end() || field->second.empty() || field->second.size() > kMaxTextBytes)
                return bad("the fields \"title\" and \"text\" must hold 1 to 4096 bytes");
            if (!liveValidUTF8(field->second))
                return bad("the text must be UTF-8 without control characters");
        }
        work = [this, title = title->second, body = body->second] {
            // A finger still held would go on into a screen that the message may change. The same
            // step opens the other actions that change the screen from outside.
            if (driver.isFingerDown())
                driver.fingerCancel();
            const bool done = options.pushMessage && options.pushMessage(title, body);
            // Runs what the message set off before the reply is made, so the next frame shows its
            // outcome.
            driver.runUntilIdle();
            return std::string("{\"done\":") + (done ? "true" : "false") + "}";
        };
    } else if (path == "/rotate") {
        const auto to = fields.find("to");
        if (to == fields.end() || (to->second != "left" && to->second != "right" && to->second != "portrait"))
            return bad("the field \"to\" must be left, right or portrait");
        work = [this, to = to->second] {
            if (driver.isFingerDown())
                driver.fingerCancel();
            if (options.rotate)
                options.rotate(to);
            driver.runUntilIdle();
            // Tells whether the host offers rotation, not whether the screen turned.
            return std::string("{\"done\":") + (options.rotate ? "true" : "false") + "}";
        };
    } else if (path == "/sign-in-as" || path == "/new-order") {
        // Only a choice the panel offered: an account of the list by its login name, a kind by its name.
        const bool signIn = path == "/sign-in-as";
        const auto chosen = fields.find(signIn ? "login" : "kind");
        bool offered = false;
        if (chosen != fields.end()) {
            // signIn is part of both tests, so a login name cannot pass as an order kind or the
            // other way round.
            for (const auto& account : options.demoAccounts)
                offered = offered || (signIn && account.loginName == chosen->second);
            for (const auto& kind : options.orderKinds)
                offered = offered || (!signIn && kind.name == chosen->second);
        }
        if (!offered)
            return bad(signIn ? "the field \"login\" must name one of the demo accounts of /demo"
                              : "the field \"kind\" must name one of the order kinds of /demo");
        auto action = signIn ? options.signInAs : options.newOrder;
        work = [this, action, choice = chosen->second] {
            if (driver.isFingerDown())
                driver.fingerCancel();
            std::string why;
            // An action the host did not set counts as not done; the reason for that is filled in
            // below.
            const bool done = action && action(choice, &why);
            driver.runUntilIdle();
            if (!action)
                why = "this host offers no such action";
            return std::string("{\"done\":") + (done ? "true" : "false")
                + (done ? std::string() : ",\"why\":" + liveJSONText(why)) + "}";
        };
    } else if (path == "/home" || path == "/foreground") {
        // Either callback may be unset. The finger is still cancelled then, and the reply says
        // false.
        auto action = path == "/home" ? options.enterBackground : options.enterForeground;
        work = [this, action] {
            if (driver.isFingerDown())
                driver.fingerCancel();
            if (action)
                action();
            driver.runUntilIdle();
            return std::string("{\"done\":") + (action ? "true" : "false") + "}";
        };
    }
    // What a finger or key changed goes out at once, not behind the frame interval.
    auto reply = onMain([this, work = std::move(work)] {
        std::string answer = work();
        inputSinceFrame = true;
        return answer;
    });
    if (!reply) {
        response.status = 503;
        response.set_content("the app is busy; try again\n", "text/plain; charset=utf-8");
        return;
    }
    response.set_content(*reply, "application/json");
}
