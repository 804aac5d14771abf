// The live page in a real browser: headless Chromium, driven over its DevTools protocol on a pipe
// (--remote-debugging-pipe: JSON messages separated by NUL bytes on descriptors 3 and 4).
#include "LiveHostSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace livetest {
namespace {

using nlohmann::json;

// The browser's DevTools session on one page target.
class DevTools {
public:
    bool start(const std::string& profile)
    {
        int toBrowser[2], fromBrowser[2];
        if (::pipe2(toBrowser, O_CLOEXEC) != 0 || ::pipe2(fromBrowser, O_CLOEXEC) != 0)
            return false;
        // Above the numbers the child gets, so one dup2 cannot clobber the other's source.
        writeFd_ = ::fcntl(toBrowser[1], F_DUPFD_CLOEXEC, 20);
        const int childRead = ::fcntl(toBrowser[0], F_DUPFD_CLOEXEC, 20);
        readFd_ = ::fcntl(fromBrowser[0], F_DUPFD_CLOEXEC, 20);
        const int childWrite = ::fcntl(fromBrowser[1], F_DUPFD_CLOEXEC, 20);
        for (int fd : { toBrowser[0], toBrowser[1], fromBrowser[0], fromBrowser[1] })
            ::close(fd);
        const bool started = browser_.start(
            { "/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
                "--disable-sync", "--disable-dev-shm-usage", "--mute-audio", "--remote-debugging-pipe",
                "--user-data-dir=" + profile, "--window-size=1000,800", "about:blank" },
            { { childRead, 3 }, { childWrite, 4 } }, false, profile + "/browser-stderr.txt");
        ::close(childRead);
        ::close(childWrite);
        return started;
    }

    // Sends a command (on the page's session when attached) and waits for its reply.
    std::optional<json> call(const std::string& method, json params, double seconds = 20, bool onPage = true)
    {
        json message { { "id", ++lastId_ }, { "method", method }, { "params", std::move(params) } };
        if (onPage && !session_.empty())
            message["sessionId"] = session_;
        std::string text = message.dump();
        text.push_back('\0');
        std::size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::write(writeFd_, text.data() + sent, text.size() - sent);
            if (n <= 0)
                return std::nullopt;
            sent += static_cast<std::size_t>(n);
        }
        const auto deadline = within(seconds);
        for (;;) {
            auto reply = nextMessage(deadline);
            if (!reply)
                return std::nullopt;
            if (reply->contains("id") && (*reply)["id"] == lastId_) {
                if (reply->contains("error")) {
                    lastError_ = (*reply)["error"].dump();
                    return std::nullopt;
                }
                return (*reply)["result"];
            }
        }
    }

    // Opens a page on the address and attaches to it.
    bool open(const std::string& address)
    {
        auto target = call("Target.createTarget", { { "url", address } }, 30, false);
        if (!target)
            return false;
        auto attached = call("Target.attachToTarget",
            { { "targetId", (*target)["targetId"] }, { "flatten", true } }, 30, false);
        if (!attached)
            return false;
        session_ = (*attached)["sessionId"].get<std::string>();
        return call("Runtime.enable", json::object()).has_value();
    }

    // Evaluates a script in the page (promises awaited); answers its value.
    std::optional<json> evaluate(const std::string& expression, double seconds = 20)
    {
        auto result = call("Runtime.evaluate",
            { { "expression", expression }, { "awaitPromise", true }, { "returnByValue", true } }, seconds);
        if (!result || result->contains("exceptionDetails")) {
            if (result)
                lastError_ = (*result)["exceptionDetails"].dump();
            return std::nullopt;
        }
        return (*result)["result"].value("value", json());
    }

