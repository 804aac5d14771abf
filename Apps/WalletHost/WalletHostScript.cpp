#include "Apps/WalletHost/WalletHostScript.h"

#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/View.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using platform::testing::UIDriver;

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
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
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
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                why = "a space must follow a closing \"";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') {
                    why = "a \" inside a word";
                    return false;
                }
                token.value += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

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
    return used == text.size() && std::isfinite(value);
}

bool scriptPoint(const std::string& text, double& x, double& y)
{
    const auto comma = text.find(',');
    return comma != std::string::npos && scriptNumber(text.substr(0, comma), x)
        && scriptNumber(text.substr(comma + 1), y);
}

bool scriptFail(std::string& why, std::string message)
{
    why = std::move(message);
    return false;
}

// Checks a command's arguments and puts them in the step in a fixed form; false with a reason.
bool scriptStepFromTokens(
    const std::vector<ScriptToken>& tokens, WalletHostScriptStep& step, std::string& why)
{
    const std::string& command = tokens.front().value;
    const std::vector<ScriptToken> args(tokens.begin() + 1, tokens.end());
    step.command = command;
    auto need = [&](std::size_t low, std::size_t high) {
        if (args.size() < low || args.size() > high) {
            std::ostringstream out;
            out << command << " takes ";
            if (low == high)
                out << low;
            else
                out << low << " to " << high;
            out << " argument" << (high == 1 ? "" : "s");
            why = out.str();
            return false;
        }
        return true;
    };
    auto quotedText = [&](std::size_t index) {
        if (!args[index].quoted)
            return scriptFail(why, command + " needs a text in double quotes");
        if (args[index].value.empty())
            return scriptFail(why, command + " needs a text that is not empty");
        step.arguments.push_back(args[index].value);
        return true;
    };
    auto positiveSeconds = [&](std::size_t index, double high) {
        double seconds = 0;
        if (args[index].quoted || !scriptNumber(args[index].value, seconds) || seconds < 0 || seconds > high)
            return scriptFail(
                why, command + ": seconds must be a number from 0 to " + std::to_string(int(high)));
        step.arguments.push_back(args[index].value);
        return true;
    };

    if (command == "tap") {
        if (!need(1, 1))
            return false;
        double x = 0, y = 0;
        if (args[0].quoted) {
            step.arguments = { "text" };
            return quotedText(0);
        }
        if (args[0].value.rfind("id=", 0) == 0 && args[0].value.size() > 3) {
            step.arguments = { "id", args[0].value.substr(3) };
            return true;
        }
        if (scriptPoint(args[0].value, x, y)) {
            step.arguments = { "point", args[0].value };
            return true;
        }
        return scriptFail(why, "tap takes a text in double quotes, id=IDENTIFIER or X,Y");
    }
    if (command == "long-press") {
        if (!need(1, 2) || !quotedText(0))
            return false;
        return args.size() < 2 || positiveSeconds(1, 60);
    }
    if (command == "type" || command == "expect" || command == "expect-not" || command == "alert") {
        return need(1, 1) && quotedText(0);
    }
    if (command == "wait-for") {
        if (!need(1, 2) || !quotedText(0))
            return false;
        return args.size() < 2 || positiveSeconds(1, 600);
    }
    if (command == "wait")
        return need(1, 1) && positiveSeconds(0, 3600);
    if (command == "delete") {
        if (!need(0, 1))
            return false;
        double count = 1;
        if (!args.empty()
            && (args[0].quoted || !scriptNumber(args[0].value, count) || count < 1 || count > 1000
                || count != std::floor(count)))
            return scriptFail(why, "delete takes a count from 1 to 1000");
        step.arguments = { std::to_string(static_cast<int>(count)) };
        return true;
    }
    if (command == "swipe") {
        if (!need(1, 1))
            return false;
        static const char* directions[] = { "up", "down", "left", "right" };
        for (const char* d : directions) {
            if (!args[0].quoted && args[0].value == d) {
                step.arguments = { d };
                return true;
            }
        }
        return scriptFail(why, "swipe takes up, down, left or right");
    }
    if (command == "drag" || command == "scroll") {
        if (command == "drag" ? !need(2, 200) : !need(2, 2))
            return false;
        for (const auto& arg : args) {
            double x = 0, y = 0;
            if (arg.quoted || !scriptPoint(arg.value, x, y))
                return scriptFail(why, command + " takes points written X,Y");
            step.arguments.push_back(arg.value);
        }
        return true;
    }
    if (command == "screenshot") {
        if (!need(1, 1))
            return false;
        const std::string& file = args[0].value;
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
            return scriptFail(why, "screenshot takes a file name ending in .png");
        step.arguments = { file };
        return true;
    }
    if (command == "push") {
        // push "标题" "正文" [route|web "内容"] [front]; the fixed form: title, body, opttype, content,
        // "front" or "tapped".
        if (!need(2, 5) || !quotedText(0) || !quotedText(1))
            return false;
        std::size_t next = 2;
        std::string opttype = "1", content;
        if (next < args.size() && !args[next].quoted
            && (args[next].value == "route" || args[next].value == "web")) {
            opttype = args[next].value == "route" ? "2" : "3";
            if (next + 1 >= args.size() || !args[next + 1].quoted || args[next + 1].value.empty())
                return scriptFail(why, "push: route and web need their content in double quotes");
            content = args[next + 1].value;
            next += 2;
        }
        std::string delivery = "tapped";
        if (next < args.size() && !args[next].quoted && args[next].value == "front") {
            delivery = "front";
            ++next;
        }
        if (next != args.size())
            return scriptFail(why, "push takes \"标题\" \"正文\", then route or web \"内容\", then front");
        step.arguments.push_back(opttype);
        step.arguments.push_back(content);
        step.arguments.push_back(delivery);
        return true;
    }
    if (command == "sign-in") {
        // Without arguments the demo user; with a login name and a password that account.
        if (args.size() == 1)
            return scriptFail(why, "sign-in takes nothing, or \"login name\" \"password\"");
        return need(0, 2) && (args.empty() || (quotedText(0) && quotedText(1)));
    }
    if (command == "return" || command == "describe" || command == "home" || command == "foreground")
        return need(0, 0);
    if (command == "open-url")
        return need(1, 1) && quotedText(0);
    return scriptFail(why, "unknown command \"" + command + "\"");
}

