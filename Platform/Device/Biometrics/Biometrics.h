#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform::ui {
class ApplicationWindow;
}

namespace platform::device {

// The phone's fingerprint check. Whether the framework exists, whether the device has a sensor and
// whether fingers are enrolled are settable (the host takes them from its options, tests set them,
// enrolment may change while the app runs). evaluate() shows the system prompt on a window of its
// own: the reason, a fallback button when its title is not empty, and "取消"; the sensor is the
// button "触碰指纹传感器", which answers with the sensor's chosen answer. A new device has no sensor. Queued
// answers (tests) are used first and show no prompt. Replies arrive off the main thread, with the platform's
// codes.
class Biometrics {
public:
    enum Code : long {
        Success = 0,
        AuthenticationFailed = -1,
        UserCancel = -2,
        UserFallback = -3,
        SystemCancel = -4,
        NotEnrolled = -7,
        Lockout = -8,
    };
    using Reply = std::function<void(bool success, long code)>;

    static Biometrics& shared();

    bool isFrameworkPresent() const;
    void setFrameworkPresent(bool present);
    bool hasHardware() const;
    void setHasHardware(bool hardware);
    bool isEnrolled() const;
    void setEnrolled(bool enrolled);
    // Hardware and enrolment present; the reason code otherwise (-7 not enrolled, -6 no sensor).
    bool canEvaluate(long* error = nullptr) const;

    // Main thread. Answers once, on a background thread.
    void evaluate(const std::string& reason, const std::string& fallbackTitle, Reply reply);

    // Answers the next prompts get instead of showing one, in order.
    void queueAnswer(long code);
    // What a touch of the sensor on the prompt answers (Success unless set).
    void setSensorAnswer(long code);
    long sensorAnswer() const;

    // The prompt on screen, if any.
    bool isPromptShowing() const;
    const std::string& promptReason() const { return promptReason_; }
    const std::string& promptFallbackTitle() const { return promptFallbackTitle_; }
    std::shared_ptr<ui::ApplicationWindow> promptWindow() const { return promptWindow_; }
    // Closes the prompt with this answer (what its buttons do).
    void answerPrompt(long code);
    // How many prompts were asked for since the last reset.
    long evaluationCount() const { return evaluations_; }

    // A device without a sensor (framework present, fingers enrolled once a sensor is set), nothing
    // queued, no prompt.
    void reset();

    static constexpr const char* kSensorTitle = "触碰指纹传感器";
    static constexpr const char* kCancelTitle = "取消";

private:
    Biometrics() = default;
    void deliver(Reply reply, long code);

    mutable std::mutex mutex_;
    bool framework_ = true;
    bool hardware_ = false;
    bool enrolled_ = true;
    std::deque<long> queued_;
    long sensorAnswer_ = Success;
    long evaluations_ = 0;
    std::shared_ptr<ui::ApplicationWindow> promptWindow_;
    Reply pendingReply_;
    std::string promptReason_;
    std::string promptFallbackTitle_;
};

} // namespace platform::device
