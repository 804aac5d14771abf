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

void print(const WalletHostScriptHooks& hooks, const std::string& text)
{
    if (hooks.print)
        hooks.print(text);
    else
        std::fputs(text.c_str(), stdout);
}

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

// An amount in yuan as people write it ("12,888.50", "0.5", "50") in fen; none when it is not one.
std::optional<long long> scriptFen(std::string text)
{
    std::erase(text, ',');
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string cents = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    if (whole.empty() || whole.size() > 12 || !digits(whole) || cents.size() > 2 || !digits(cents)
        || (dot != std::string::npos && cents.empty()))
        return std::nullopt;
    long long fen = std::stoll(whole) * 100;
    if (!cents.empty())
        fen += std::stoll(cents) * (cents.size() == 1 ? 10 : 1);
    return fen;
}

std::string scriptYuan(long long fen)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", fen < 0 ? "-" : "", std::llabs(fen) / 100,
        std::llabs(fen) % 100);
    return buffer;
}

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
    std::filesystem::create_directories(folder, error);
    auto code = platform::gfx::Codes::qrCodeImage(text, platform::gfx::QRErrorCorrection::Medium, 3, 4);
    if (!code) {
        *why = "the code could not be drawn";
        return false;
    }
    auto scene = platform::gfx::DrawingContext({ double(kWidth), double(kHeight) }, true, 1);
    scene.setFillColor(platform::gfx::Color(0.93, 0.93, 0.93));
    scene.fillRect({ 0, 0, double(kWidth), double(kHeight) });
    const double w = code->pixelWidth();
    const double h = code->pixelHeight();
    scene.drawImage(*code, { (kWidth - w) / 2, (kHeight - h) / 2, w, h });
    auto picture = scene.makeImage();
    const std::string path = folder + "/code.png";
    if (!picture || !picture->writePNG(path)) {
        *why = "could not write " + path;
        return false;
    }
    return true;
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
    if (command == "network") {
        if (!need(1, 1))
            return false;
        for (const char* kind : { "wifi", "wwan", "offline" }) {
            if (!args[0].quoted && args[0].value == kind) {
                step.arguments = { kind };
                return true;
            }
        }
        return scriptFail(why, "network takes wifi, wwan or offline");
    }
    if (command == "rotate") {
        if (!need(1, 1))
            return false;
        for (const char* to : { "left", "right", "portrait" }) {
            if (!args[0].quoted && args[0].value == to) {
                step.arguments = { to };
                return true;
            }
        }
        return scriptFail(why, "rotate takes left, right or portrait");
    }
    if (command == "camera") {
        // Shown to the running camera: a code's text, or an account's receiving code by its login name.
        if (args.size() == 1 && args[0].quoted && !args[0].value.empty()) {
            step.arguments = { "text", args[0].value };
            return true;
        }
        if (args.size() == 2 && !args[0].quoted && args[0].value == "receiving-code" && args[1].quoted
            && !args[1].value.empty()) {
            step.arguments = { "receiving-code", args[1].value };
            return true;
        }
        if (args.empty() || args[0].quoted)
            return scriptFail(why,
                "camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code "
                "\"ALIAS\" "
                "or none");
        const std::string kind = args[0].value;
        step.arguments = { kind };
        if (kind == "none")
            return need(1, 1);
        const std::vector<ScriptToken> rest(args.begin() + 1, args.end());
        if (kind == "code") {
            if (rest.size() != 1 || !rest[0].quoted)
                return scriptFail(why, "camera code takes the member's alias in double quotes");
            if (rest[0].value.empty())
                return scriptFail(why, "camera code needs a text that is not empty");
            step.arguments.push_back(rest[0].value);
            return true;
        }
        if (kind == "frames") {
            if (rest.empty() || rest.size() > 2 || !rest[0].quoted || rest[0].value.empty())
                return scriptFail(
                    why, "camera frames takes a folder in double quotes and the pictures per second");
            step.arguments.push_back(rest[0].value);
            double rate = platform::device::CameraSettings::kDefaultFramesPerSecond;
            if (rest.size() == 2
                && (rest[1].quoted || !scriptNumber(rest[1].value, rate) || rate <= 0 || rate > 60))
                return scriptFail(
                    why, "camera frames: pictures per second must be a number above 0, at most 60");
            step.arguments.push_back(std::to_string(rate));
            return true;
        }
        return scriptFail(why,
            "camera takes \"文本\", receiving-code \"登录名\", frames \"DIR\" [PER SECOND], code \"ALIAS\" "
            "or none");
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
    if (command == "merchant-takes") {
        if (!need(1, 1) || !quotedText(0))
            return false;
        const auto fen = scriptFen(step.arguments[0]);
        if (!fen || *fen <= 0)
            return scriptFail(why, "merchant-takes needs an amount in yuan above 0, like \"12.34\"");
        step.arguments = { std::to_string(*fen) };
        return true;
    }
    if (command == "expect-sandbox") {
        // The fixed form: the subject, its argument (an account or a bill's name), the amount in fen.
        const std::string usage
            = "expect-sandbox takes balance \"金额\" [of \"登录名\"], fund \"金额\", bill "
              "\"名称\" \"金额\", chat \"文本\", pay-password \"密码\" or paid";
        if (args.empty() || args[0].quoted)
            return scriptFail(why, usage);
        auto amount = [&](const ScriptToken& token, std::string& fenText) {
            const auto fen = token.quoted ? scriptFen(token.value) : std::nullopt;
            if (!fen)
                return scriptFail(why, "expect-sandbox: \"" + token.value + "\" is no amount in yuan");
            fenText = std::to_string(*fen);
            return true;
        };
        const std::string& subject = args[0].value;
        std::string fen;
        if (subject == "paid" && args.size() == 1) {
            step.arguments = { "paid" };
            return true;
        }
        if (subject == "balance" && (args.size() == 2 || args.size() == 4)) {
            if (args.size() == 4
                && (args[2].quoted || args[2].value != "of" || !args[3].quoted || args[3].value.empty()))
                return scriptFail(why, usage);
            if (!amount(args[1], fen))
                return false;
            step.arguments = { "balance", args.size() == 4 ? args[3].value : std::string(), fen };
            return true;
        }
        if (subject == "chat" && args.size() == 2 && args[1].quoted && !args[1].value.empty()) {
            step.arguments = { "chat", args[1].value };
            return true;
        }
        if (subject == "pay-password" && args.size() == 2 && args[1].quoted && !args[1].value.empty()) {
            step.arguments = { "pay-password", args[1].value };
            return true;
        }
        if (subject == "fund" && args.size() == 2) {
            if (!amount(args[1], fen))
                return false;
            step.arguments = { "fund", std::string(), fen };
            return true;
        }
        if (subject == "bill" && args.size() == 3 && args[1].quoted && !args[1].value.empty()) {
            if (!amount(args[2], fen))
                return false;
            step.arguments = { "bill", args[1].value, fen };
            return true;
        }
        return scriptFail(why, usage);
    }
    if (command == "sign-in") {
        // Without arguments the demo user; with a login name and a password that account.
        if (args.size() == 1)
            return scriptFail(why, "sign-in takes nothing, or \"login name\" \"password\"");
        return need(0, 2) && (args.empty() || (quotedText(0) && quotedText(1)));
    }
    if (command == "pay-demo-order") {
        if (!need(0, 1))
            return false;
        if (!args.empty() && (args[0].quoted || !walletHostDemoOrderKind(args[0].value)))
            return scriptFail(
                why, "pay-demo-order takes nothing, or one of " + walletHostDemoOrderNameList());
        step.arguments.push_back(args.empty() ? std::string("cashier") : args[0].value);
        return true;
    }
    if (command == "type-sms-code")
        return need(0, 1) && (args.empty() || quotedText(0));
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

bool walletHostSetNetwork(const std::string& kind)
{
    using platform::device::DeviceStatus;
    using platform::net::Reachability;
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

// A page that is still sliding in (or a view under a closing overlay) takes no touches yet: as a
// person would, the touch waits for the screen to settle, a short while of the clock at most.
bool WalletHostScriptRunner::whenTouchable(const std::function<std::shared_ptr<platform::ui::View>()>& find,
    const std::function<bool(const std::shared_ptr<platform::ui::View>&)>& touch)
{
    constexpr double kSettleSeconds = 2.0;
    for (double waited = 0;; waited += 0.1) {
        if (auto view = find(); view && touch(view))
            return true;
        if (waited >= kSettleSeconds)
            return false;
        driver_.advance(0.1);
    }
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
        auto find = [&] {
            return args[0] == "id" ? driver_.findByAccessibilityId(args[1])
                                   : scriptFindText(driver_, args[1]);
        };
        if (!find())
            return fail(
                args[0] == "id" ? "no visible view has the identifier" : "the text is not on the screen");
        if (!whenTouchable(find, [&](const auto& view) {
                return args[0] == "id" ? driver_.tap(view) : driver_.tap(view, args[1]);
            }))
            return fail("the view is covered or does not take touches");
        return true;
    }
    if (command == "long-press") {
        auto find = [&] { return scriptFindText(driver_, args[0]); };
        if (!find())
            return fail("the text is not on the screen");
        const double seconds = args.size() > 1 ? std::stod(args[1]) : 1.0;
        if (!whenTouchable(find, [&](const auto& view) { return driver_.longPress(view, seconds); }))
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
            // A web engine's page goes on in real time in its own processes: the step is waited for
            // as it passes (the clock keeps pace), not jumped over.
            if (walletHostScreenShowsEnginePage())
                platform::RunLoop::main().runUntilOnRealTime([&] { return textIsShown(args[0]); }, step);
            else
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
        // What the picture shows is judged as a person would: text cut, views past the screen, overlaps.
        std::string findings;
        for (const auto& finding : walletHostLayoutFindings(driver_, walletHostFrontPageName(driver_))) {
            if (hooks_.layoutCheckOnly)
                print(hooks_, "layout:   " + finding.describe() + "\n");
            else
                findings += "\n  " + finding.describe();
        }
        if (!findings.empty())
            return fail("the screen breaks the layout check:" + findings);
        return true;
    }
    if (command == "describe") {
        print(hooks_, driver_.describeScreen());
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
    if (command == "pay-demo-order") {
        if (!hooks_.payDemoOrder)
            return fail("this host cannot make demo orders");
        std::string message;
        if (!hooks_.payDemoOrder(step.arguments.front(), &message))
            return fail("the demo order was not handed over: " + message);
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
    if (command == "merchant-takes")
        return merchantTakes(args[0], why);
    if (command == "camera" && (args[0] == "text" || args[0] == "receiving-code"))
        return showToCamera(args, why);
    if (command == "expect-sandbox")
        return checkSandbox(args, why);
    if (command == "type-sms-code") {
        std::string message;
        if (!hooks_.latestSmsCode)
            return fail("this host cannot read the sandbox's codes");
        const auto code
            = hooks_.latestSmsCode(step.arguments.empty() ? std::string() : step.arguments.front(), &message);
        if (!code)
            return fail("no code: " + message);
        if (!driver_.typeText(*code))
            return fail("nothing takes typing");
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
    if (command == "network") {
        (void)walletHostSetNetwork(args[0]); // the parse let only the three words through
        driver_.runUntilIdle();
        return true;
    }
    if (command == "rotate") {
        platform::ui::Application::shared().rotateDevice(walletHostOrientation(args[0]));
        driver_.runUntilIdle();
        return true;
    }
    if (command == "camera") {
        using platform::device::CameraSettings;
        if (args[0] == "none") {
            CameraSettings::useNone();
            return true;
        }
        if (args[0] == "frames") {
            std::string folder = args[1];
            if (folder.front() != '/' && !hooks_.scriptFolder.empty())
                folder = hooks_.scriptFolder + "/" + folder;
            if (platform::device::FolderFrameSource::picturesIn(folder).empty())
                return fail("the folder " + folder + " has no pictures");
            CameraSettings::useFolder(folder, std::stod(args[2]));
            return true;
        }
        std::string why;
        const std::string code = hooks_.receivingCode ? hooks_.receivingCode(args[1], &why) : std::string();
        if (code.empty())
            return fail(why.empty() ? "this host cannot make receiving codes" : why);
        const std::string folder = (hooks_.outputFolder.empty() ? std::string(".") : hooks_.outputFolder)
            + "/camera-" + std::to_string(step.line);
        std::string written;
        if (!walletHostWriteCodePicture(code, folder, &written))
            return fail(written);
        CameraSettings::useFolder(folder, CameraSettings::kDefaultFramesPerSecond);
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

bool WalletHostScriptRunner::merchantTakes(const std::string& fenText, std::string* why)
{
    if (!hooks_.takeCode)
        return scriptFail(*why, "this host has no merchant to take a code");
    // The scanner sees what the screen shows: the QR code, else the bar code.
    const auto picture = driver_.snapshotScreen();
    if (!picture)
        return scriptFail(*why, "the screen cannot be read");
    std::string code;
    for (const auto& reading : platform::gfx::Codes::readCodes(*picture)) {
        if (reading.type == platform::gfx::CodeType::QR || code.empty())
            code = reading.text;
    }
    if (code.empty())
        return scriptFail(*why, "no code can be read off the screen");
    std::string message;
    const std::string payOrderId = hooks_.takeCode(code, std::stoll(fenText), &message);
    if (payOrderId.empty())
        return scriptFail(*why, "the merchant could not take the code " + code + ": " + message);
    takenPayOrderId_ = payOrderId;
    driver_.runUntilIdle();
    return true;
}

bool WalletHostScriptRunner::checkSandbox(const std::vector<std::string>& args, std::string* why)
{
    if (!hooks_.sandboxState)
        return scriptFail(*why, "this host cannot read the back end's state");
    const std::string& subject = args[0];
    if (subject == "paid" && takenPayOrderId_.empty())
        return scriptFail(*why, "no merchant has taken a code in this script");
    std::vector<std::string> fields;
    std::string message;
    const std::string asked = subject == "paid" ? "order" : subject;
    // A balance names its account; a bill and a chat are the signed-in member's; an order is the one
    // the merchant took.
    std::string argument;
    if (subject == "paid")
        argument = takenPayOrderId_;
    else if (subject == "balance" || subject == "pay-password")
        argument = args[1];
    if (!hooks_.sandboxState(asked, argument, fields, &message))
        return scriptFail(*why, "the back end has no " + asked + ": " + message);
    if (subject == "chat") {
        if (std::find(fields.begin(), fields.end(), args[1]) == fields.end())
            return scriptFail(*why,
                "the newest chat's " + std::to_string(fields.size()) + " messages from the member hold no \""
                    + args[1] + "\"");
        return true;
    }
    if (subject == "pay-password") {
        if (fields.empty() || fields[0] != "matches")
            return scriptFail(*why, "the signed-in account's pay password is not the one given");
        return true;
    }
    if (subject == "paid") {
        if (fields.empty() || fields[0] != "paid")
            return scriptFail(
                *why, "the order " + takenPayOrderId_ + " is " + (fields.empty() ? "unknown" : fields[0]));
        return true;
    }
    const long long expected = std::stoll(args[2]);
    const std::size_t amountField = subject == "bill" ? 1 : 0;
    std::optional<long long> actual;
    if (fields.size() > amountField)
        actual = scriptFen(fields[amountField]);
    if (subject == "bill") {
        const std::string shown = fields.empty() ? std::string() : fields[0];
        if (shown.find(args[1]) == std::string::npos || actual != expected)
            return scriptFail(*why,
                "the newest bill is \"" + shown + "\" of "
                    + (fields.size() > 1 ? fields[1] : std::string("no amount")) + ", not \"" + args[1]
                    + "\" of " + scriptYuan(expected));
        return true;
    }
    if (actual != expected)
        return scriptFail(*why,
            std::string(subject == "fund" ? "the fund holding" : "the balance") + " is "
                + (fields.empty() ? std::string("unknown") : fields[0]) + ", not " + scriptYuan(expected));
    return true;
}

bool WalletHostScriptRunner::showToCamera(const std::vector<std::string>& args, std::string* why)
{
    std::string text = args[1];
    if (args[0] == "receiving-code") {
        if (!hooks_.receivingCode)
            return scriptFail(*why, "this host cannot make an account's receiving code");
        std::string message;
        text = hooks_.receivingCode(args[1], &message);
        if (text.empty())
            return scriptFail(*why, "no receiving code of " + args[1] + ": " + message);
    }
    // A camera picture (640 × 480, on its side as a phone's camera gives it) of a light scene with the
    // code in the middle, where the scan window of a page reads.
    const auto code = platform::gfx::Codes::qrCodeImage(text, platform::gfx::QRErrorCorrection::Medium, 2, 2);
    if (!code)
        return scriptFail(*why, "the text does not fit a QR code");
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    std::vector<std::uint8_t> rgb(kWidth * kHeight * 3, 0xEE);
    const int left = (kWidth - code->pixelWidth()) / 2;
    const int top = (kHeight - code->pixelHeight()) / 2;
    for (int y = 0; y < code->pixelHeight() && top + y < kHeight; ++y)
        for (int x = 0; x < code->pixelWidth() && left + x < kWidth; ++x) {
            const auto value = static_cast<std::uint8_t>(code->colorAtPixel(x, y).red() * 255 + 0.5);
            std::memset(&rgb[((top + y) * kWidth + left + x) * 3], value, 3);
        }
    const auto frame = platform::device::VideoFrame::fromRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 3);
    // A frame still in hand drops the next one: the picture is held up until the session takes it.
    for (double waited = 0;; waited += 0.1) {
        driver_.runUntilIdle();
        const auto session = platform::device::CaptureSession::runningSession();
        if (session && session->feedFrame(frame))
            break;
        if (waited >= kDefaultWaitForSeconds)
            return scriptFail(*why, session ? "the camera takes no picture" : "no camera is running");
        driver_.advance(0.1);
    }
    driver_.runUntilIdle();
    return true;
}