std::string scriptTextOf(const platform::ui::View& view)
{
    std::string text = view.displayedText();
    return text.empty() ? view.accessibilityLabel() : text;
}

// The view showing exactly the text, else the first one whose text holds it.
std::shared_ptr<platform::ui::View> scriptFindText(const UIDriver& driver, const std::string& text)
{
    if (auto exact = driver.findByText(text))
        return exact;
    for (auto& view : driver.visibleViews()) {
        if (scriptTextOf(*view).find(text) != std::string::npos)
            return view;
    }
    return nullptr;
}

platform::gfx::Point scriptPointOf(const std::string& text)
{
    double x = 0, y = 0;
    scriptPoint(text, x, y);
    return { x, y };
}

} // namespace

std::optional<WalletHostScript> WalletHostScript::parse(const std::string& source, std::string* error)
{
    WalletHostScript script;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
        step.text = line.substr(first);
        while (!step.text.empty() && (step.text.back() == '\r' || step.text.back() == ' '))
            step.text.pop_back();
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
    return script;
}

std::optional<WalletHostScript> WalletHostScript::load(const std::string& path, std::string* error)
{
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

WalletHostScriptRunner::WalletHostScriptRunner(UIDriver& driver, WalletHostScriptHooks hooks)
    : driver_(driver)
    , hooks_(std::move(hooks))
{
}

bool WalletHostScriptRunner::run(const WalletHostScript& script, std::string* failure)
{
    driver_.runUntilIdle();
    for (const auto& step : script.steps()) {
        std::string why;
        if (!runStep(step, &why)) {
            if (failure)
                *failure = "line " + std::to_string(step.line) + ": " + step.text + ": " + why
                    + "\nThe screen:\n" + driver_.describeScreen();
            return false;
        }
    }
    return true;
}

bool WalletHostScriptRunner::textIsShown(const std::string& text) const
{
    if (scriptFindText(driver_, text))
        return true;
    for (auto& alert : platform::ui::AlertView::visibleAlerts()) {
        if (alert->title().find(text) != std::string::npos
            || alert->message().find(text) != std::string::npos)
            return true;
    }
    return false;
}

bool WalletHostScriptRunner::runStep(const WalletHostScriptStep& step, std::string* why)
{
    const auto& command = step.command;
    const auto& args = step.arguments;
    auto fail = [&](std::string message) {
        *why = std::move(message);
        return false;
    };
    if (command == "tap") {
        if (args[0] == "point") {
            if (!driver_.tapAt(scriptPointOf(args[1])))
                return fail("no window under the point");
            return true;
        }
        auto view
            = args[0] == "id" ? driver_.findByAccessibilityId(args[1]) : scriptFindText(driver_, args[1]);
        if (!view)
            return fail(
                args[0] == "id" ? "no visible view has the identifier" : "the text is not on the screen");
        if (!(args[0] == "id" ? driver_.tap(view) : driver_.tap(view, args[1])))
            return fail("the view is covered or does not take touches");
        return true;
    }
    if (command == "long-press") {
        auto view = scriptFindText(driver_, args[0]);
        if (!view)
            return fail("the text is not on the screen");
        if (!driver_.longPress(view, args.size() > 1 ? std::stod(args[1]) : 1.0))
            return fail("the view is covered or does not take touches");
        return true;
    }
    if (command == "type") {
        if (!driver_.enterText(args[0]))
            return fail("no text field or text view is being edited");
        return true;
    }
    if (command == "delete") {
        if (!driver_.deleteBackward(std::stoi(args[0])))
            return fail("no text field or text view is being edited");
        return true;
    }
    if (command == "return") {
        if (!driver_.pressReturn())
            return fail("no text field or text view is being edited");
        return true;
    }
    if (command == "swipe") {
        static const std::map<std::string, platform::testing::SwipeDirection> directions {
            { "up", platform::testing::SwipeDirection::Up },
            { "down", platform::testing::SwipeDirection::Down },
            { "left", platform::testing::SwipeDirection::Left },
            { "right", platform::testing::SwipeDirection::Right }
        };
        if (!driver_.swipeScreen(directions.at(args[0])))
            return fail("no window under the middle of the screen");
        return true;
    }
    if (command == "drag") {
        std::vector<platform::gfx::Point> path;
        for (const auto& arg : args)
            path.push_back(scriptPointOf(arg));
        if (!driver_.drag(path))
            return fail("no window under the first point");
        return true;
    }
    if (command == "scroll") {
        const auto delta = scriptPointOf(args[1]);
        if (!driver_.scrollWheel(scriptPointOf(args[0]), delta.x, delta.y))
            return fail("no scroll view under the point can move that way");
        return true;
    }
    if (command == "alert") {
        if (!driver_.tapAlertButton(args[0]))
            return fail("no alert or sheet in front has that button");
        return true;
    }
    if (command == "wait") {
        driver_.advance(std::stod(args[0]));
        return true;
    }
    if (command == "wait-for") {
        const double bound = args.size() > 1 ? std::stod(args[1]) : kDefaultWaitForSeconds;
        constexpr double step = 0.1;
        for (double waited = 0;; waited += step) {
            driver_.runUntilIdle();
            if (textIsShown(args[0]))
                return true;
            if (waited >= bound)
                return fail("timed out: the text did not show within "
                    + std::to_string(static_cast<int>(bound)) + " s of the clock");
            driver_.advance(step);
        }
    }
    if (command == "expect") {
        if (!textIsShown(args[0]))
            return fail("the text is not on the screen");
        return true;
    }
    if (command == "expect-not") {
        if (textIsShown(args[0]))
            return fail("the text is on the screen");
        return true;
    }
    if (command == "screenshot") {
        std::filesystem::path path(args[0]);
        if (path.is_relative() && !hooks_.outputFolder.empty())
            path = std::filesystem::path(hooks_.outputFolder) / path;
        if (!driver_.saveScreenshot(path.string()))
            return fail("cannot write " + path.string());
        screenshots_.push_back(path.string());
        return true;
    }
    if (command == "describe") {
        const std::string description = driver_.describeScreen();
        if (hooks_.print)
            hooks_.print(description);
        else
            std::fputs(description.c_str(), stdout);
        return true;
    }
    if (command == "sign-in") {
        std::string message;
        if (step.arguments.size() == 2) {
            if (!hooks_.signInAs)
                return fail("this host cannot sign an account in");
            if (!hooks_.signInAs(step.arguments[0], step.arguments[1], &message))
                return fail("the account was not signed in: " + message);
            driver_.runUntilIdle();
            return true;
        }
        if (!hooks_.signIn)
            return fail("this host cannot sign a user in");
        if (!hooks_.signIn(&message))
            return fail("the demo user was not signed in: " + message);
        driver_.runUntilIdle();
        return true;
    }
    if (command == "push") {
        if (!hooks_.publishPush)
            return fail("this host cannot publish messages");
        std::string message;
        const platform::Value payload = hooks_.publishPush(
            step.arguments[0], step.arguments[1], step.arguments[2], step.arguments[3], &message);
        if (!payload.isDictionary())
            return fail("the message was not published: " + message);
        auto& application = platform::ui::Application::shared();
        if (step.arguments[4] == "front") {
            application.deliverRemoteNotification(payload);
        } else {
            // Tapped in the notification list: the app is inactive while the system hands it over.
            application.resignActive();
            application.deliverRemoteNotification(payload);
            application.becomeActive();
        }
        driver_.runUntilIdle();
        return true;
    }
    if (command == "home") {
        auto& application = platform::ui::Application::shared();
        application.resignActive();
        application.enterBackground();
        driver_.runUntilIdle();
        return true;
    }
    if (command == "foreground") {
        auto& application = platform::ui::Application::shared();
        application.enterForeground();
        application.becomeActive();
        driver_.runUntilIdle();
        return true;
    }
    if (command == "open-url") {
        // Whether the app took the URL is the app's own business; the script checks what shows.
        (void)platform::ui::Application::shared().openURLFromOutside(step.arguments[0]);
        driver_.runUntilIdle();
        return true;
    }
    return fail("unknown command");
}
