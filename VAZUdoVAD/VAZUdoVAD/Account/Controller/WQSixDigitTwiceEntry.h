#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// A new six-digit password is typed twice, on a first page and on a confirmation page pushed over it.
// What a completed entry leads to: the confirmation page, the match, or a mismatch: two toasts and a
// fresh try, then at the third a toast and back to the first page. The delayed steps keep the page alive.
class WQSixDigitTwiceEntry {
public:
    static constexpr const char* kFirstPrompt = "请设置六位数支付密码，建议不要与银行卡取款密码相同";
    static constexpr const char* kConfirmPrompt = "请再输入一遍你的六位数支付密码";
    static constexpr const char* kMismatchToast = "两次输入密码不一致";
    static constexpr const char* kTooManyToast = "两次输入密码不一致超过3次,请重新输入";
    static constexpr double kPause = 2.0;
    static constexpr int kMaxMismatches = 3;

    struct Actions {
        // The confirmation page that takes the digits again.
        std::function<std::shared_ptr<platform::ui::ViewController>(const std::string& firstDigits)>
            makeConfirmation;
        std::function<void()> matched;
        std::function<void(const std::string& text)> toast;
        // Empties the field and gives it the keyboard.
        std::function<void()> restart;
    };

    static void handle(const std::shared_ptr<platform::ui::ViewController>& page, bool isFirstPage,
        const std::string& firstpassword, const std::string& digits, int& inputCount, const Actions& actions);
    // Overwrites the digits a page kept.
    static void wipe(std::string& digits);
};
