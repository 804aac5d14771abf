/*
 * Keeps a process-wide started flag with a start counter, and builds a page that prints its start
 * request as a column of labels above a close button. The two halves share no state: creating or
 * showing the page neither reads nor changes the engine's flag. The page stores the request at
 * creation and turns it into text when its view loads.
 */
#include "Kits/OpenAccountKit/OpenAccountKit.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

OpenAccountEngine& OpenAccountEngine::sharedEngine()
{
    static OpenAccountEngine engine;
    return engine;
}

void OpenAccountEngine::start()
{
    started_ = true;
    ++starts_;
}

void OpenAccountEngine::reset()
{
    started_ = false;
    starts_ = 0;
}

std::shared_ptr<OpenAccountEntryViewController> OpenAccountEntryViewController::create(
    platform::Value request)
{
    // The constructor is protected, so std::make_shared could not call it; plain new inside this
    // member can.
    return std::shared_ptr<OpenAccountEntryViewController>(
        new OpenAccountEntryViewController(std::move(request)));
}

void OpenAccountEntryViewController::viewDidLoad()
{
    using namespace platform;
    setTitle(kPageTitle);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    const double width = view()->bounds().size.width;
    double y = 40;
    auto title = ui::Label::create({ { 12, y }, { width - 24, 24 } });
    title->setText(kPageTitle);
    title->setTextColor(gfx::Color::blackColor());
    view()->addSubview(title);
    y += 34;
    // Cleared first so that a second load would not list the entries twice. A request that is not
    // a dictionary leaves no lines, and the button then follows the title directly.
    lines_.clear();
    if (request_.isDictionary()) {
        for (const auto& [key, value] : request_.dictionaryItems())
            lines_.push_back(key + ": " + (value.isString() ? value.string() : value.description()));
    }
    for (const auto& line : lines_) {
        auto label = ui::Label::create({ { 12, y }, { width - 24, 22 } });
        label->setText(line);
        label->setTextColor(gfx::Color::blackColor());
        view()->addSubview(label);
        y += 26;
    }
    auto close = ui::Button::create({ { 20, y + 10 }, { width - 40, 40 } }, ui::ButtonType::Custom);
    close->setTitle(std::string("关闭"));
    close->setTitleColor(gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0));
    // The button lives in this page's view and owns its action, so a strong pointer here would
    // keep the page alive in a cycle.
    std::weak_ptr<ui::ViewController> weak = std::static_pointer_cast<ui::ViewController>(shared_from_this());
    close->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->dismissViewControllerAnimated(true);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(close);
}
