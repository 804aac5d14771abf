/*
 * Simulates the fingerprint check, with a prompt window whose buttons stand for the user's
 * choices. evaluate() ends in one of three ways: a refusal from canEvaluate(), a queued answer, or
 * a prompt that waits for answerPrompt(). All of them reply through deliver(), which moves the
 * reply to a background thread. The mutex guards the settings and the queue; the prompt's window,
 * texts and pending reply are unguarded and belong to the main thread.
 */
#include "Platform/Device/Biometrics/Biometrics.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

namespace platform::device {

Biometrics& Biometrics::shared()
{
    static Biometrics* instance = new Biometrics();
    return *instance;
}

bool Biometrics::isFrameworkPresent() const
{
    std::lock_guard lock(mutex_);
    return framework_;
}
void Biometrics::setFrameworkPresent(bool present)
{
    std::lock_guard lock(mutex_);
    framework_ = present;
}
bool Biometrics::hasHardware() const
{
    std::lock_guard lock(mutex_);
    return hardware_;
}
void Biometrics::setHasHardware(bool hardware)
{
    std::lock_guard lock(mutex_);
    hardware_ = hardware;
}
bool Biometrics::isEnrolled() const
{
    std::lock_guard lock(mutex_);
    return enrolled_;
}
void Biometrics::setEnrolled(bool enrolled)
{
    std::lock_guard lock(mutex_);
    enrolled_ = enrolled;
}

bool Biometrics::canEvaluate(long* error) const
{
    std::lock_guard lock(mutex_);
    long code = 0;
    // The sensor is checked first, so a device with neither sensor nor enrolment reports -6. A
    // missing framework has no code of its own: the result is false while the error stays 0.
    if (!hardware_)
        code = -6;
    else if (!enrolled_)
        code = NotEnrolled;
    if (error)
        *error = code;
    return framework_ && code == 0;
}

void Biometrics::queueAnswer(long code)
{
    std::lock_guard lock(mutex_);
    queued_.push_back(code);
}

void Biometrics::setSensorAnswer(long code)
{
    std::lock_guard lock(mutex_);
    sensorAnswer_ = code;
}

long Biometrics::sensorAnswer() const
{
    std::lock_guard lock(mutex_);
    return sensorAnswer_;
}

bool Biometrics::isPromptShowing() const
{
    return promptWindow_ != nullptr;
}

void Biometrics::deliver(Reply reply, long code)
{
    // There may be no reply to call, for instance when answerPrompt() runs with no prompt up.
    if (!reply)
        return;
    // The system answers on a queue of its own, never on the main thread.
    DispatchQueue::global().async([reply = std::move(reply), code] { reply(code == Success, code); });
}

void Biometrics::evaluate(const std::string& reason, const std::string& fallbackTitle, Reply reply)
{
    // Counted before any check, so refused requests and those served from the queue count too.
    ++evaluations_;
    long error = 0;
    if (!canEvaluate(&error)) {
        // An error of 0 here means the framework is missing. It is replaced because 0 is Success,
        // and deliver() would report it as such.
        deliver(std::move(reply), error == 0 ? AuthenticationFailed : error);
        return;
    }
    {
        std::unique_lock lock(mutex_);
        // The queue is reached only once canEvaluate() has passed, so a device without a sensor
        // leaves it untouched. One evaluation uses up one answer.
        if (!queued_.empty()) {
            const long code = queued_.front();
            queued_.pop_front();
            lock.unlock();
            deliver(std::move(reply), code);
            return;
        }
    }
    // A prompt already up is cancelled by the system before the new one shows.
    if (promptWindow_)
        answerPrompt(SystemCancel);
    pendingReply_ = std::move(reply);
    promptReason_ = reason;
    promptFallbackTitle_ = fallbackTitle;

    using namespace platform::ui;
    const gfx::Rect screen = Screen::mainScreen().bounds();
    auto window = ApplicationWindow::create(screen);
    window->setWindowLevel(WindowLevelAlert + 500);
    auto root = ViewController::create();
    window->setRootViewController(root);
    auto view = root->view();
    view->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.4));
    const double boxWidth = 270;
    // The texts take the top 82 points and each button 44: two buttons give 170, three give 214.
    const double boxHeight = fallbackTitle.empty() ? 170 : 214;
    auto box = View::create(
        { (screen.size.width - boxWidth) / 2, (screen.size.height - boxHeight) / 2, boxWidth, boxHeight });
    box->setBackgroundColor(gfx::Color::colorWithWhite(0.97));
    box->layer().setCornerRadius(13);
    view->addSubview(box);
    auto title = Label::create({ 16, 18, boxWidth - 32, 22 });
    title->setText("Touch ID");
    title->setFont(gfx::Font::boldSystemFontOfSize(17));
    title->setTextAlignment(gfx::TextAlignment::Center);
    box->addSubview(title);
    auto body = Label::create({ 16, 42, boxWidth - 32, 40 });
    body->setText(reason);
    body->setNumberOfLines(0);
    body->setFont(gfx::Font::systemFontOfSize(13));
    body->setTextAlignment(gfx::TextAlignment::Center);
    box->addSubview(body);
    const gfx::Color blue = gfx::Color::fromHex(0x007AFF);
    double y = 82;
    // Each call places a button at y and moves y down by 44, so the order of the calls is the
    // order on screen. The action keeps only the code, since the locals captured by reference are
    // gone when it fires.
    auto addButton = [&](const std::string& text, long code) {
        auto button = Button::create({ 0, y, boxWidth, 44 }, ButtonType::System);
        button->setTitle(text);
        button->setTitleColor(blue);
        button->addAction(
            [code](Control&) { Biometrics::shared().answerPrompt(code); }, ControlEventTouchUpInside);
        box->addSubview(button);
        y += 44;
    };
    // -100 is a private mark and not a platform code. answerPrompt() swaps it for the sensor's
    // answer at the moment of the touch, so setSensorAnswer() still works while the prompt is up.
    addButton(kSensorTitle, -100);
    if (!fallbackTitle.empty())
        addButton(fallbackTitle, UserFallback);
    addButton(kCancelTitle, UserCancel);
    promptWindow_ = window;
    window->makeKeyAndVisible();
}

void Biometrics::answerPrompt(long code)
{
    if (code == -100)
        code = sensorAnswer();
    // The window and the reply are taken out of the members before the reply is sent, so a second
    // call finds neither and answers nobody.
    auto window = std::move(promptWindow_);
    promptWindow_ = nullptr;
    if (window) {
        window->resignKeyWindow();
        window->setHidden(true);
    }
    auto reply = std::move(pendingReply_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    pendingReply_ = nullptr;
    deliver(std::move(reply), code);
}

void Biometrics::reset()
{
    {
        std::lock_guard lock(mutex_);
        framework_ = true;
        // With no sensor after a reset, canEvaluate() gives -6 until setHasHardware(true).
        hardware_ = false;
        enrolled_ = true;
        queued_.clear();
        sensorAnswer_ = Success;
    }
    evaluations_ = 0;
    if (promptWindow_)
        promptWindow_->setHidden(true);
    promptWindow_ = nullptr;
    // The waiting reply is dropped without being called, unlike in answerPrompt().
    pendingReply_ = nullptr;
}

} // namespace platform::device
