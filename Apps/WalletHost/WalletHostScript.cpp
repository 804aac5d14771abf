/*
 * Reads a text script into checked steps and plays them against the app through the UI driver.
 * parse splits each line into tokens, and kScriptCommands gives each command a parser, which puts
 * the arguments into a fixed form, and a runner, which relies on that form without checking it
 * again. Runners act through the driver, the platform's shared objects and the host's hooks; a
 * step whose hook the host left empty fails. Steps share the list of screenshots and the id of the
 * last order a merchant took. The first error ends the parse or the run with its line and reason.
 */
#include "Apps/WalletHost/WalletHostScript.h"

#include "Apps/WalletHost/WalletHostDemoOrders.h"
#include "Apps/WalletHost/WalletHostEnginePages.h"
#include "Apps/WalletHost/WalletHostLayoutCheck.h"

#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/Device/Camera.h"
#include "Platform/Device/DeviceStatus.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/View.h"
#include "Platform/UI/WebView/WebView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Without a print hook the text goes to stdout, so describe and the layout findings still show in
// a host that sets none.
void print(const WalletHostScriptHooks& hooks, const std::string& text)
{
    if (hooks.print)
        hooks.print(text);
    else
        std::fputs(text.c_str(), stdout);
}

using platform::testing::UIDriver;

// The quoted flag is kept because it changes the meaning: tap "10,20" looks for that text on the
// screen, tap 10,20 touches the point.
struct ScriptToken {
    std::string value;
    bool quoted = false;
};

// Splits a line into bare words and double-quoted texts; false with a reason on a bad quote.
bool scriptTokens(const std::string& line, std::vector<ScriptToken>& tokens, std::string& why)
{
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as space, so a script with CR LF line ends reads the same as
        // one with LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        ScriptToken token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Reads the character and steps past it at once, so after the closing quote i
                // already stands on what follows it.
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash may stand just before a quote or another backslash: "a\"b" is
                    // read as a"b, while "a\nb" is refused. The size check comes first, for a line
                    // that ends in a backslash.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        why = "only \\\" and \\\\ may follow a backslash in a text";
                        return false;
                    }
                    d = line[i++];
                }
                token.value += d;
            }
            if (!closed) {
                why = "a text is not closed with \"";
                return false;
            }
            // Keeps "a"b and "a""b" from being read as two arguments that were meant as one.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                why = "a space must follow a closing \"";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                // A quote in the middle of a bare word is an error and not the start of a new
                // text, so a forgotten space is reported.
                if (line[i] == '"') {
                    why = "a \" inside a word";
                    return false;
                }
                token.value += line[i++];
            }
        }
        // An empty text "" is a token as well; the commands' parsers decide whether they take it.
        tokens.push_back(std::move(token));
    }
    return true;
}

// The whole text must be the number: for "1.5s" stod stops after three of four characters and the
// answer is false, though value already holds 1.5. Callers may therefore use value just after
// true.
bool scriptNumber(const std::string& text, double& value)
{
    if (text.empty() || text.size() > 32)
        return false;
    std::size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    // stod also reads "inf" and "nan"; isfinite turns them away, so range checks in the callers
    // compare real numbers.
    return used == text.size() && std::isfinite(value);
}

bool scriptPoint(const std::string& text, double& x, double& y)
{
    // Splits at the first comma, so "10,20,30" fails because "20,30" is not a number. Negative
    // parts pass, which scroll needs for its distances.
    const auto comma = text.find(',');
    return comma != std::string::npos && scriptNumber(text.substr(0, comma), x)
        && scriptNumber(text.substr(comma + 1), y);
}

// An amount in yuan as people write it ("12,888.50", "0.5", "50") in fen; none when it is not one.
std::optional<long long> scriptFen(std::string text)
{
    // Commas are dropped wherever they stand. "12,888.50" becomes whole "12888" and cents "50",
    // which makes 1288850 fen.
    std::erase(text, ',');
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string cents = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    // A minus sign is not a digit, so no negative amount comes out of here, and neither ".5" nor
    // "5." passes. Twelve digits times 100 stays below 10^14, far inside long long.
    if (whole.empty() || whole.size() > 12 || !digits(whole) || cents.size() > 2 || !digits(cents)
        || (dot != std::string::npos && cents.empty()))
        return std::nullopt;
    long long fen = std::stoll(whole) * 100;
    // A single digit after the point means tenths: "0.5" adds 5 * 10 = 50 fen, "0.05" adds 5.
    if (!cents.empty())
        fen += std::stoll(cents) * (cents.size() == 1 ? 10 : 1);
    return fen;
}

// The sign is written by itself because the division would lose it: -50 / 100 is 0, yet the text
// has to be "-0.50". The cents are padded to two digits, so 5 gives "0.05".
std::string scriptYuan(long long fen)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", fen < 0 ? "-" : "", std::llabs(fen) / 100,
        std::llabs(fen) % 100);
    return buffer;
}

// A word other than left and right means upright; parseRotate has already refused words outside
// its three.
platform::ui::InterfaceOrientation walletHostOrientation(const std::string& to)
{
    if (to == "left")
        return platform::ui::InterfaceOrientation::LandscapeLeft;
    if (to == "right")
        return platform::ui::InterfaceOrientation::LandscapeRight;
    return platform::ui::InterfaceOrientation::Portrait;
}

// A 640 × 480 camera picture of a light scene with the code's QR image in the middle, where the scan
// window's reading falls, written as the one picture of the folder.
bool walletHostWriteCodePicture(const std::string& text, const std::string& folder, std::string* why)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    std::error_code error;
    // The error code keeps this from throwing. If the folder could not be made, that shows below
    // when the picture cannot be written.
    std::filesystem::create_directories(folder, error);
    auto code = platform::gfx::Codes::qrCodeImage(text, platform::gfx::QRErrorCorrection::Medium, 3, 4);
    if (!code) {
        *why = "the code could not be drawn";
        return false;
    }
    auto scene = platform::gfx::DrawingContext({ double(kWidth), double(kHeight) }, true, 1);
    scene.setFillColor(platform::gfx::Color(0.93, 0.93, 0.93));
    scene.fillRect({ 0, 0, double(kWidth), double(kHeight) });
    // The code is drawn at its own pixel size, one to one, and centred: a code 116 pixels wide
    // starts at (640 - 116) / 2 = 262.
    const double w = code->pixelWidth();
    const double h = code->pixelHeight();
    scene.drawImage(*code, { (kWidth - w) / 2, (kHeight - h) / 2, w, h });
    auto picture = scene.makeImage();
    const std::string path = folder + "/code.png";
    // The reason is written without a check, here and above, so callers must pass a string for it.
    if (!picture || !picture->writePNG(path)) {
        *why = "could not write " + path;
        return false;
    }
    return true;
}

