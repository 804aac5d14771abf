/*
 * Drives the wallet host program from outside, over loopback HTTP and through its command line,
 * and checks its answers, its screen and its exit codes. The LiveServerTest cases share one
 * running host, so what one test leaves on the screen is what the next one meets. They depend on
 * their order: the input test expects that nobody is signed in, and the demo account test, which
 * signs in, expects the picture guide still up when it starts. The WalletHostProgram cases each
 * start processes of their own and read the exit status, standard output or a file holding
 * standard error.
 */
#include "LiveHostSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <sys/socket.h>
#include <unistd.h>

namespace livetest {
namespace {

// The first header marks a request as coming from the live page. The POST rows below that leave it
// out expect 403, so every input meant to get as far as the field checks has to carry it.
const std::vector<std::string> kPageHeaders { "X-Wallet-Host: live",
    "Content-Type: application/x-www-form-urlencoded" };

// One host for the suite: starting the app takes a few seconds.
class LiveServerTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this function, and the tests would still run. That is why
    // SetUp looks at the port again before each one.
    static void SetUpTestSuite()
    {
        // Each run gets a new folder, so the app starts as a first launch. The picture guide that
        // later tests look for depends on that.
        home = new std::string(temporaryFolder("wallet-live-home"));
        host = new LiveHost;
        ASSERT_TRUE(host->start(*home)) << host->process().output();
    }
    static void TearDownTestSuite()
    {
        // The host goes first: destroying it ends and reaps the child process, so nothing is still
        // writing into the home when the folder is removed below.
        delete host;
        host = nullptr;
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing, so a leftover file cannot
        // turn the clean-up into a test failure.
        std::filesystem::remove_all(*home, ignored);
        delete home;
    }
    void SetUp() override
    {
        // A host that did not start fails every test here: nothing of it was checked.
        ASSERT_TRUE(host && host->port() > 0) << "the host did not start";
    }
    // GoogleTest builds a new fixture object for each test, so whatever must outlive a single test
    // has to be static.
    static LiveHost* host;
    static std::string* home;
};
LiveHost* LiveServerTest::host = nullptr;
std::string* LiveServerTest::home = nullptr;

// A PNG's width and height from its header.
std::pair<long, long> pngSize(const std::string& png)
{
    // Reads four bytes as a big-endian number: 00 00 01 90 gives 256 + 144 = 400. The step through
    // unsigned char matters where char is signed, because 0x90 would otherwise widen to a negative
    // value and spoil the bits above it.
    auto at = [&](std::size_t i) {
        return (static_cast<long>(static_cast<unsigned char>(png[i])) << 24)
            | (static_cast<long>(static_cast<unsigned char>(png[i + 1])) << 16)
            | (static_cast<long>(static_cast<unsigned char>(png[i + 2])) << 8)
            | static_cast<long>(static_cast<unsigned char>(png[i + 3]));
    };
    // The width starts after the 8-byte signature and the 4-byte length and 4-byte type of the
    // first chunk, so at 16, with the height at 20. Anything under 24 bytes answers {-1, -1}
    // without an index being read, since only the chosen branch is evaluated.
    return png.size() < 24 ? std::make_pair(-1L, -1L) : std::make_pair(at(16), at(20));
}

// Follows the page's own cycle: fetch the whole picture, remember its frame number, then ask for
// what changed since that number.
TEST_F(LiveServerTest, APageShowingARecentFrameIsSentOnlyTheRowsChangedSinceIt)
{
    const int port = host->port();
    // A `since` that is not a plain non-negative number is an error. It does not quietly fall back
    // to the whole picture, as an unknown frame number does further down.
    for (const char* bad : { "/screen.png?since=x1", "/screen.png?since=", "/screen.png?since=-3" }) {
        auto reply = httpRequest(port, "GET", bad);
        ASSERT_TRUE(reply) << bad;
        EXPECT_EQ(reply->status, 400) << bad;
    }
    auto whole = httpRequest(port, "GET", "/screen.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->headers["x-frame-part"], "whole");
    const auto size = pngSize(whole->body);
    ASSERT_GT(size.second, 0);
    // Reading a header that did not come yields an empty string, on which stol throws, so a reply
    // without a frame number fails the test too.
    const long frame = std::stol(whole->headers["x-frame"]);

    auto since = httpRequest(port, "GET", "/screen.png?since=" + std::to_string(frame));
    ASSERT_TRUE(since);
    // The app may draw between the two requests, so the number may have grown, and both outcomes
    // have to be accepted below.
    const long now = std::stol(since->headers["x-frame"]);
    EXPECT_GE(now, frame);
    const std::string part = since->headers["x-frame-part"];
    // The second half covers a newer frame whose pixels are the same. If the page shows frame 7
    // and the reply says frame 8 with "none", there is still nothing to send, and 204 with an
    // empty body is right.
    if (now == frame || part == "none") {
        // Nothing new since the frame shown: no pixels at all.
        EXPECT_EQ(part, "none");
        EXPECT_EQ(since->status, 204);
        EXPECT_TRUE(since->body.empty());
    } else {
        // A frame came between: its changed rows, a band-aligned strip of the whole width.
        EXPECT_EQ(part, "rows");
        const auto rows = pngSize(since->body);
        const long top = std::stol(since->headers["x-rows-top"]);
        EXPECT_EQ(rows.first, size.first);
        EXPECT_GT(rows.second, 0);
        // The strip must fit inside the full picture: with a height of 800, a strip of 48 rows at
        // top 160 ends at 208. The top must also be a multiple of 16, as 160 is.
        EXPECT_LE(top + rows.second, size.second);
        EXPECT_EQ(top % 16, 0);
    }

    // No frame shown yet (or one too old to be remembered): the whole frame.
    for (const std::string target : { "/screen.png?since=0", "/screen.png?since=999999999" }) {
        auto reply = httpRequest(port, "GET", target);
        ASSERT_TRUE(reply) << target;
        EXPECT_EQ(reply->status, 200) << target;
        EXPECT_EQ(reply->headers["x-frame-part"], "whole") << target;
        // Compares width and height together, so a strip wrongly labelled as whole would be caught
        // here.
        EXPECT_EQ(pngSize(reply->body), size) << target;
    }
}

TEST_F(LiveServerTest, ServesItsPageAndResourcesAndRefusesEverythingElseWithAMessage)
{
    const int port = host->port();
    auto page = httpRequest(port, "GET", "/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->headers["content-type"], "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("EventSource('/events')"), std::string::npos);
    auto png = httpRequest(port, "GET", "/screen.png?frame=1");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    // The signature is compared as exactly eight bytes. On a shorter body substr returns what
    // there is, so the comparison fails rather than throws.
    EXPECT_EQ(png->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto shot = httpRequest(port, "GET", "/screenshot.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->headers["content-disposition"], "attachment; filename=\"wallet-screen.png\"");

    // `message` need only occur somewhere in the reply's body. `host` stays empty for nearly every
    // row, which keeps the normal Host header; the one row that sets it checks that a foreign name
    // gets 403.
    struct Case {
        std::string method, target, body;
        std::vector<std::string> headers;
        int status;
        std::string message;
        std::string host = {};
    };
    // Most rows break a single rule, so the message shows which check answered. 1e400 is too large
    // for a double, "10,10;20" has a second point without its y, "10,10;;20,20" has an empty
    // point, %zz is not a hex escape, %ff%fe can never be UTF-8, and %0A is a line break. A new
    // row should likewise have just one fault, or it may be answered by another check.
    const std::vector<Case> cases {
        { "GET", "/../../etc/passwd", "", {}, 404, "no such page" },
        { "GET", "/%2e%2e/etc/passwd", "", {}, 404, "no such page" },
        { "GET", "/screen.png/../../x", "", {}, 404, "no such page" },
        { "GET", "/", "", {}, 403, "the Host header must name", "evil.example:80" },
        { "PUT", "/", "x", {}, 405, "method not allowed" },
        { "GET", "/touch", "", {}, 405, "method not allowed" },
        { "POST", "/touch", "phase=down&x=1&y=1", { "Content-Type: application/x-www-form-urlencoded" }, 403,
            "input must come from the live page" },
        { "POST", "/touch", "phase=sideways&x=1&y=1", kPageHeaders, 400,
            "\"phase\" must be down, move, up or cancel" },
        { "POST", "/touch", "phase=down&x=nan&y=1", kPageHeaders, 400, "\"x\" must be a number" },
        { "POST", "/touch", "phase=down&x=1e400&y=1", kPageHeaders, 400, "\"x\" must be a number" },
        { "POST", "/touch", "phase=down&x=1", kPageHeaders, 400, "\"y\" is missing" },
        { "POST", "/touch", "phase=down&phase=up&x=1&y=1", kPageHeaders, 400, "each field once" },
        { "POST", "/touch", "phase=move&path=10,10;20", kPageHeaders, 400, "\"path\" must hold" },
        { "POST", "/touch", "phase=move&path=10,10;;20,20", kPageHeaders, 400, "\"path\" must hold" },
        { "POST", "/touch", "phase=move&path=10,nan", kPageHeaders, 400, "\"path\" must hold" },
        { "POST", "/touch", "phase=move&path=10,99999", kPageHeaders, 400, "\"path\" must hold" },
        { "POST", "/text", "text=%zz", kPageHeaders, 400, "each field once" },
        { "POST", "/text", "text=%ff%fe", kPageHeaders, 400, "UTF-8 without control characters" },
        { "POST", "/text", "text=a%0Ab", kPageHeaders, 400, "UTF-8 without control characters" },
        { "POST", "/text", "text=", kPageHeaders, 400, "1 to 4096 bytes" },
        { "POST", "/text", "text=" + std::string(5000, 'a'), kPageHeaders, 400, "1 to 4096 bytes" },
        { "POST", "/text", "text=a&mode=shout", kPageHeaders, 400, "\"mode\" must be type or commit" },
        { "POST", "/key", "key=Escape", kPageHeaders, 400, "Backspace or Enter" },
        { "POST", "/push", "title=%E5%88%B0%E8%B4%A6", kPageHeaders, 400,
            "\"title\" and \"text\" must hold" },
        { "POST", "/push", "title=&text=x", kPageHeaders, 400, "\"title\" and \"text\" must hold" },
        { "POST", "/push", "title=a%0Ab&text=x", kPageHeaders, 400, "UTF-8 without control characters" },
        { "POST", "/push", "title=a&text=x", { "Content-Type: application/x-www-form-urlencoded" }, 403,
            "input must come from the live page" },
        { "POST", "/wheel", "x=10&y=10&dx=0&dy=1e9", kPageHeaders, 400, "\"dy\" must be a number" },
        { "POST", "/rotate", "to=upside-down", kPageHeaders, 400, "\"to\" must be left, right or portrait" },
        { "POST", "/rotate", "", kPageHeaders, 400, "\"to\" must be left, right or portrait" },
        { "GET", "/rotate", "", {}, 405, "method not allowed" },
        { "GET", "/locate?text=", "", {}, 400, "locate takes ?text=" },
        { "GET", "/locate?text=%E6%B2%A1%E6%9C%89%E8%BF%99%E4%B8%AA", "", {}, 404, "no view on the screen" },
    };
    for (const auto& c : cases) {
        // The 10 seconds repeat the default and are spelled out only because the Host value comes
        // after them in the parameter list.
        auto reply = httpRequest(port, c.method, c.target, c.body, c.headers, 10, c.host);
        ASSERT_TRUE(reply) << c.method << " " << c.target;
        EXPECT_EQ(reply->status, c.status) << c.method << " " << c.target << ": " << reply->body;
        EXPECT_NE(reply->body.find(c.message), std::string::npos) << c.target << ": " << reply->body;
    }
    // Good input is answered with what happened.
    struct Input {
        std::string path, body, reply;
    };
    // The order is part of the test, as the touch rows act on one finger. A move before any "down"
    // does nothing, the moves between "down" and "up" are done, and the "cancel" after "up" finds
    // no finger left. The turn to the left is undone by the next row, so later tests find the
    // screen upright again.
    const std::vector<Input> inputs {
        { "/key", "key=Enter", "{\"done\":false}" }, // nothing is being edited
        { "/text", "text=%E5%BC%A0%E4%B8%89&mode=commit", "{\"done\":false}" },
        { "/touch", "phase=move&x=10&y=10", "{\"done\":false}" }, // no finger is down
        // A drag along a path, off the screen's edge and back (the finger stays with its window).
        { "/touch", "phase=down&x=300&y=300", "{\"down\":true,\"hit\":true}" },
        { "/touch", "phase=move&x=200&y=310", "{\"done\":true}" },
        // The page's form: every point the pointer went through, in order.
        { "/touch", "phase=move&path=180,310;150,312;120,315", "{\"done\":true}" },
        { "/touch", "phase=move&x=-20&y=320", "{\"done\":true}" },
        { "/touch", "phase=up&x=5&y=320", "{\"done\":true}" },
        { "/touch", "phase=cancel", "{\"done\":false}" },
        { "/home", "", "{\"done\":true}" },
        { "/foreground", "", "{\"done\":true}" },
        { "/rotate", "to=left", "{\"done\":true}" },
        { "/rotate", "to=portrait", "{\"done\":true}" },
        // Nobody is signed in: nothing is published.
        { "/push", "title=%E5%88%B0%E8%B4%A6&text=50", "{\"done\":false}" },
    };
    // Each reply is awaited before the next request goes out, which keeps the gesture in order.
    // The body must match exactly: a "done" of false still comes with status 200, so the status
    // alone would not tell the two apart.
    for (const auto& input : inputs) {
        auto reply = httpRequest(port, "POST", input.path, input.body, kPageHeaders);
        ASSERT_TRUE(reply) << input.path << " " << input.body;
        EXPECT_EQ(reply->status, 200) << input.path << " " << input.body;
        EXPECT_EQ(reply->body, input.reply) << input.path << " " << input.body;
    }
    EXPECT_TRUE(host->process().isRunning());
}

// The replies to the junk are not looked at. What counts is that the process outlives every
// request and answers properly afterwards.
TEST_F(LiveServerTest, SurvivesABoundedFuzzOfJunkRequestsAndKeepsServing)
{
    const int port = host->port();
    // The fixed seed gives the same number sequence on each run, so a failure reported at some
    // request can be repeated with the same build.
    std::mt19937 random(20261217);
    // Makes a string of 0 to `most` bytes, both ends included, holding any byte value, so NUL, CR
    // and LF occur as well.
    auto bytes = [&](std::size_t most) {
        std::string text(random() % (most + 1), '\0');
        for (auto& c : text)
            c = static_cast<char>(random() % 256);
        return text;
    };
    const std::vector<std::string> paths { "/", "/touch", "/text", "/key", "/wheel", "/events", "/locate",
        "/home", "/screen.png", "/describe" };
    // "BREW" is no method the server could know, and the empty entry makes a request line that
    // begins with a space.
    const std::vector<std::string> methods { "GET", "POST", "HEAD", "DELETE", "BREW", "" };
    for (int i = 0; i < 150; ++i) {
        std::string request;
        switch (i % 3) {
        case 0: // a well-formed request with junk in its path and body
            // The encoding keeps the junk from breaking up the request line. The head promises 40
            // body bytes but bytes(40) sends anywhere from 0 to 40, so the server is often left
            // waiting for the rest.
            request = methods[random() % methods.size()] + " " + paths[random() % paths.size()]
                + percentEncode(bytes(12)) + "?text=" + percentEncode(bytes(20))
                + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
                + "\r\nX-Wallet-Host: live\r\nContent-Length: 40\r\n\r\n" + bytes(40);
            break;
        case 1: // a form of junk fields
        {
            // The values are encoded, but the last ten bytes are raw and may hold a stray &, = or
            // % of their own.
            const std::string body = "phase=" + percentEncode(bytes(6)) + "&x=" + percentEncode(bytes(8))
                + "&y=" + percentEncode(bytes(8)) + "&text=" + percentEncode(bytes(30)) + "&" + bytes(10);
            // The index runs from 1 to 4, which picks /touch, /text, /key or /wheel, the paths
            // that take a form. Inserting a path near the front of the list would shift this
            // choice. The length is the true one here, unlike in the other two kinds.
            request = "POST " + paths[1 + random() % 4] + " HTTP/1.1\r\nHost: 127.0.0.1:"
                + std::to_string(port) + "\r\nX-Wallet-Host: live\r\nContent-Length: "
                + std::to_string(body.size()) + "\r\n\r\n" + body;
        } break;
        default: // no HTTP at all, or a head that lies about its body
            // The second form announces 99999999 bytes and sends 50 at most, so a server that
            // waited for them all, or set the memory aside first, would show it here.
            request = (random() % 2) ? bytes(200)
                                     : "POST /text HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
                    + "\r\nContent-Length: 99999999\r\n\r\n" + bytes(50);
        }
        // The one-second limit ends exchanges in which the server rightly waits for more. It also
        // bounds the loop, at about 150 seconds if every request ran to its limit.
        rawExchange(port, request, 1);
        // Checked after every request, so the message names the one that ended the host and not
        // merely the fact that it ended.
        ASSERT_TRUE(host->process().isRunning()) << "after junk request " << i;
    }
    // Being alive is not enough: the server must still answer, and the app behind it must still
    // describe its screen.
    auto status = httpRequest(port, "GET", "/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);
    EXPECT_NE(host->describe().find("Window level"), std::string::npos);
}

// Checks that a new frame reaches every open stream even though one client vanished and another
// broke off its request.
TEST_F(LiveServerTest, TwentyPagesAtOnceAndOneThatGoesMidStreamAllHearOfTheNextFrame)
{
    const int port = host->port();
    std::vector<std::unique_ptr<EventStream>> streams;
    long first = 0;
    for (int i = 0; i < 20; ++i) {
        auto stream = std::make_unique<EventStream>();
        ASSERT_TRUE(stream->open(port, 10)) << "stream " << i;
        // Each stream starts with the newest frame.
        auto frame = stream->nextFrame(within(10));
        ASSERT_TRUE(frame) << "stream " << i;
        // Streams opened later may start at a newer frame, so the highest number is the baseline.
        // With starts of 5, 5 and 7 it is 7, and a frame 6 still queued on the first stream does
        // not pass for the change made below.
        first = std::max(first, *frame);
        streams.push_back(std::move(stream));
    }
    // One browser goes away without closing (a reset), another one half-way through a request.
    streams[3]->closeAbruptly();
    {
        // The text stops inside the Host header, with no blank line, so the server never gets a
        // complete request. MSG_NOSIGNAL keeps a connection already closed at the other end from
        // killing the test with SIGPIPE.
        const int half = connectTo(port);
        const std::string start = "GET /events HTTP/1.1\r\nHost: 127.0.0.1:";
        ::send(half, start.data(), start.size(), MSG_NOSIGNAL);
        ::close(half);
    }
    // Something on the screen changes: a swipe across the first launch's picture guide, else a tap on a
    // tab.
    if (host->locate("guide.pages").first >= 0) {
        ASSERT_TRUE(host->swipeLeft());
    } else {
        auto target = host->locate("我的");
        ASSERT_GE(target.first, 0) << host->describe();
        ASSERT_TRUE(host->tapAt(target.first, target.second));
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // Stream 3 was cut off above and can hear nothing more.
        if (i == 3)
            continue;
        std::optional<long> frame;
        // Taken once per stream, outside the loop: all the older frames skipped share the same 20
        // seconds, so a run of them cannot extend the wait.
        const auto deadline = within(20);
        do
            frame = streams[i]->nextFrame(deadline);
        while (frame && *frame <= first);
        ASSERT_TRUE(frame) << "stream " << i << " heard of no new frame";
        EXPECT_GT(*frame, first);
    }
    EXPECT_TRUE(host->process().isRunning());
    // A 21st page still gets its answers while twenty streams are open.
    auto status = httpRequest(port, "GET", "/status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);
}

// Goes from the panel's list through refused input to a real sign-in and order. It leaves the
// shared host signed in with the guide gone, so a test added after it starts from that state.
TEST_F(LiveServerTest, TheSidePanelListsTheDemoAccountsByStateSignsInAsOneAndMakesItsOrder)
{
    const int port = host->port();
    auto page = httpRequest(port, "GET", "/");
    ASSERT_TRUE(page);
    for (const char* part : { "id=\"demoPanel\"", "fetch('/demo')", "'/sign-in-as'", "'/new-order'" })
        EXPECT_NE(page->body.find(part), std::string::npos) << part;
    auto demo = httpRequest(port, "GET", "/demo");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->status, 200);
    EXPECT_EQ(demo->headers["content-type"], "application/json");
    // The pieces are matched as raw text, so the order of the keys and the absence of spaces
    // count. The account pieces stop after the state and the order pieces after the kind, which
    // leaves room for further fields.
    for (const char* part : { "{\"login\":\"13500135001\",\"state\":\"not activated\"",
             "{\"login\":\"13500135002\",\"state\":\"never offered six digits\"",
             "{\"login\":\"13500135003\",\"state\":\"bindable to a wallet account\"",
             "{\"login\":\"paydemo04\",\"state\":\"no security phone\"",
             "{\"login\":\"paydemo05@example.com\",\"state\":\"an e-mail login name\"",
             "{\"login\":\"13500135006\",\"state\":\"no payment account\"",
             "{\"login\":\"13600136001\",\"state\":\"the Mine tab in the grid layout\"",
             "{\"login\":\"13900139000\",\"state\":\"not verified by real name\"", "{\"kind\":\"overseas\"",
             "{\"kind\":\"senior\"", "{\"kind\":\"category\"", "{\"kind\":\"promotion\"",
             "{\"kind\":\"debit\"", "{\"kind\":\"legacy\"" })
        EXPECT_NE(demo->body.find(part), std::string::npos) << part << " in " << demo->body;

    struct Refusal {
        std::string path, body;
        std::vector<std::string> headers;
        int status;
        std::string message;
    };
    // The rows cover a login that is not in the list, no field at all, a missing page header, an
    // unknown kind and a field that belongs to the other path.
    const std::vector<Refusal> refusals {
        { "/sign-in-as", "login=13812345678", kPageHeaders, 400, "must name one of the demo accounts" },
        { "/sign-in-as", "", kPageHeaders, 400, "must name one of the demo accounts" },
        { "/sign-in-as", "login=13500135001", { "Content-Type: application/x-www-form-urlencoded" }, 403,
            "input must come from the live page" },
        { "/new-order", "kind=abroad", kPageHeaders, 400, "must name one of the order kinds" },
        { "/new-order", "login=13500135001", kPageHeaders, 400, "must name one of the order kinds" },
    };
    for (const auto& r : refusals) {
        auto reply = httpRequest(port, "POST", r.path, r.body, r.headers);
        ASSERT_TRUE(reply) << r.path << " " << r.body;
        EXPECT_EQ(reply->status, r.status) << r.path << " " << r.body << ": " << reply->body;
        EXPECT_NE(reply->body.find(r.message), std::string::npos) << r.path << ": " << reply->body;
    }

    // The account that is not activated: its overseas order is refused with what it lacks.
    auto signIn = httpRequest(port, "POST", "/sign-in-as", "login=13500135001", kPageHeaders, 60);
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->body, "{\"done\":true}");
    // Not while the first launch's picture guide lies over every page: the cashier would be under it.
    auto hidden = httpRequest(port, "POST", "/new-order", "kind=cashier", kPageHeaders, 60);
    ASSERT_TRUE(hidden);
    // The request itself is well formed, so the status is 200. The refusal is in the body, as
    // "done" being false together with the reason.
    EXPECT_EQ(hidden->status, 200);
    EXPECT_NE(hidden->body.find("\"done\":false"), std::string::npos) << hidden->body;
    EXPECT_NE(hidden->body.find("picture guide"), std::string::npos) << hidden->body;
    ASSERT_TRUE(host->passPictureGuide()) << host->describe();
    // The order below would be turned down like the one above while the guide is up, so the test
    // waits until its view can no longer be found.
    ASSERT_TRUE(host->waitUntil([&] { return host->locate("guide.pages").first < 0; }, 20))
        << host->describe();
    auto order = httpRequest(port, "POST", "/new-order", "kind=overseas", kPageHeaders, 60);
    ASSERT_TRUE(order);
    // This answers only that the order was made. The app's own refusal appears on the screen
    // afterwards, which is why the text is waited for below.
    EXPECT_EQ(order->body, "{\"done\":true}");
    EXPECT_TRUE(host->waitUntil(
        [&] {
            return host->locate("普路摩系统检测您当前的普路摩会员账户尚未激活，您需要先补充会员信息并实名认证"
                                "才可购买海外商品")
                       .first
                >= 0;
        },
        30))
        << host->describe();
}

// The first two lines of the script are good and only the third is not. A host that checked line
// by line while running would already have written the screenshot.
TEST(WalletHostProgram, AScriptWithAFaultRunsNothingAndNamesItsLine)
{
    const std::string folder = temporaryFolder("wallet-script");
    const std::string script = folder + "/bad.txt";
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before the host starts.
    std::ofstream(script) << "tap \"我的\"\nscreenshot out.png\nfly \"away\"\n";
    ChildProcess host;
    ASSERT_TRUE(host.start(
        { WALLET_HOST_PROGRAM, "--home", folder + "/home", "--script", script, "--output", folder }, {}, true,
        folder + "/stderr.txt"));
    // waitForExit answers -1 on a time-out or a signal, so 2 shows that the host ended by itself
    // with its error status.
    EXPECT_EQ(host.waitForExit(within(60)), 2);
    // Read only after the exit, when nothing more can be added to the file.
    std::ifstream errors(folder + "/stderr.txt");
    const std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(script + ": line 3: unknown command \"fly\""), std::string::npos) << text;
    // Nothing ran: no app home was made, no screenshot written.
    EXPECT_FALSE(std::filesystem::exists(folder + "/out.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/home"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A back-end description the host cannot use stops it before the app starts, with a message that
// says why.
TEST(WalletHostProgram, AnUnusableBackEndDescriptionIsRefusedWithItsReason)
{
    const std::string folder = temporaryFolder("wallet-backend");
    const std::string hosts
        = R"("hosts": {"backend": "https://127.0.0.1:1", "passport": "https://127.0.0.1:1",
        "payment": "https://127.0.0.1:1", "content": "https://127.0.0.1:1", "static": "https://127.0.0.1:1",
        "chat": "https://127.0.0.1:1", "collection": "https://127.0.0.1:1", "member": "https://127.0.0.1:1"})";
    const std::string keys = R"("loginPublicKey": "a", "walletPublicKey": "b", "paymentPublicKey": "c")";
    // Each row leaves one thing to complain about. "plain-http" has the keys but an http address,
    // "no-keys" has every address but no keys, and "ca-for-nobody" has both, so only the CA
    // without a host remains. The one-letter keys are enough, as that last row gets past them to
    // the complaint about the CA.
    const struct {
        const char* name;
        std::string json; // empty: no such file
        const char* reason;
    } cases[] = {
        { "missing", "", "cannot read" },
        { "not-json", "hosts: none", "is not a JSON object" },
        { "plain-http", "{" + std::string(R"("hosts": {"backend": "http://127.0.0.1:1"}, )") + keys + "}",
            "needs an https address for \"backend\"" },
        { "no-keys", "{" + hosts + "}", "lacks a public key" },
        { "ca-for-nobody", "{" + hosts + ", " + keys + R"(, "caPEM": "-----BEGIN CERTIFICATE-----"})",
            "a CA but no host to trust it for" },
    };
    for (const auto& item : cases) {
        // Adds the row's name to each failure message, since the checks below look the same for
        // all rows.
        SCOPED_TRACE(item.name);
        const std::string file = folder + "/" + item.name + ".json";
        // For "missing" nothing is written, so the host is given a path that does not exist, which
        // differs from an empty file.
        if (!item.json.empty())
            std::ofstream(file) << item.json;
        ChildProcess host;
        ASSERT_TRUE(host.start({ WALLET_HOST_PROGRAM, "--home", folder + "/home", "--backend", file }, {},
            true, folder + "/stderr.txt"));
        EXPECT_EQ(host.waitForExit(within(60)), 2);
        std::ifstream errors(folder + "/stderr.txt");
        const std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(item.reason), std::string::npos) << text;
        // All rows use the same home, so a sandbox made by one of them would fail the rows after
        // it too; the first failing row is the one to look at.
        EXPECT_FALSE(std::filesystem::exists(folder + "/home/Library/Sandbox")) << "no sandbox of its own";
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Help is a normal outcome: it exits with 0, unlike the refusals above with 2, and its text is
// looked for on standard output. Renaming a mode, an account state or an order kind means changing
// the lists here as well.
TEST(WalletHostProgram, HelpListsEveryMode)
{
    ChildProcess host;
    ASSERT_TRUE(host.start({ WALLET_HOST_PROGRAM, "--help" }));
    EXPECT_EQ(host.waitForExit(within(30)), 0);
    for (const char* mode : { "--serve", "--script FILE", "--tour DIR", "--port N", "--sign-in",
             "--pay-demo-order", "--backend FILE", "--network KIND" })
        EXPECT_NE(host.output().find(mode), std::string::npos) << mode;
    // Each demo account of a payment state with its login name, password and state; each order kind.
    for (const char* line : { "13500135001", "13500135002", "13500135003", "paydemo04",
             "paydemo05@example.com", "13500135006", "Wallet2026", "no payment account", "not activated",
             "never offered six digits", "bindable to a wallet account", "no security phone",
             "an e-mail login name", "overseas", "senior", "category", "promotion", "debit", "13600136001",
             "the Mine tab in the grid layout", "13900139000", "not verified by real name" })
        EXPECT_NE(host.output().find(line), std::string::npos) << line;
}

} // namespace
} // namespace livetest
