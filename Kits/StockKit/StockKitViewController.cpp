#include "Kits/StockKit/StockKitViewController.h"

#include "Kits/StockKit/StockKit.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

std::shared_ptr<StockKitViewController> StockKitViewController::create()
{
    return std::shared_ptr<StockKitViewController>(new StockKitViewController());
}

void StockKitViewController::viewDidLoad()
{
    using namespace platform;
    setTitle(StockKitEntry::kPageTitle);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    const auto& request = StockKitEntry::sharedEntry().request();
    lines_.clear();
    lines_.push_back("APP: " + std::string(request.keyWindow ? "window" : "-") + ", "
        + (request.navigationController ? "navigation" : "-") + ", " + (request.hook ? "hook" : "-") + ", "
        + request.appCode);
    if (request.info.isDictionary()) {
        for (const auto& [key, value] : request.info.dictionaryItems()) {
            std::string shown;
            if (value.isArray()) {
                for (const auto& entry : value.arrayItems())
                    shown += (shown.empty() ? "" : ", ") + entry.description();
            } else {
                shown = value.isString() ? value.string() : value.description();
            }
            lines_.push_back(key + ": " + shown);
        }
    }
    const double width = view()->bounds().size.width;
    double y = 70;
    for (const auto& line : lines_) {
        auto label = ui::Label::create({ { 12, y }, { width - 24, 22 } });
        label->setText(line);
        label->setTextColor(gfx::Color::blackColor());
        view()->addSubview(label);
        y += 26;
    }
    std::weak_ptr<StockKitViewController> weak = std::static_pointer_cast<StockKitViewController>(
        std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
    const std::pair<const char*, void (StockKitViewController::*)()> buttons[] = {
        { kShareTitle, &StockKitViewController::share },
        { kOpenAccountTitle, &StockKitViewController::openAccount },
        { kTradeLoginTitle, &StockKitViewController::reportTradeLogin },
        { kLeaveTitle, &StockKitViewController::leave },
    };
    y += 10;
    for (const auto& [title, action] : buttons) {
        auto button = ui::Button::create({ { 20, y }, { width - 40, 40 } }, ui::ButtonType::Custom);
        button->setTitle(std::string(title));
        button->setTitleColor(gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0));
        auto member = action;
        button->addAction(
            [weak, member](ui::Control&) {
                if (auto self = weak.lock())
                    ((*self).*member)();
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(button);
        y += 48;
    }
}

void StockKitViewController::share()
{
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callNativeShare(
            platform::Value::array({ "证券行情", "今日行情一览", "https://stock.example/share", shareType_ }),
            std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
}

void StockKitViewController::openAccount()
{
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callCloudOpenAccount(platform::Value::array({ StockKitEntry::kFirmName }),
            std::static_pointer_cast<platform::ui::ViewController>(shared_from_this()));
}

void StockKitViewController::reportTradeLogin()
{
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callback(platform::Value(),
            platform::Value::dictionary({ { StockKitEntry::kTradeLoginKey,
                platform::Value::dictionary(
                    { { "fundAccount", "880001234567" }, { "tradePassword", "135790" } }) } }));
}

void StockKitViewController::leave()
{
    // Held while the call runs: the leave takes the page off its stack.
    auto self = shared_from_this();
    auto hook = StockKitEntry::sharedEntry().request().hook;
    if (hook)
        hook->callback(platform::Value(), platform::Value::dictionary({ { StockKitEntry::kLeaveKey, "1" } }));
    StockKitEntry::sharedEntry().finish();
}