// A view without displayed text goes by its accessibility label, so a button that shows just an
// icon can still be named in a script.
std::string scriptTextOf(const platform::ui::View& view)
{
    std::string text = view.displayedText();
    return text.empty() ? view.accessibilityLabel() : text;
}

// The view showing exactly the text, else the first one whose text holds it.
std::shared_ptr<platform::ui::View> scriptFindText(const UIDriver& driver, const std::string& text)
{
    // The exact match comes first so that "Pay" finds the view that reads "Pay" even when one
    // reading "Pay later" stands before it in the list.
    if (auto exact = driver.findByText(text))
        return exact;
    for (auto& view : driver.visibleViews()) {
        if (scriptTextOf(*view).find(text) != std::string::npos)
            return view;
    }
    return nullptr;
}

// For text that a parser has already passed through scriptPoint, so the answer is not looked at
// again here.
platform::gfx::Point scriptPointOf(const std::string& text)
{
    double x = 0, y = 0;
    scriptPoint(text, x, y);
    return { x, y };
}

// One line being read: the command's arguments as tokens, and the step they become in its fixed form.
struct ScriptLine {
    // References to the caller's objects, so a ScriptLine must not outlive the reading of its
    // line.
    const std::string& command;
    const std::vector<ScriptToken>& args;
    WalletHostScriptStep& step;
    std::string& why;

    // Returns false so that a parser can leave with return line.fail(...), storing the reason and
    // the answer in one statement.
    bool fail(std::string message)
    {
        why = std::move(message);
        return false;
    }
    // Must run before args is indexed, as the helpers below do not check the index. The message
    // follows the bounds: need(1, 1) gives "tap takes 1 argument", need(1, 2) gives "long-press
    // takes 1 to 2 arguments".
    bool need(std::size_t low, std::size_t high)
    {
        if (args.size() >= low && args.size() <= high)
            return true;
        std::ostringstream out;
        out << command << " takes ";
        if (low == high)
            out << low;
        else
            out << low << " to " << high;
        out << " argument" << (high == 1 ? "" : "s");
        return fail(out.str());
    }
    // Appends to the step, so the order in which a parser calls this is the order in which the
    // runner finds the arguments.
    bool quotedText(std::size_t index)
    {
        if (!args[index].quoted)
            return fail(command + " needs a text in double quotes");
        if (args[index].value.empty())
            return fail(command + " needs a text that is not empty");
        step.arguments.push_back(args[index].value);
        return true;
    }
    // Stores the text as written, not the number; the runner reads it again with std::stod, which
    // cannot throw there because the same text was read here. Both ends of the range are allowed.
    bool seconds(std::size_t index, double high)
    {
        double value = 0;
        if (args[index].quoted || !scriptNumber(args[index].value, value) || value < 0 || value > high)
            return fail(command + ": seconds must be a number from 0 to " + std::to_string(int(high)));
        step.arguments.push_back(args[index].value);
        return true;
    }
    // The one argument is a bare word of the list; `message` otherwise.
    bool oneWordOf(std::initializer_list<const char*> words, const char* message)
    {
        if (!need(1, 1))
            return false;
        for (const char* word : words) {
            // The quoted form is refused: swipe "up" is an error, swipe up is not.
            if (!args[0].quoted && args[0].value == word) {
                step.arguments = { word };
                return true;
            }
        }
        return fail(message);
    }
};

// A step being run: the runner's driver, hooks and what earlier steps left.
struct ScriptRun {
    // Made anew for each step, but the driver, the hooks, the screenshots and the taken order
    // belong to the runner, so what one step leaves there is seen by the next.
    UIDriver& driver;
    const WalletHostScriptHooks& hooks;
    std::vector<std::string>& screenshots;
    // The pay order of the merchant's last take.
    std::string& takenPayOrderId;
    const WalletHostScriptStep& step;
    std::string* why;