    // Waits in the page (bounded) until the expression is true. A page still loading replaces its
    // script context; the wait then goes on in the new one.
    bool waitInPage(const std::string& condition, double seconds)
    {
        const auto deadline = within(seconds);
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int ms = std::max(1, millisecondsLeft(deadline));
            auto done = evaluate("new Promise(function (resolve) { var end = Date.now() + "
                    + std::to_string(ms) + "; (function check() { var ok = false; try { ok = !!(" + condition
                    + "); } catch (e) {} if (ok || Date.now() > end) resolve(ok); else setTimeout(check, "
                      "25); })(); })",
                ms / 1000.0 + 10);
            if (done)
                return done->is_boolean() && done->get<bool>();
            if (lastError_.find("context") == std::string::npos || millisecondsLeft(deadline) == 0)
                return false;
        }
        return false;
    }

    bool click(double x, double y)
    {
        for (const char* type : { "mousePressed", "mouseReleased" }) {
            if (!call("Input.dispatchMouseEvent",
                    { { "type", type }, { "x", x }, { "y", y }, { "button", "left" }, { "buttons", 1 },
                        { "clickCount", 1 } }))
                return false;
        }
        return true;
    }

    // A press, moves along the points (a step at most `step` page pixels long, as a hand's moves come
    // in) and a release, with the left button held throughout.
    bool drag(const std::vector<std::pair<double, double>>& points, double step = 6)
    {
        if (points.empty())
            return false;
        auto mouse = [this](const char* type, std::pair<double, double> at, int buttons) {
            return call("Input.dispatchMouseEvent",
                { { "type", type }, { "x", at.first }, { "y", at.second }, { "button", "left" },
                    { "buttons", buttons }, { "clickCount", 1 } })
                .has_value();
        };
        if (!mouse("mousePressed", points.front(), 1))
            return false;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto [x0, y0] = points[i - 1];
            const auto [x1, y1] = points[i];
            const int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / step));
            for (int k = 1; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                if (!mouse("mouseMoved", { x0 + (x1 - x0) * t, y0 + (y1 - y0) * t }, 1))
                    return false;
            }
        }
        return mouse("mouseReleased", points.back(), 0);
    }

    // The wheel turned over a point by (dx, dy) page pixels, as a mouse's wheel sends it.
    bool wheel(double x, double y, double dx, double dy)
    {
        return call("Input.dispatchMouseEvent",
            { { "type", "mouseWheel" }, { "x", x }, { "y", y }, { "deltaX", dx }, { "deltaY", dy } })
            .has_value();
    }

    bool pressEnter()
    {
        return call("Input.dispatchKeyEvent",
                   { { "type", "keyDown" }, { "key", "Enter" }, { "code", "Enter" } })
            && call(
                "Input.dispatchKeyEvent", { { "type", "keyUp" }, { "key", "Enter" }, { "code", "Enter" } });
    }

    bool typeKeys(const std::string& ascii)
    {
        for (char c : ascii) {
            const std::string key(1, c);
            if (!call("Input.dispatchKeyEvent", { { "type", "keyDown" }, { "key", key }, { "text", key } })
                || !call("Input.dispatchKeyEvent", { { "type", "keyUp" }, { "key", key } }))
                return false;
        }
        return true;
    }

    const std::string& lastError() const { return lastError_; }
    ~DevTools()
    {
        browser_.kill();
        if (writeFd_ >= 0)
            ::close(writeFd_);
        if (readFd_ >= 0)
            ::close(readFd_);
    }

