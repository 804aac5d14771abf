#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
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
//   screenshot FILE.png                              the screen as PNG (relative to the output folder);
//                                                  the layout check's findings on it fail the step
//   describe                                         prints the screen's description
//   sign-in                                          signs the demo user in
//   pay-demo-order [KIND]                            hands a demo order of the signed-in member to the
//                                                  payment component over the page on top; KIND is one
//                                                  of WalletHostDemoOrders.h (guest: an order without a
//                                                  payer, which the cashier asks to sign in for;
//                                                  overseas, senior, category, promotion, debit ...)
//   home | foreground                                the app goes to the background / comes back
//   rotate left|right|portrait                       the phone is turned (landscape left or right, upright)
//   network wifi|wwan|offline                        the phone's network: Wi-Fi, cellular (4G), or none
//                                                  (every request fails, the sandbox's too)
//   camera frames "DIR" [PER SECOND]                 the camera plays the pictures of the folder (relative
//                                                  to the script's folder), 10 a second by default
//   camera code "ALIAS"                              the camera sees the member's receiving code
//   camera none                                      no camera (the picture stays black)
//   type-sms-code ["MOBILE"]                         types the last SMS code the sandbox sent to the demo
//                                                  user's phone, or to that phone
//   open-url "URL"                                   another app opens this one with the URL (a share
//                                                  platform's app coming back with its answer)
//   push "标题" "正文" [route|web "内容"] [front]     the back end publishes a message to the signed-in
//                                                  member (its body; a route link or a web address) and
//                                                  the push is tapped in the notification list, or with
//                                                  front arrives while the app is in front
//   camera "文本" | camera receiving-code "登录名"    the running camera sees a QR code of the text, or
//                                                  the receiving code of that account
//   merchant-takes "金额"                            a merchant's scanner reads the payment code off the
//                                                  screen and takes it for the amount in yuan ("12.34")
//   expect-sandbox balance "金额" [of "登录名"]       the back end holds that balance (yuan, "12,888.50" or
//                                                  "12888.50") for the signed-in member, or that account
//   expect-sandbox fund "金额"                       the member's holding in all funds, in yuan
//   expect-sandbox bill "名称" "金额"                 the member's newest bill has a name holding the text
//                                                  and that amount
//   expect-sandbox chat "文本"                       the newest customer-service chat holds that message
//                                                  from the member
//   expect-sandbox paid                              the order the merchant took last is paid
// The phone's network as the host plays it, never the machine's: "wifi", "wwan" (cellular, 4G) or
// "offline" (no network at all: requests fail, the host's own back end on loopback too). False, and
// nothing changed, for another word.
bool walletHostSetNetwork(const std::string& kind);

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
    // The back end's state for expect-sandbox: the subject ("balance", "fund", "bill", "chat" or "order") and
    // its argument (an account's login name, empty for the signed-in member; a pay order id) answer their
    // fields (a balance or a holding: its yuan; a bill: its name and yuan; a chat: the member's messages; an
    // order: its status); false with a message when there is no such state.
    std::function<bool(const std::string& subject, const std::string& argument,
        std::vector<std::string>& fields, std::string* why)>
        sandboxState;
    // The receiving code of an account (by its login name) as its QR code carries it; empty with a
    // message when there is none.
    std::function<std::string(const std::string& loginName, std::string* why)> receivingCode;
    // A merchant takes a payment code for an amount in fen: the pay order id, or empty with a message.
    std::function<std::string(const std::string& code, long long fen, std::string* why)> takeCode;
    // Makes a demo order of the kind (a name of kWalletHostDemoOrderNames) for the signed-in member and
    // hands it to the payment component.
    std::function<bool(const std::string& kind, std::string*)> payDemoOrder;
    // Relative camera folders are taken from here (the script's own folder; empty: the working folder).
    std::string scriptFolder;
    // The last SMS code the back end sent to that phone (empty: the demo user's); none with a message
    // when none was.
    std::function<std::optional<std::string>(const std::string& mobile, std::string*)> latestSmsCode;
    // Relative screenshot paths are taken from here (empty: the working folder).
    std::string outputFolder;
    // Where `describe` (and the layout check's findings with `layoutCheckOnly`) prints; stdout when unset.
    std::function<void(const std::string&)> print;
    // Every screenshot step runs the layout check on the screen it saved, and a finding fails the step;
    // set, the findings are printed and the script goes on (for work in progress).
    bool layoutCheckOnly = false;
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
    // Runs the step by its command's entry in the table of commands.
    bool runStep(const WalletHostScriptStep& step, std::string* why);

    platform::testing::UIDriver& driver_;
    WalletHostScriptHooks hooks_;
    std::vector<std::string> screenshots_;
    // The pay order of the merchant's last take.
    std::string takenPayOrderId_;
};