    const std::vector<std::string>& args() const { return step.arguments; }
    // Answers false so that a runner can write return action || run.fail(...), with the reason set
    // just when the action failed.
    bool fail(std::string message)
    {
        *why = std::move(message);
        return false;
    }
    // Runs the loop once a step has handed something to the app.
    bool settled()
    {
        driver.runUntilIdle();
        return true;
    }
    bool textIsShown(const std::string& text) const
    {
        if (scriptFindText(driver, text))
            return true;
        // Alerts are asked apart from the visible views, by title and message, with the same rule
        // that a part of the text is enough.
        for (auto& alert : platform::ui::AlertView::visibleAlerts()) {
            if (alert->title().find(text) != std::string::npos
                || alert->message().find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // A page that is still sliding in (or a view under a closing overlay) takes no touches yet: as a
    // person would, the touch waits for the screen to settle, a short while of the clock at most.
    bool whenTouchable(const std::function<std::shared_ptr<platform::ui::View>()>& find,
        const std::function<bool(const std::shared_ptr<platform::ui::View>&)>& touch)
    {
        constexpr double kSettleSeconds = 2.0;
        // The first try is made without waiting, then about twenty more, 0.1 s of the driver's
        // clock apart. The view is looked up anew in each round, since the page may replace it
        // while it settles.
        for (double waited = 0;; waited += 0.1) {
            if (auto view = find(); view && touch(view))
                return true;
            if (waited >= kSettleSeconds)
                return false;
            driver.advance(0.1);
        }
    }
};

// Bounds both wait-for without a number and the wait for a running camera.
constexpr double kDefaultWaitFor = WalletHostScriptRunner::kDefaultWaitForSeconds;

// tap "文本" | tap id=IDENTIFIER | tap X,Y
bool parseTap(ScriptLine& line)
{
    if (!line.need(1, 1))
        return false;
    const ScriptToken& arg = line.args[0];
    double x = 0, y = 0;
    // Quoted text is tested first, so tap "id=3" looks for the text id=3 and not for an
    // identifier.
    if (arg.quoted) {
        // The first argument names the kind and quotedText appends the text behind it, so runTap
        // finds the target at index 1 for all three kinds.
        line.step.arguments = { "text" };
        return line.quotedText(0);
    }
    // "id=" with nothing after it is not accepted here; it is no point either, so it ends in the
    // usage message.
    if (arg.value.rfind("id=", 0) == 0 && arg.value.size() > 3) {
        line.step.arguments = { "id", arg.value.substr(3) };
        return true;
    }
    if (scriptPoint(arg.value, x, y)) {
        line.step.arguments = { "point", arg.value };
        return true;
    }
    return line.fail("tap takes a text in double quotes, id=IDENTIFIER or X,Y");
}

bool runTap(ScriptRun& run)
{
    const auto& args = run.args();
    auto& driver = run.driver;
    // A point is tapped once, with no waiting for the screen to settle, because there is no view
    // to ask whether it takes touches.
    if (args[0] == "point")
        return driver.tapAt(scriptPointOf(args[1])) || run.fail("no window under the point");
    const bool byId = args[0] == "id";
    auto find
        = [&] { return byId ? driver.findByAccessibilityId(args[1]) : scriptFindText(driver, args[1]); };
    // A view that is not there fails at once; just one that is there but takes no touch yet is
    // waited for. A script that expects a late page puts wait-for before the tap.
    if (!find())
        return run.fail(byId ? "no visible view has the identifier" : "the text is not on the screen");
    if (!run.whenTouchable(
            find, [&](const auto& view) { return byId ? driver.tap(view) : driver.tap(view, args[1]); }))
        return run.fail("the view is covered or does not take touches");
    return true;
}

bool parseLongPress(ScriptLine& line)
{
    if (!line.need(1, 2) || !line.quotedText(0))
        return false;
    // The optional second argument is the length of the press, from 0 to 60 s; runLongPress uses 1
    // s when it is left out.
    return line.args.size() < 2 || line.seconds(1, 60);
}

bool runLongPress(ScriptRun& run)
{
    const auto& args = run.args();
    auto find = [&] { return scriptFindText(run.driver, args[0]); };
    if (!find())
        return run.fail("the text is not on the screen");
    const double seconds = args.size() > 1 ? std::stod(args[1]) : 1.0;
    if (!run.whenTouchable(find, [&](const auto& view) { return run.driver.longPress(view, seconds); }))
        return run.fail("the view is covered or does not take touches");
    return true;
}

// type, expect, expect-not, alert, open-url: one text in double quotes.
bool parseOneText(ScriptLine& line)
{
    // need has to come first: with no argument, quotedText would read past the end of args.
    return line.need(1, 1) && line.quotedText(0);
}

bool parseNothing(ScriptLine& line)
{
    return line.need(0, 0);
}

constexpr const char* kNotEditing = "no text field or text view is being edited";

bool runType(ScriptRun& run)
{
    return run.driver.enterText(run.args()[0]) || run.fail(kNotEditing);
}

bool parseDelete(ScriptLine& line)
{
    if (!line.need(0, 1))
        return false;
    double count = 1;
    // scriptNumber fills count inside the condition, so the comparisons after it test the number
    // just read. "2.5" fails the floor test, while "1e2" passes and is stored as "100".
    if (!line.args.empty()
        && (line.args[0].quoted || !scriptNumber(line.args[0].value, count) || count < 1 || count > 1000
            || count != std::floor(count)))
        return line.fail("delete takes a count from 1 to 1000");
    line.step.arguments = { std::to_string(static_cast<int>(count)) };
    return true;
}

bool runDelete(ScriptRun& run)
{
    return run.driver.deleteBackward(std::stoi(run.args()[0])) || run.fail(kNotEditing);
}

bool runReturn(ScriptRun& run)
{
    return run.driver.pressReturn() || run.fail(kNotEditing);
}

bool parseSwipe(ScriptLine& line)
{
    return line.oneWordOf({ "up", "down", "left", "right" }, "swipe takes up, down, left or right");
}

bool runSwipe(ScriptRun& run)
{
    using platform::testing::SwipeDirection;
    // The keys must be the same four words that parseSwipe accepts, or at() would throw.
    static const std::map<std::string, SwipeDirection> directions { { "up", SwipeDirection::Up },
        { "down", SwipeDirection::Down }, { "left", SwipeDirection::Left },
        { "right", SwipeDirection::Right } };
    return run.driver.swipeScreen(directions.at(run.args()[0]))
        || run.fail("no window under the middle of the screen");
}

// drag X,Y X,Y ... (up to 200 points) and scroll X,Y DX,DY.
bool parsePoints(ScriptLine& line)
{
    // scroll shares this parser because its distance is written like a point: scroll 160,300
    // 0,-120 stores "160,300" and "0,-120", and runScroll reads the second as the movement.
    if (line.command == "drag" ? !line.need(2, 200) : !line.need(2, 2))
        return false;
    for (const auto& arg : line.args) {
        double x = 0, y = 0;
        if (arg.quoted || !scriptPoint(arg.value, x, y))
            return line.fail(line.command + " takes points written X,Y");
        line.step.arguments.push_back(arg.value);
    }
    return true;
}

bool runDrag(ScriptRun& run)
{
    // The whole path is gathered first and goes to the driver in one call, so it is one touch from
    // the first point to the last.
    std::vector<platform::gfx::Point> path;
    for (const auto& arg : run.args())
        path.push_back(scriptPointOf(arg));
    return run.driver.drag(path) || run.fail("no window under the first point");
}

bool runScroll(ScriptRun& run)
{
    const auto delta = scriptPointOf(run.args()[1]);
    return run.driver.scrollWheel(scriptPointOf(run.args()[0]), delta.x, delta.y)
        || run.fail("no scroll view under the point can move that way");
}

bool runAlert(ScriptRun& run)
{
    return run.driver.tapAlertButton(run.args()[0]) || run.fail("no alert or sheet in front has that button");
}

bool parseWait(ScriptLine& line)
{
    return line.need(1, 1) && line.seconds(0, 3600);
}

bool runWait(ScriptRun& run)
{
    // Moves the driver's clock by the given seconds, 3600 at most, as checked by parseWait.
    run.driver.advance(std::stod(run.args()[0]));
    return true;
}

bool parseWaitFor(ScriptLine& line)
{
    if (!line.need(1, 2) || !line.quotedText(0))
        return false;
    // The bound is optional and may be 0 to 600 s.
    return line.args.size() < 2 || line.seconds(1, 600);
}

bool runWaitFor(ScriptRun& run)
{
    const auto& args = run.args();
    const double bound = args.size() > 1 ? std::stod(args[1]) : kDefaultWaitFor;
    constexpr double step = 0.1;
    // The text is looked for before the bound is tested, so wait-for "text" 0 still looks once.
    // runUntilIdle goes before the look so that work already due can change the screen.
    for (double waited = 0;; waited += step) {
        run.driver.runUntilIdle();
        if (run.textIsShown(args[0]))
            return true;
        if (waited >= bound)
            return run.fail("timed out: the text did not show within "
                + std::to_string(static_cast<int>(bound)) + " s of the clock");
        // A web engine's page goes on in real time in its own processes: the step is waited for
        // as it passes (the clock keeps pace), not jumped over.
        if (walletHostScreenShowsEnginePage())
            platform::RunLoop::main().runUntilOnRealTime([&] { return run.textIsShown(args[0]); }, step);
        else
            run.driver.advance(step);
    }
}

bool runExpect(ScriptRun& run)
{
    return run.textIsShown(run.args()[0]) || run.fail("the text is not on the screen");
}

bool runExpectNot(ScriptRun& run)
{
    // Judges the screen as it is now and does not wait for a text to go away; a script that needs
    // that puts a wait before it.
    return !run.textIsShown(run.args()[0]) || run.fail("the text is on the screen");
}

bool parseScreenshot(ScriptLine& line)
{
    if (!line.need(1, 1))
        return false;
    const std::string& file = line.args[0].value;
    // The size test refuses a bare ".png", and with it the substr start cannot fall below zero.
    // The name may be quoted or not, and the ending must be in lower case.
    if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
        return line.fail("screenshot takes a file name ending in .png");
    line.step.arguments = { file };
    return true;
}

bool runScreenshot(ScriptRun& run)
{
    std::filesystem::path path(run.args()[0]);
    // A relative name goes into the host's output folder when there is one; an absolute path is
    // used as written.
    if (path.is_relative() && !run.hooks.outputFolder.empty())
        path = std::filesystem::path(run.hooks.outputFolder) / path;
    if (!run.driver.saveScreenshot(path.string()))
        return run.fail("cannot write " + path.string());
    // Listed before the layout is judged, so the picture of a screen that fails the check is still
    // among the screenshots.
    run.screenshots.push_back(path.string());
    // What the picture shows is judged as a person would: text cut, views past the screen, overlaps.
    std::string findings;
    // With layoutCheckOnly the findings are printed and the step passes. Otherwise they are all
    // gathered first, so that one failure names every finding on the screen.
    for (const auto& finding : walletHostLayoutFindings(run.driver, walletHostFrontPageName(run.driver))) {
        if (run.hooks.layoutCheckOnly)
            print(run.hooks, "layout:   " + finding.describe() + "\n");
        else
            findings += "\n  " + finding.describe();
    }
    if (!findings.empty())
        return run.fail("the screen breaks the layout check:" + findings);
    return true;
}

bool runDescribe(ScriptRun& run)
{
    print(run.hooks, run.driver.describeScreen());
    return true;
}

// Without arguments the demo user; with a login name and a password that account.
bool parseSignIn(ScriptLine& line)
{
    // A single argument would pass need(0, 2), and quotedText(1) would then read past the end, so
    // it is refused beforehand.
    if (line.args.size() == 1)
        return line.fail("sign-in takes nothing, or \"login name\" \"password\"");
    return line.need(0, 2) && (line.args.empty() || (line.quotedText(0) && line.quotedText(1)));
}

bool runSignIn(ScriptRun& run)
{
    const auto& args = run.args();
    std::string message;
    // The number of arguments picks the hook: two call signInAs with the login name and password,
    // none calls signIn for the demo user.
    if (args.size() == 2) {
        if (!run.hooks.signInAs)
            return run.fail("this host cannot sign an account in");
        if (!run.hooks.signInAs(args[0], args[1], &message))
            return run.fail("the account was not signed in: " + message);
        return run.settled();
    }
    if (!run.hooks.signIn)
        return run.fail("this host cannot sign a user in");
    if (!run.hooks.signIn(&message))
        return run.fail("the demo user was not signed in: " + message);
    return run.settled();
}

bool parsePayDemoOrder(ScriptLine& line)
{
    if (!line.need(0, 1))
        return false;
    // The kind is looked up while parsing, so a misspelt one stops the script before its first
    // step has run.
    if (!line.args.empty() && (line.args[0].quoted || !walletHostDemoOrderKind(line.args[0].value)))
        return line.fail("pay-demo-order takes nothing, or one of " + walletHostDemoOrderNameList());
    // The runner finds a kind in the step in either case, "cashier" when the script names none.
    line.step.arguments.push_back(line.args.empty() ? std::string("cashier") : line.args[0].value);
    return true;
}

bool runPayDemoOrder(ScriptRun& run)
{
    if (!run.hooks.payDemoOrder)
        return run.fail("this host cannot make demo orders");
    std::string message;
    if (!run.hooks.payDemoOrder(run.args().front(), &message))
        return run.fail("the demo order was not handed over: " + message);
    return run.settled();
}

// push "标题" "正文" [route|web "内容"] [front]; the fixed form: title, body, opttype, content, "front"
// or "tapped".
bool parsePush(ScriptLine& line)
{
    const auto& args = line.args;
    if (!line.need(2, 5) || !line.quotedText(0) || !line.quotedText(1))
        return false;
    // next walks over the optional tail. For push "A" "B" route "x" front it goes from 2 to 4 and
    // then to 5, the number of arguments, and the step holds A, B, 2, x, front.
    std::size_t next = 2;
    // Stand for a message with neither route nor web: type "1" and no content.
    std::string opttype = "1", content;
    if (next < args.size() && !args[next].quoted
        && (args[next].value == "route" || args[next].value == "web")) {
        opttype = args[next].value == "route" ? "2" : "3";
        if (next + 1 >= args.size() || !args[next + 1].quoted || args[next + 1].value.empty())
            return line.fail("push: route and web need their content in double quotes");
        content = args[next + 1].value;
        next += 2;
    }
    std::string delivery = "tapped";
    if (next < args.size() && !args[next].quoted && args[next].value == "front") {
        delivery = "front";
        ++next;
    }
    // Whatever was not understood leaves next short of the end: a quoted "front", or front written
    // before route, ends up here.
    if (next != args.size())
        return line.fail("push takes \"标题\" \"正文\", then route or web \"内容\", then front");
    // The title and body were already appended by quotedText, so these three land at indexes 2, 3
    // and 4, where runPush reads them.
    line.step.arguments.push_back(opttype);
    line.step.arguments.push_back(content);
    line.step.arguments.push_back(delivery);
    return true;
}

bool runPush(ScriptRun& run)
{
    const auto& args = run.args();
    if (!run.hooks.publishPush)
        return run.fail("this host cannot publish messages");
    std::string message;
    const platform::Value payload = run.hooks.publishPush(args[0], args[1], args[2], args[3], &message);
    // A refusal shows in the payload not being a dictionary; the reason is then in message.
    if (!payload.isDictionary())
        return run.fail("the message was not published: " + message);
    auto& application = platform::ui::Application::shared();
    // In front the payload is delivered to the app in its present state, without the change to
    // inactive and back that stands for a tap in the list.
    if (args[4] == "front") {
        application.deliverRemoteNotification(payload);
    } else {
        // Tapped in the notification list: the app is inactive while the system hands it over.
        application.resignActive();
        application.deliverRemoteNotification(payload);
        application.becomeActive();
    }
    return run.settled();
}

bool parseMerchantTakes(ScriptLine& line)
{
    if (!line.need(1, 1) || !line.quotedText(0))
        return false;
    const auto fen = scriptFen(line.step.arguments[0]);
    // scriptFen accepts "0", which would be no payment, so it is refused here.
    if (!fen || *fen <= 0)
        return line.fail("merchant-takes needs an amount in yuan above 0, like \"12.34\"");
    // The yuan text gives way to the amount in fen: "12.34" is stored as "1234", which the runner
    // reads with std::stoll.
    line.step.arguments = { std::to_string(*fen) };
    return true;
}

bool runMerchantTakes(ScriptRun& run)
{
    if (!run.hooks.takeCode)
        return run.fail("this host has no merchant to take a code");
    // The scanner sees what the screen shows: the QR code, else the bar code.
    const auto picture = run.driver.snapshotScreen();
    if (!picture)
        return run.fail("the screen cannot be read");
    std::string code;
    // A QR code replaces whatever was read before it, while another kind of code is taken just
    // when nothing has been read yet. So the order of the readings does not matter when the screen
    // shows one of each.
    for (const auto& reading : platform::gfx::Codes::readCodes(*picture)) {
        if (reading.type == platform::gfx::CodeType::QR || code.empty())
            code = reading.text;
    }
    if (code.empty())
        return run.fail("no code can be read off the screen");
    std::string message;
    const std::string payOrderId = run.hooks.takeCode(code, std::stoll(run.args()[0]), &message);
    // An empty id is the hook's way of saying no; the reason is in message.
    if (payOrderId.empty())
        return run.fail("the merchant could not take the code " + code + ": " + message);
    // Kept for a later expect-sandbox paid, which asks about this order. The next successful take
    // replaces it.
    run.takenPayOrderId = payOrderId;
    return run.settled();
}

// The fixed form: the subject, its argument (an account or a bill's name), the amount in fen.
bool parseExpectSandbox(ScriptLine& line)
{
    const auto& args = line.args;
    auto& arguments = line.step.arguments;
    const std::string usage = "expect-sandbox takes balance \"金额\" [of \"登录名\"], fund \"金额\", bill "
                              "\"名称\" \"金额\", chat \"文本\", pay-password \"密码\" or paid";
    if (args.empty() || args[0].quoted)
        return line.fail(usage);
    auto amount = [&](const ScriptToken& token, std::string& fenText) {
        // An amount without quotes counts as unreadable, so expect-sandbox balance 12 is refused
        // while balance "12" is taken.
        const auto fen = token.quoted ? scriptFen(token.value) : std::nullopt;
        if (!fen)
            return line.fail("expect-sandbox: \"" + token.value + "\" is no amount in yuan");
        fenText = std::to_string(*fen);
        return true;
    };
    const std::string& subject = args[0].value;
    std::string fen;
    if (subject == "paid" && args.size() == 1) {
        arguments = { "paid" };
        return true;
    }
    // Two arguments ask for a balance with no account named, four add of and a login name; three
    // would be half of that and fall through to the usage message.
    if (subject == "balance" && (args.size() == 2 || args.size() == 4)) {
        if (args.size() == 4
            && (args[2].quoted || args[2].value != "of" || !args[3].quoted || args[3].value.empty()))
            return line.fail(usage);
        if (!amount(args[1], fen))
            return false;
        // balance "12.30" of "bob" becomes balance, bob, 1230. Without an account the middle
        // argument is empty, and the runner passes it on like that.
        arguments = { "balance", args.size() == 4 ? args[3].value : std::string(), fen };
        return true;
    }
    const bool oneText = args.size() == 2 && args[1].quoted && !args[1].value.empty();
    if ((subject == "chat" || subject == "pay-password") && oneText) {
        arguments = { subject, args[1].value };
        return true;
    }
    if (subject == "fund" && args.size() == 2) {
        if (!amount(args[1], fen))
            return false;
        // The empty middle argument keeps the amount at index 2, the same place as for balance and
        // bill.
        arguments = { "fund", std::string(), fen };
        return true;
    }
    if (subject == "bill" && args.size() == 3 && args[1].quoted && !args[1].value.empty()) {
        if (!amount(args[2], fen))
            return false;
        arguments = { "bill", args[1].value, fen };
        return true;
    }
    return line.fail(usage);
}

bool runExpectSandbox(ScriptRun& run)
{
    const auto& args = run.args();
    if (!run.hooks.sandboxState)
        return run.fail("this host cannot read the back end's state");
    const std::string& subject = args[0];
    // Checked before the hook is called, which would otherwise be asked about an order with an
    // empty id.
    if (subject == "paid" && run.takenPayOrderId.empty())
        return run.fail("no merchant has taken a code in this script");
    std::vector<std::string> fields;
    std::string message;
    // The hook's word for the subject paid is order; the other subjects keep their names.
    const std::string asked = subject == "paid" ? "order" : subject;
    // A balance names its account; a bill and a chat are the signed-in member's; an order is the one
    // the merchant took.
    std::string argument;
    // fund, bill and chat send an empty argument. The bill's name and the chat's text are not sent
    // but compared below with what comes back, while a pay password is sent and judged by the
    // hook.
    if (subject == "paid")
        argument = run.takenPayOrderId;
    else if (subject == "balance" || subject == "pay-password")
        argument = args[1];
    if (!run.hooks.sandboxState(asked, argument, fields, &message))
        return run.fail("the back end has no " + asked + ": " + message);
    if (subject == "chat") {
        // A chat message has to equal the text as a whole; a part of it is not enough here, unlike
        // on the screen.
        if (std::find(fields.begin(), fields.end(), args[1]) == fields.end())
            return run.fail("the newest chat's " + std::to_string(fields.size())
                + " messages from the member hold no \"" + args[1] + "\"");
        return true;
    }
    if (subject == "pay-password") {
        // No field at all counts as a mismatch, so a hook that answers true with nothing does not
        // pass the step.
        if (fields.empty() || fields[0] != "matches")
            return run.fail("the signed-in account's pay password is not the one given");
        return true;
    }
    if (subject == "paid") {
        if (fields.empty() || fields[0] != "paid")
            return run.fail(
                "the order " + run.takenPayOrderId + " is " + (fields.empty() ? "unknown" : fields[0]));
        return true;
    }
    // Reached just by balance, fund and bill, which have an amount at index 2. The subjects above
    // have shorter arguments and must return before this line.
    const long long expected = std::stoll(args[2]);
    const std::size_t amountField = subject == "bill" ? 1 : 0;
    // Stays empty when the field is missing or is no amount, and an empty optional compares
    // unequal to any number, so both cases fail the step and do not pass as 0.
    std::optional<long long> actual;
    if (fields.size() > amountField)
        actual = scriptFen(fields[amountField]);
    if (subject == "bill") {
        const std::string shown = fields.empty() ? std::string() : fields[0];
        // The bill's name may be a part of the shown one, but the amount must match to the fen.
        if (shown.find(args[1]) == std::string::npos || actual != expected)
            return run.fail("the newest bill is \"" + shown + "\" of "
                + (fields.size() > 1 ? fields[1] : std::string("no amount")) + ", not \"" + args[1] + "\" of "
                + scriptYuan(expected));
        return true;
    }
    if (actual != expected)
        return run.fail(std::string(subject == "fund" ? "the fund holding" : "the balance") + " is "
            + (fields.empty() ? std::string("unknown") : fields[0]) + ", not " + scriptYuan(expected));
    return true;
}

bool parseTypeSmsCode(ScriptLine& line)
{
    return line.need(0, 1) && (line.args.empty() || line.quotedText(0));
}

bool runTypeSmsCode(ScriptRun& run)
{
    if (!run.hooks.latestSmsCode)
        return run.fail("this host cannot read the sandbox's codes");
    std::string message;
    // Without an argument the hook gets an empty text; with one, the text from the script.
    const auto code
        = run.hooks.latestSmsCode(run.args().empty() ? std::string() : run.args().front(), &message);
    if (!code)
        return run.fail("no code: " + message);
    if (!run.driver.typeText(*code))
        return run.fail("nothing takes typing");
    return run.settled();
}

bool runHome(ScriptRun& run)
{
    auto& application = platform::ui::Application::shared();
    // The app first turns inactive and then goes to the background; foreground undoes the two in
    // reverse order, so the app sees both changes in the usual sequence.
    application.resignActive();
    application.enterBackground();
    return run.settled();
}

bool runForeground(ScriptRun& run)
{
    auto& application = platform::ui::Application::shared();
    // Mirrors runHome: out of the background first, active second.
    application.enterForeground();
    application.becomeActive();
    return run.settled();
}

bool parseNetwork(ScriptLine& line)
{
    return line.oneWordOf({ "wifi", "wwan", "offline" }, "network takes wifi, wwan or offline");
}

bool runNetwork(ScriptRun& run)
{
    (void)walletHostSetNetwork(run.args()[0]); // the parse let only the three words through
    return run.settled();
}

bool parseRotate(ScriptLine& line)
{
    return line.oneWordOf({ "left", "right", "portrait" }, "rotate takes left, right or portrait");
}

bool runRotate(ScriptRun& run)
{
    // parseRotate let just left, right and portrait through, so the fallback to upright in
    // walletHostOrientation stands for portrait here.
    platform::ui::Application::shared().rotateDevice(walletHostOrientation(run.args()[0]));
    return run.settled();
}

// Shown to the running camera: a code's text, or an account's receiving code by its login name; or
// what the camera plays: a folder's pictures, a member's receiving code, nothing.
bool parseCamera(ScriptLine& line)
{
    const auto& args = line.args;
    auto& arguments = line.step.arguments;
    const char* usage = "camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code "
                        "\"ALIAS\" or none";
    // A lone quoted text is the code's own text and is tested first, so camera "none" shows a code
    // that reads none, while camera none takes the picture source away.
    if (args.size() == 1 && args[0].quoted && !args[0].value.empty()) {
        arguments = { "text", args[0].value };
        return true;
    }
    if (args.size() == 2 && !args[0].quoted && args[0].value == "receiving-code" && args[1].quoted
        && !args[1].value.empty()) {
        arguments = { "receiving-code", args[1].value };
        return true;
    }
    if (args.empty() || args[0].quoted)
        return line.fail(usage);
    // From here on the first argument is a bare word. The step's kind is set before the rest is
    // checked; on an error the step is dropped, so a half-filled one does no harm.
    const std::string kind = args[0].value;
    arguments = { kind };
    if (kind == "none")
        return line.need(1, 1);
    const std::vector<ScriptToken> rest(args.begin() + 1, args.end());
    if (kind == "code") {
        if (rest.size() != 1 || !rest[0].quoted)
            return line.fail("camera code takes the member's alias in double quotes");
        if (rest[0].value.empty())
            return line.fail("camera code needs a text that is not empty");
        arguments.push_back(rest[0].value);
        return true;
    }
    if (kind == "frames") {
        if (rest.empty() || rest.size() > 2 || !rest[0].quoted || rest[0].value.empty())
            return line.fail("camera frames takes a folder in double quotes and the pictures per second");
        arguments.push_back(rest[0].value);
        // Keeps the default when no rate is written; otherwise scriptNumber overwrites it inside
        // the condition below, which then tests it against 0 and 60.
        double rate = platform::device::CameraSettings::kDefaultFramesPerSecond;
        if (rest.size() == 2
            && (rest[1].quoted || !scriptNumber(rest[1].value, rate) || rate <= 0 || rate > 60))
            return line.fail("camera frames: pictures per second must be a number above 0, at most 60");
        // Stored as text, 5 as "5.000000", and read back by runCamera with std::stod.
        arguments.push_back(std::to_string(rate));
        return true;
    }
    return line.fail(usage);
}

// A camera picture (640 × 480, on its side as a phone's camera gives it) of a light scene with the
// code in the middle, where the scan window of a page reads, fed to the running camera.
bool showToCamera(ScriptRun& run)
{
    const auto& args = run.args();
    std::string text = args[1];
    // For text the argument is the code's content itself; for receiving-code it is a login name,
    // and the hook turns it into the content.
    if (args[0] == "receiving-code") {
        if (!run.hooks.receivingCode)
            return run.fail("this host cannot make an account's receiving code");
        std::string message;
        text = run.hooks.receivingCode(args[1], &message);
        if (text.empty())
            return run.fail("no receiving code of " + args[1] + ": " + message);
    }
    const auto code = platform::gfx::Codes::qrCodeImage(text, platform::gfx::QRErrorCorrection::Medium, 2, 2);
    if (!code)
        return run.fail("the text does not fit a QR code");
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 3, 0xEE);
    const int left = (kWidth - code->pixelWidth()) / 2;
    const int top = (kHeight - code->pixelHeight()) / 2;
    // The bounds on top + y and left + x keep a code larger than the picture from writing past its
    // last row or over the right edge into the next one.
    for (int y = 0; y < code->pixelHeight() && top + y < kHeight; ++y)
        for (int x = 0; x < code->pixelWidth() && left + x < kWidth; ++x) {
            // A QR image is black and white, so red speaks for all three channels. Adding 0.5
            // rounds to nearest: 1.0 gives 255, 0 gives 0.
            const auto value = static_cast<std::uint8_t>(code->colorAtPixel(x, y).red() * 255 + 0.5);
            // Three bytes a pixel, row after row: the pixel in column 5 of row 2 starts at (2 *
            // 640 + 5) * 3 = 3855.
            std::memset(&rgb[((top + y) * kWidth + left + x) * 3], value, 3);
        }
    const auto frame = platform::device::VideoFrame::fromRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 3);
    // A frame still in hand drops the next one: the picture is held up until the session takes it.
    for (double waited = 0;; waited += 0.1) {
        run.driver.runUntilIdle();
        // Asked for anew in each round, since the page that starts the camera may still be
        // opening. When the time is up, the message tells apart a camera that took nothing and no
        // camera at all.
        const auto session = platform::device::CaptureSession::runningSession();
        if (session && session->feedFrame(frame))
            break;
        if (waited >= kDefaultWaitFor)
            return run.fail(session ? "the camera takes no picture" : "no camera is running");
        run.driver.advance(0.1);
    }
    return run.settled();
}

bool runCamera(ScriptRun& run)
{
    using platform::device::CameraSettings;
    const auto& args = run.args();
    if (args[0] == "text" || args[0] == "receiving-code")
        return showToCamera(run);
    if (args[0] == "none") {
        CameraSettings::useNone();
        return true;
    }
    if (args[0] == "frames") {
        std::string folder = args[1];
        // A relative folder is looked for next to the script. front() has a character to read
        // because parseCamera refuses an empty folder.
        if (folder.front() != '/' && !run.hooks.scriptFolder.empty())
            folder = run.hooks.scriptFolder + "/" + folder;
        // Checked before the source is changed, so a folder without pictures leaves the camera
        // playing what it played before.
        if (platform::device::FolderFrameSource::picturesIn(folder).empty())
            return run.fail("the folder " + folder + " has no pictures");
        CameraSettings::useFolder(folder, std::stod(args[2]));
        return true;
    }
    // code "ALIAS": the camera plays one picture of the member's receiving code.
    std::string why;
    const std::string code = run.hooks.receivingCode ? run.hooks.receivingCode(args[1], &why) : std::string();
    if (code.empty())
        return run.fail(why.empty() ? "this host cannot make receiving codes" : why);
    // The folder is named after the step's line in the script, so two camera code steps do not
    // overwrite each other's picture. Without an output folder it is made in the working
    // directory.
    const std::string folder = (run.hooks.outputFolder.empty() ? std::string(".") : run.hooks.outputFolder)
        + "/camera-" + std::to_string(run.step.line);
    std::string written;
    if (!walletHostWriteCodePicture(code, folder, &written))
        return run.fail(written);
    CameraSettings::useFolder(folder, CameraSettings::kDefaultFramesPerSecond);
    return true;
}

bool runOpenURL(ScriptRun& run)
{
    // Whether the app took the URL is the app's own business; the script checks what shows.
    (void)platform::ui::Application::shared().openURLFromOutside(run.args()[0]);
    return run.settled();
}

// The script's commands: each reads its line into the step's fixed form, then runs that form.
struct ScriptCommand {
    // The name is matched exactly and the first match wins, so each name belongs in the table
    // once.
    const char* name;
    bool (*parse)(ScriptLine&);
    bool (*run)(ScriptRun&);
};

// A parser and the runner beside it must agree on the order and form of the arguments, since the
// runner indexes them unchecked. Several commands share parseOneText, parseNothing or parsePoints,
// so a change to one of these reaches all of them.
constexpr ScriptCommand kScriptCommands[] = {
    { "tap", parseTap, runTap },
    { "long-press", parseLongPress, runLongPress },
    { "type", parseOneText, runType },
    { "delete", parseDelete, runDelete },
    { "return", parseNothing, runReturn },
    { "swipe", parseSwipe, runSwipe },
    { "drag", parsePoints, runDrag },
    { "scroll", parsePoints, runScroll },
    { "alert", parseOneText, runAlert },
    { "wait", parseWait, runWait },
    { "wait-for", parseWaitFor, runWaitFor },
    { "expect", parseOneText, runExpect },
    { "expect-not", parseOneText, runExpectNot },
    { "screenshot", parseScreenshot, runScreenshot },
    { "describe", parseNothing, runDescribe },
    { "sign-in", parseSignIn, runSignIn },
    { "pay-demo-order", parsePayDemoOrder, runPayDemoOrder },
    { "push", parsePush, runPush },
    { "merchant-takes", parseMerchantTakes, runMerchantTakes },
    { "expect-sandbox", parseExpectSandbox, runExpectSandbox },
    { "type-sms-code", parseTypeSmsCode, runTypeSmsCode },
    { "home", parseNothing, runHome },
    { "foreground", parseNothing, runForeground },
    { "network", parseNetwork, runNetwork },
    { "rotate", parseRotate, runRotate },
    { "camera", parseCamera, runCamera },
    { "open-url", parseOneText, runOpenURL },
};

// The pointer leads into the constant table and stays valid for the whole program; null means an
// unknown name.
const ScriptCommand* scriptCommand(const std::string& name)
{
    for (const auto& command : kScriptCommands) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

// Checks a command's arguments and puts them in the step in a fixed form; false with a reason.
bool scriptStepFromTokens(
    const std::vector<ScriptToken>& tokens, WalletHostScriptStep& step, std::string& why)
{
    // Expects at least one token. The name is stored in the step first because the ScriptLine
    // below refers to it for its messages.
    step.command = tokens.front().value;
    const auto* command = scriptCommand(step.command);
    if (!command) {
        why = "unknown command \"" + step.command + "\"";
        return false;
    }
    // Copied without the command, so index 0 is the first argument. The copy lives until the
    // parser has returned, as long as the ScriptLine that refers to it.
    const std::vector<ScriptToken> args(tokens.begin() + 1, tokens.end());
    ScriptLine line { step.command, args, step, why };
    return command->parse(line);
}

} // namespace

bool walletHostSetNetwork(const std::string& kind)
{
    using platform::device::DeviceStatus;
    using platform::net::Reachability;
    // Reachability and DeviceStatus hold the network state separately, so both are set together;
    // otherwise one part of the app could see Wi-Fi while another sees none.
    auto& reachability = Reachability::shared();
    if (kind == "wifi") {
        reachability.setStatus(Reachability::Status::ReachableViaWiFi);
        DeviceStatus::setNetwork(DeviceStatus::Network::WiFi);
    } else if (kind == "wwan") {
        reachability.setStatus(Reachability::Status::ReachableViaWWAN, Reachability::RadioTechnology::LTE);
        DeviceStatus::setNetwork(DeviceStatus::Network::Cellular);
    } else if (kind == "offline") {
        reachability.setStatus(Reachability::Status::NotReachable);
        DeviceStatus::setNetwork(DeviceStatus::Network::None);
    } else {
        // Leaves before any state has changed, so an unknown word keeps the network as it was.
        return false;
    }
    // Offline is offline for the host's own back end too, so the phone's no-network roads can be walked.
    reachability.setOfflineAppliesToLoopback(kind == "offline");
    return true;
}

std::optional<WalletHostScript> WalletHostScript::parse(const std::string& source, std::string* error)
{
    WalletHostScript script;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines and comments are counted too, so the number in a message is the one an
        // editor shows.
        ++number;
        // A comment is free text: its quotes need not pair.
        if (const auto first = line.find_first_not_of(" \t");
            first != std::string::npos && line[first] == '#')
            continue;
        std::vector<ScriptToken> tokens;
        std::string why;
        if (!scriptTokens(line, tokens, why)) {
            if (error)
                *error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        if (tokens.empty() || (!tokens.front().quoted && tokens.front().value.front() == '#'))
            continue;
        WalletHostScriptStep step;
        step.line = number;
        const auto first = line.find_first_not_of(" \t");
        // The line as written, without its margins, is kept for the failure message of a run. The
        // search finds a character, because a line without tokens has already been skipped.
        step.text = line.substr(first);
        while (!step.text.empty() && (step.text.back() == '\r' || step.text.back() == ' '))
            step.text.pop_back();
        // Both ways of failing put their reason in why and share the error return below; a good
        // step goes on to the next line from inside the other branch.
        if (tokens.front().quoted) {
            why = "a line starts with a command, not a text";
        } else if (scriptStepFromTokens(tokens, step, why)) {
            script.steps_.push_back(std::move(step));
            continue;
        }
        if (error)
            *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    }
    // A source with nothing but comments and blank lines gives a script with no steps, which is
    // not an error.
    return script;
}

std::optional<WalletHostScript> WalletHostScript::load(const std::string& path, std::string* error)
{
    // Read as binary, so the bytes reach parse unchanged on every platform; carriage returns are
    // dealt with there.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error)
            *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    std::string why;
    auto script = parse(content.str(), &why);
    if (!script && error)
        *error = path + ": " + why;
    return script;
}

// The driver is held by reference and has to outlive the runner; the hooks are moved in and belong
// to it.
WalletHostScriptRunner::WalletHostScriptRunner(UIDriver& driver, WalletHostScriptHooks hooks)
    : driver_(driver)
    , hooks_(std::move(hooks))
{
}

bool WalletHostScriptRunner::run(const WalletHostScript& script, std::string* failure)
{
    // Lets work that is already waiting finish, so the first step meets a settled screen.
    driver_.runUntilIdle();
    for (const auto& step : script.steps()) {
        std::string why;
        if (!runStep(step, &why)) {
            // The description is taken right after the failed step, before anything else runs, so
            // it shows the screen on which the step failed. The steps after it are not run.
            if (failure)
                *failure = "line " + std::to_string(step.line) + ": " + step.text + ": " + why
                    + "\nThe screen:\n" + driver_.describeScreen();
            return false;
        }
    }
    return true;
}

// Needs a why that is not null, since the reason is written without a check. The taken order and
// the screenshots are members, so they carry over between steps that are run one by one.
bool WalletHostScriptRunner::runStep(const WalletHostScriptStep& step, std::string* why)
{
    const auto* command = scriptCommand(step.command);
    if (!command) {
        *why = "unknown command";
        return false;
    }
    ScriptRun run { driver_, hooks_, screenshots_, takenPayOrderId_, step, why };
    // The step's arguments are trusted to have the form that the command's parser gave them; a
    // step filled in by hand must follow the same form.
    return command->run(run);
}