private:
    std::optional<json> nextMessage(Deadline deadline)
    {
        for (;;) {
            const auto end = buffer_.find('\0');
            if (end != std::string::npos) {
                auto message = json::parse(buffer_.substr(0, end), nullptr, false);
                buffer_.erase(0, end + 1);
                if (!message.is_discarded())
                    return message;
                continue;
            }
            pollfd p { readFd_, POLLIN, 0 };
            if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0)
                return std::nullopt;
            char chunk[65536];
            const ssize_t n = ::read(readFd_, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    ChildProcess browser_;
    int writeFd_ = -1;
    int readFd_ = -1;
    int lastId_ = 0;
    std::string session_;
    std::string buffer_;
    std::string lastError_;
};

// The page coordinates of a screen point: where the screen image lies in the page, at its scale.
std::optional<std::pair<double, double>> pagePoint(DevTools& browser, std::pair<double, double> screen)
{
    auto rect
        = browser.evaluate("(function () { var r = document.getElementById('screen').getBoundingClientRect();"
                           " return [r.left, r.top, r.width / 320, r.height / 568]; })()");
    if (!rect || !rect->is_array() || rect->size() != 4)
        return std::nullopt;
    return std::make_pair((*rect)[0].get<double>() + screen.first * (*rect)[2].get<double>(),
        (*rect)[1].get<double>() + screen.second * (*rect)[3].get<double>());
}

long shownFrame(DevTools& browser)
{
    auto frame = browser.evaluate("window.walletHost ? window.walletHost.shownFrame() : 0");
    return frame && frame->is_number() ? frame->get<long>() : -1;
}

// The front page's line of the screen's description ("  Page Class "title"").
std::string frontPageLine(const std::string& description)
{
    std::istringstream lines(description);
    std::string line, page;
    while (std::getline(lines, line)) {
        if (line.rfind("  Page ", 0) == 0)
            page = line;
    }
    return page;
}

// The login page's name field: the first text field on the login page, found by what it shows (its
// placeholder or accessibility text), not by the page's layout.
// What finds the login page's name field: its accessibility id when the page gives one, else the text
// of the first text field on the screen.
std::string nameFieldText(const std::string& description)
{
    std::istringstream lines(description);
    std::string line, first;
    while (std::getline(lines, line)) {
        const auto at = line.find("TextField (");
        if (at == std::string::npos)
            continue;
        if (line.find("id=login.username") != std::string::npos)
            return "login.username";
        const auto open = line.find('"', at);
        const auto close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos && first.empty())
            first = line.substr(open + 1, close - open - 1);
    }
    return first;
}

// The host started on a fresh home in `folder` and headless Chromium on its live page, once the page
// shows a first frame.
::testing::AssertionResult startHostAndBrowser(const std::string& folder, LiveHost& host, DevTools& browser)
{
    if (!std::filesystem::exists("/usr/bin/chromium"))
        return ::testing::AssertionFailure() << "headless Chromium (the chromium package) is needed";
    if (!host.start(folder + "/home"))
        return ::testing::AssertionFailure() << "the host did not start: " << host.process().output();
    std::filesystem::create_directories(folder + "/profile");
    if (!browser.start(folder + "/profile"))
        return ::testing::AssertionFailure() << "the browser did not start";
    if (!browser.open(host.address()))
        return ::testing::AssertionFailure() << "the browser did not open the page: " << browser.lastError();
    if (!browser.waitInPage("window.walletHost && window.walletHost.shownFrame() > 0", 30))
        return ::testing::AssertionFailure() << "the page showed no frame: " << browser.lastError();
    return ::testing::AssertionSuccess();
}

