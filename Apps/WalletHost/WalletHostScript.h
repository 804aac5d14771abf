#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {
class UIDriver;
}

// A written run of the app for a demo or a bug report: one step a line, read whole before anything
// runs. Lines are a command and its arguments; texts are in double quotes (\" and \\ inside), '#'
// starts a comment line. The commands:
//   tap "文本" | tap id=IDENTIFIER | tap X,Y      a finger on the view with that text (or identifier),
//                                                  or on a screen point
//   long-press "文本" [SECONDS]                      the same, held (1 second by default)
//   type "文本"                                      typing into the first responder, one character at a time
//   delete [COUNT]                                   Backspace
//   return                                           the keyboard's Return key
//   swipe up|down|left|right                         a swipe across the middle of the screen
//   drag X,Y X,Y ...                                 a finger along the points (1/60 s apart)
//   scroll X,Y DX,DY                                 the mouse wheel over the point
//   alert "按钮"                                     taps the button of the alert (or sheet) in front
//   wait SECONDS                                     moves the clock on
//   wait-for "文本" [SECONDS]                        until the text shows (10 seconds of the clock at most)
//   expect "文本" | expect-not "文本"                the text is (is not) on the screen
//   screenshot FILE.png                              the screen as PNG (relative to the output folder)
//   describe                                         prints the screen's description
//   sign-in                                          signs the demo user in
//   home | foreground                                the app goes to the background / comes back
//   open-url "URL"                                   another app opens this one with the URL (a share
//                                                  platform's app coming back with its answer)
//   push "标题" "正文" [route|web "内容"] [front]     the back end publishes a message to the signed-in
//                                                  member (its body; a route link or a web address) and
//                                                  the push is tapped in the notification list, or with
//                                                  front arrives while the app is in front
struct WalletHostScriptStep {
    int line = 0;
    std::string command;
    std::vector<std::string> arguments;
    // The words of the line as written, for messages.
    std::string text;
};

class WalletHostScript {
public:
    // Parses a whole script; on a fault answers none and "line N: what is wrong" in `error`.
    static std::optional<WalletHostScript> parse(const std::string& source, std::string* error);
    // Reads and parses a file; the error names the file.
    static std::optional<WalletHostScript> load(const std::string& path, std::string* error);

    const std::vector<WalletHostScriptStep>& steps() const { return steps_; }

private:
    std::vector<WalletHostScriptStep> steps_;
};

// What the runner needs of the host beyond the UI driver.
struct WalletHostScriptHooks {
    // Signs the demo user in; false with a message when it could not.
    std::function<bool(std::string*)> signIn;
    // Signs an account of the back end in by its login name and password.
    std::function<bool(const std::string& loginName, const std::string& password, std::string*)> signInAs;
    // Publishes a message (opttype "1", "2" or "3" with its content) to the signed-in member and
    // answers its push payload; null with a message when it could not.
    std::function<platform::Value(const std::string& title, const std::string& body,
        const std::string& opttype, const std::string& content, std::string* why)>
        publishPush;
    // Relative screenshot paths are taken from here (empty: the working folder).
    std::string outputFolder;
    // Where `describe` prints (stdout when unset).
    std::function<void(const std::string&)> print;
};

// Runs the steps in order through the UI driver (hit testing, touches, the keyboard) on the installed
// clock and stops at the first step that fails.
class WalletHostScriptRunner {
public:
    WalletHostScriptRunner(platform::testing::UIDriver& driver, WalletHostScriptHooks hooks);

    // True when every step passed; else `failure` holds "line N: STEP: why" and the screen's description.
    bool run(const WalletHostScript& script, std::string* failure);
    // The files the screenshot steps wrote.
    const std::vector<std::string>& screenshots() const { return screenshots_; }

    static constexpr double kDefaultWaitForSeconds = 10;

private:
    bool runStep(const WalletHostScriptStep& step, std::string* why);
    bool textIsShown(const std::string& text) const;

    platform::testing::UIDriver& driver_;
    WalletHostScriptHooks hooks_;
    std::vector<std::string> screenshots_;
};