TEST(LiveBrowser, ClickingTheMineTabShowsItAndTypingFillsTheLoginNameField)
{
    const std::string folder = temporaryFolder("wallet-browser");
    LiveHost host;
    DevTools browser;
    ASSERT_TRUE(startHostAndBrowser(folder, host, browser));

    // Past the first launch's picture guide (a fresh home shows it): swiped to its fifth picture, then
    // its button.
    {
        const long before = shownFrame(browser);
        ASSERT_TRUE(host.passPictureGuide()) << "a fresh install shows the picture guide\n"
                                             << host.describe();
        ASSERT_TRUE(browser.waitInPage("window.walletHost.shownFrame() > " + std::to_string(before), 20));
        ASSERT_TRUE(host.waitUntil([&] { return host.locate("guide.pages").first < 0; }, 10))
            << host.describe();
    }
    // Past the home page's first-use overlay, which a fresh install shows after the first load.
    ASSERT_TRUE(host.passNewUserGuide(30)) << host.describe();

    // The "我的" tab at its place on the screen: the image changes to that tab.
    const auto mineTab = host.locate("我的");
    ASSERT_GE(mineTab.first, 0) << host.describe();
    auto png = httpRequest(host.port(), "GET", "/screen.png");
    ASSERT_TRUE(png);
    const long before = shownFrame(browser);
    auto at = pagePoint(browser, mineTab);
    ASSERT_TRUE(at);
    ASSERT_TRUE(browser.click(at->first, at->second));
    ASSERT_TRUE(browser.waitInPage(
        "window.walletHost.shownFrame() > " + std::to_string(before) + " && window.walletHost.idle()", 20))
        << "the page's image did not change";
    EXPECT_NE(frontPageLine(host.describe()).find("\"我的\""), std::string::npos) << host.describe();
    auto shown
        = browser.evaluate("(function () { var u = new URL(document.getElementById('screen').dataset.src);"
                           " return u.pathname + u.search; })()");
    ASSERT_TRUE(shown && shown->is_string());
    auto after = httpRequest(host.port(), "GET", shown->get<std::string>());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
    EXPECT_NE(after->body, png->body) << "the shown image is the one from before the click";

    // The tab's first-use guide lies over it until a click.
    auto guide = host.locate("assets.guide");
    ASSERT_TRUE(host.waitUntil(
        [&] {
            guide = host.locate("assets.guide");
            return guide.first >= 0;
        },
        10))
        << "a fresh install shows the tab's guide\n"
        << host.describe();
    {
        auto point = pagePoint(browser, guide);
        ASSERT_TRUE(point);
        const long frame = shownFrame(browser);
        ASSERT_TRUE(browser.click(point->first, point->second));
        ASSERT_TRUE(browser.waitInPage("window.walletHost.shownFrame() > " + std::to_string(frame), 20));
        ASSERT_TRUE(host.waitUntil([&] { return host.locate("assets.guide").first < 0; }, 10))
            << host.describe();
    }

    // The login page from the "我的" tab's sign-in button (the tab is on screen), then typing into its
    // name field.
    for (const char* text : { "登录" }) {
        auto target = host.locate(text);
        ASSERT_GE(target.first, 0) << text << "\n" << host.describe();
        auto point = pagePoint(browser, target);
        ASSERT_TRUE(point);
        const long frame = shownFrame(browser);
        ASSERT_TRUE(browser.click(point->first, point->second));
        ASSERT_TRUE(browser.waitInPage("window.walletHost.shownFrame() > " + std::to_string(frame), 20))
            << text;
    }
    std::string field;
    for (int attempt = 0; attempt < 10 && field.empty(); ++attempt) {
        // The page may still be coming up: each look after the first waits for the next frame.
        field = nameFieldText(host.describe());
        if (field.empty())
            browser.waitInPage("window.walletHost.shownFrame() > " + std::to_string(shownFrame(browser)), 2);
    }
    ASSERT_FALSE(field.empty()) << "no text field on the login page:\n" << host.describe();
    // The page slides up when presented: find the field where it rests, the same place two frames running.
    auto resting = host.locate(field);
    for (int look = 0; look < 20; ++look) {
        browser.waitInPage("window.walletHost.shownFrame() > " + std::to_string(shownFrame(browser)), 1);
        const auto now = host.locate(field);
        if (now == resting)
            break;
        resting = now;
    }
    auto fieldPoint = pagePoint(browser, resting);
    ASSERT_TRUE(fieldPoint);
    ASSERT_TRUE(browser.click(fieldPoint->first, fieldPoint->second));
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    const long beforeTyping = shownFrame(browser);
    ASSERT_TRUE(browser.typeKeys("13812345678"));
    ASSERT_TRUE(browser.waitInPage(
        "window.walletHost.idle() && window.walletHost.shownFrame() > " + std::to_string(beforeTyping), 20));
    EXPECT_NE(host.describe().find("\"13812345678\""), std::string::npos) << host.describe();
    EXPECT_TRUE(host.process().isRunning());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Waits (bounded) until a view shows the text or has the id; answers its screen centre.
std::optional<std::pair<double, double>> waitToLocate(LiveHost& host, const std::string& text, double seconds)
{
    std::pair<double, double> at { -1, -1 };
    if (!host.waitUntil(
            [&] {
                at = host.locate(text);
                return at.first >= 0;
            },
            seconds))
        return std::nullopt;
    return at;
}

// Waits (bounded) until a view shows the text (or has the id) and no loading overlay covers the screen:
// a page shows its links while its pictures still load, under the overlay that takes the touches until
// the load ends, and a person waits for it to go. Answers the view's screen centre.
std::optional<std::pair<double, double>> waitToReach(LiveHost& host, const std::string& text, double seconds)
{
    std::pair<double, double> at { -1, -1 };
    if (!host.waitUntil(
            [&] {
                at = host.locate(text);
                return at.first >= 0 && host.describe().find("KVProgressHUD (") == std::string::npos;
            },
            seconds))
        return std::nullopt;
    return at;
}

// A click of the browser on the view that shows the text (or has the id), where the page shows it, once
// nothing covers it.
bool clickOn(DevTools& browser, LiveHost& host, const std::string& text, double seconds = 20)
{
    const auto at = waitToReach(host, text, seconds);
    if (!at)
        return false;
    const auto point = pagePoint(browser, *at);
    return point && browser.click(point->first, point->second);
}

// The quoted text of the description's line for the view with the id.
std::string shownTextOf(const std::string& description, const std::string& id)
{
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("id=" + id) == std::string::npos)
            continue;
        const auto open = line.find('"');
        const auto close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos)
            return line.substr(open + 1, close - open - 1);
    }
    return {};
}

// The walk a new user makes with the mouse alone: the home's "付款码" asks for the login, the name and
// password are typed, the slide bar dragged, the gesture drawn twice across the pad by mouse drags,
// the payment code switched on with the six digits; a merchant takes the code read off the screen and
// the user pays it in the cashier, which leads to the bill's detail.
TEST(LiveBrowser, ANewUserSignsInDrawsTheGestureAndPaysAMerchantWithTheMouseAndKeys)
{
    const std::string folder = temporaryFolder("wallet-browser-walk");
    LiveHost host;
    DevTools browser;
    ASSERT_TRUE(startHostAndBrowser(folder, host, browser));
    ASSERT_TRUE(host.passPictureGuide()) << "a fresh install shows the picture guide\n" << host.describe();
    ASSERT_TRUE(host.passNewUserGuide(30)) << host.describe();

    // Signed out, the payment code asks for the login.
    ASSERT_TRUE(clickOn(browser, host, "home.payCode")) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "login.username", 20)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(clickOn(browser, host, "login.username"));
    ASSERT_TRUE(browser.typeKeys("13800138000"));
    // The form has moved up for the keyboard: a person clicks the password field where it is now.
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(clickOn(browser, host, "login.password"));
    ASSERT_TRUE(browser.typeKeys("Wallet2026"));
    // Return closes the keyboard, and the bar is slid once no field holds it, so the drag starts where
    // the bar rests. The page's check of the name may answer after Return on a loaded machine: the
    // answer gives the last field the keyboard back and sets the bar back, and a person then presses
    // Return and slides again, as the walk does.
    bool gestureShown = false;
    for (int attempt = 0; attempt < 3 && !gestureShown; ++attempt) {
        SCOPED_TRACE("sign-in attempt " + std::to_string(attempt + 1));
        auto keyboardUp = [&] { return host.describe().find("[first responder]") != std::string::npos; };
        if (keyboardUp()) {
            // The answer may also come just after Return, before the keyboard is seen down: the field
            // has it again, and a person presses Return again.
            bool down = false;
            for (int press = 0; press < 3 && !down; ++press) {
                ASSERT_TRUE(browser.pressEnter());
                ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
                down = host.waitUntil([&] { return !keyboardUp(); }, 10);
            }
            ASSERT_TRUE(down) << "Return left the keyboard up\n" << host.describe();
        }
        const auto knob = waitToLocate(host, "slide.knob", 10);
        ASSERT_TRUE(knob) << host.describe();
        const auto slide = host.locate("login.slide");
        auto from = pagePoint(browser, *knob);
        auto to = pagePoint(browser, { slide.first + 150, knob->second });
        ASSERT_TRUE(from && to);
        ASSERT_TRUE(browser.drag({ *from, *to }));
        // The first sign-in asks for a gesture: 1-4-7-8-9, drawn twice, at a hand's pace.
        gestureShown = waitToLocate(host, "gesture.cell.1", 30).has_value();
    }
    ASSERT_TRUE(gestureShown) << host.describe();
    std::vector<std::pair<double, double>> gesture;
    for (const char* cell :
        { "gesture.cell.1", "gesture.cell.4", "gesture.cell.7", "gesture.cell.8", "gesture.cell.9" }) {
        auto at = host.locate(cell);
        ASSERT_GE(at.first, 0) << cell << "\n" << host.describe();
        auto point = pagePoint(browser, at);
        ASSERT_TRUE(point);
        gesture.push_back(*point);
    }
    ASSERT_TRUE(browser.drag(gesture));
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    // The pad's "draw again" prompt comes after its short pause on the app's clock.
    ASSERT_TRUE(waitToLocate(host, "再次绘制解锁图案", 30)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(browser.drag(gesture));

    // On to the payment code, switched on with the six digits typed on the keys.
    ASSERT_TRUE(waitToLocate(host, "请输入6位支付密码", 60)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(browser.typeKeys("135790"));
    ASSERT_TRUE(waitToLocate(host, "paymentcode.digits", 60)) << host.describe();
    std::string code;
    const bool codeShown = host.waitUntil(
        [&] {
            code.clear();
            for (char c : shownTextOf(host.describe(), "paymentcode.digits"))
                if (c != ' ')
                    code.push_back(c);
            return code.size() == 19;
        },
        30);
    ASSERT_TRUE(codeShown) << code << "\n" << host.describe();

    // The merchant takes it for 12.34 through the back end's test operation, over its TLS.
    const std::string& output = host.process().output();
    const auto at = output.find("back end: ");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string backEnd = output.substr(at + 10, output.find(' ', at + 10) - at - 10);
    ChildProcess merchant;
    ASSERT_TRUE(merchant.start({ "/usr/bin/curl", "-sS", "--cacert", folder + "/home/Library/Sandbox/ca.pem",
        "--data", "code=" + code + "&amount=1234", backEnd + "/ridozaze/test/merchantTakesPayCode.do" }));
    ASSERT_EQ(merchant.waitForExit(within(30)), 0) << merchant.output();

    // The cashier comes up within the code page's next query; its button asks for the six digits again.
    ASSERT_TRUE(clickOn(browser, host, "确认支付", 30)) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "输入支付密码", 30)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    // The six-digit keys come up by themselves, as on the phone, however soon the button was clicked.
    ASSERT_TRUE(host.waitUntil([&] { return host.describe().find("\nKeyboard (") != std::string::npos; }, 10))
        << host.describe();
    ASSERT_TRUE(browser.typeKeys("135790"));
    ASSERT_TRUE(waitToLocate(host, "账单详情", 60)) << host.describe();
    EXPECT_TRUE(waitToLocate(host, "12.34", 30)) << host.describe();
    EXPECT_TRUE(host.process().isRunning());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(LiveBrowser, TheWealthTabIsTheEnginesLaidOutPageAndItsMemberLinkOpensTheLogin)
{
    const std::string folder = temporaryFolder("wallet-browser-wealth");
    LiveHost host;
    DevTools browser;
    ASSERT_TRUE(startHostAndBrowser(folder, host, browser));
    ASSERT_TRUE(host.passPictureGuide()) << "a fresh install shows the picture guide\n" << host.describe();
    ASSERT_TRUE(host.passNewUserGuide(30)) << host.describe();

    // The live page shows web pages on the engine: the tab's page is its web view, laid out by it.
    ASSERT_TRUE(clickOn(browser, host, "理财")) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "特萨罗会员中心", 60)) << host.describe();
    EXPECT_NE(host.describe().find("EngineWebView"), std::string::npos)
        << "the tab's page is not on the engine:\n"
        << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    // Its member link wants a signed-in member: one click, as a person makes it (a press and a release
    // at the link's point), brings the native login up over it.
    ASSERT_TRUE(clickOn(browser, host, "特萨罗会员中心")) << host.describe();
    const bool login = waitToLocate(host, "login.username", 30).has_value();
    EXPECT_TRUE(login) << host.describe();
    EXPECT_TRUE(host.process().isRunning());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The top of the frame on the description's line of the first view of that class ("Class (x y; w h)");
// -1 when there is none.
double frameTopOf(const std::string& description, const std::string& className)
{
    std::istringstream lines(description);
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find(className + " (");
        if (at == std::string::npos)
            continue;
        std::istringstream frame(line.substr(at + className.size() + 2));
        double x = 0, y = -1;
        frame >> x >> y;
        return y;
    }
    return -1;
}

// The engine's pages with the mouse alone, one click for each link as a person makes it (a press and a
// release at the link's point), on a fresh home: on "理财" a drag that starts on a link scrolls the page
// (the link does not open) and the wheel scrolls it back; its links open the pages they name; "资讯"
// lies below the status bar and shows its own news, and its member link asks for the login signed out
// and, once signed in on the login page, opens the member's page.
TEST(LiveBrowser, TheEnginesPagesScrollWithADragAndTheWheelAndEachClickedLinkOpensWhatItNames)
{
    const std::string folder = temporaryFolder("wallet-browser-pages");
    LiveHost host;
    DevTools browser;
    ASSERT_TRUE(startHostAndBrowser(folder, host, browser));
    ASSERT_TRUE(host.passPictureGuide()) << "a fresh install shows the picture guide\n" << host.describe();
    ASSERT_TRUE(host.passNewUserGuide(30)) << host.describe();

    ASSERT_TRUE(clickOn(browser, host, "理财")) << host.describe();
    ASSERT_TRUE(waitToReach(host, "澄苑货币基金", 60)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));

    // A drag up that starts on the member link scrolls the page: the links move up with it, and the
    // link does not open.
    const auto member = host.locate("特萨罗会员中心");
    const auto fund = host.locate("澄苑货币基金");
    ASSERT_GE(member.first, 0) << host.describe();
    {
        auto from = pagePoint(browser, member);
        auto to = pagePoint(browser, { member.first, member.second - 150 });
        ASSERT_TRUE(from && to);
        ASSERT_TRUE(browser.drag({ *from, *to }));
    }
    ASSERT_TRUE(host.waitUntil([&] { return host.locate("澄苑货币基金").second < fund.second - 10; }, 20))
        << "the drag did not scroll the page\n"
        << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    EXPECT_LT(host.locate("login.username").first, 0) << "the drag opened the link\n" << host.describe();
    // The wheel turned up over the page brings its top back.
    {
        auto over = pagePoint(browser, { 160, 300 });
        ASSERT_TRUE(over);
        ASSERT_TRUE(browser.wheel(over->first, over->second, 0, -400));
    }
    ASSERT_TRUE(host.waitUntil([&] { return host.locate("澄苑货币基金").second == fund.second; }, 20))
        << "the wheel did not scroll the page\n"
        << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));

    // Each link opens the page it names, at the first click: the fund's page over the portal (its back
    // arrow returns), then the shop's order in the portal's place.
    ASSERT_TRUE(clickOn(browser, host, "澄苑货币基金")) << host.describe();
    ASSERT_TRUE(
        host.waitUntil([&] { return host.describe().find("七日年化收益率") != std::string::npos; }, 30))
        << "the fund link did not open its page\n"
        << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(clickOn(browser, host, "webBack")) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "商城订单", 30)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(clickOn(browser, host, "商城订单")) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "立即支付", 30)) << "the order link did not open its page\n"
                                                    << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    // The order is a page over the tab: its back button returns to the portal.
    ASSERT_TRUE(clickOn(browser, host, "webBack")) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "商城订单", 30)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));

    // "资讯": its own page, below the status bar.
    ASSERT_TRUE(clickOn(browser, host, "资讯")) << host.describe();
    ASSERT_TRUE(host.waitUntil(
        [&] {
            return frontPageLine(host.describe()).find("KVInformationViewController") != std::string::npos
                && host.describe().find("今日要闻") != std::string::npos;
        },
        60))
        << host.describe();
    {
        const std::string news = host.describe();
        EXPECT_GE(frameTopOf(news, "EngineWebView"), 20) << "the page lies under the status bar\n" << news;
        EXPECT_EQ(news.find("活期宝"), std::string::npos) << "the news page shows the wealth products\n"
                                                          << news;
    }
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));

    // Signed out, its member link asks for the login; signed in there, the member's page opens.
    ASSERT_TRUE(clickOn(browser, host, "特萨罗会员中心")) << host.describe();
    ASSERT_TRUE(waitToLocate(host, "login.username", 30)) << "the member link did not ask for the login\n"
                                                          << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(clickOn(browser, host, "login.username"));
    ASSERT_TRUE(browser.typeKeys("13800138000"));
    // The form has moved up for the keyboard: a person clicks the password field where it is now.
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(clickOn(browser, host, "login.password"));
    ASSERT_TRUE(browser.typeKeys("Wallet2026"));
    ASSERT_TRUE(browser.pressEnter());
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    {
        const auto knob = waitToLocate(host, "slide.knob", 10);
        ASSERT_TRUE(knob) << host.describe();
        const auto slide = host.locate("login.slide");
        auto from = pagePoint(browser, *knob);
        auto to = pagePoint(browser, { slide.first + 150, knob->second });
        ASSERT_TRUE(from && to);
        ASSERT_TRUE(browser.drag({ *from, *to }));
    }
    // The first sign-in on the phone sets a gesture, drawn twice.
    ASSERT_TRUE(waitToLocate(host, "gesture.cell.1", 60)) << host.describe();
    std::vector<std::pair<double, double>> gesture;
    for (const char* cell :
        { "gesture.cell.1", "gesture.cell.4", "gesture.cell.7", "gesture.cell.8", "gesture.cell.9" }) {
        auto point = pagePoint(browser, host.locate(cell));
        ASSERT_TRUE(point) << cell;
        gesture.push_back(*point);
    }
    ASSERT_TRUE(browser.drag(gesture));
    ASSERT_TRUE(waitToLocate(host, "再次绘制解锁图案", 30)) << host.describe();
    ASSERT_TRUE(browser.waitInPage("window.walletHost.idle()", 10));
    ASSERT_TRUE(browser.drag(gesture));
    EXPECT_TRUE(host.waitUntil([&] { return host.describe().find("会员已登录") != std::string::npos; }, 60))
        << host.describe();
    EXPECT_TRUE(host.process().isRunning());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
} // namespace livetest
