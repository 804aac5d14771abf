#include "KVCommonLibs/KVShared/SettlementUtil/SettlementUtil.h"

#include "Platform/Foundation/NumberFormatter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

using platform::Text;

namespace {

constexpr const char* kYuanSign = "\uFFE5";
// A 3.5-inch screen's height in points, and that less the 49-point tab bar.
constexpr double kHiddenTabBarTop = 480;
constexpr double kShownTabBarTop = 431;

platform::NumberFormatter decimalStyle()
{
    return platform::NumberFormatter(platform::NumberFormatter::Style::Decimal, platform::Locale::current());
}

void placeTabBar(platform::ui::ViewController& controller, double edge)
{
    auto view = controller.view();
    if (!view)
        return;
    // A copy: setting frames must not disturb the walk.
    const auto subviews = view->subviews();
    for (const auto& subview : subviews) {
        auto frame = subview->frame();
        if (dynamic_cast<platform::ui::TabBar*>(subview.get()))
            frame.origin.y = edge;
        else
            frame.size.height = edge;
        subview->setFrame(frame);
    }
}

} // namespace

double SettlementUtil::convertStringMoneyToFloat(std::string_view text)
{
    std::string amount(text);
    if (Text::hasPrefix(amount, kYuanSign))
        amount = Text::substringFrom(amount, 1);
    return decimalStyle().number(amount).value_or(0.0);
}

std::string SettlementUtil::convertFloatMoneyToString(double amount)
{
    std::string text = decimalStyle().string(amount);
    if (!Text::hasPrefix(text, kYuanSign))
        text = kYuanSign + text;
    if (!Text::contains(text, "."))
        text += ".00";
    return text;
}

std::string SettlementUtil::generatePaytableMoney(double full, double favorable, double freight)
{
    return "原始金额:" + convertFloatMoneyToString(full) + " － 优惠:" + convertFloatMoneyToString(favorable)
        + " + 运费:" + convertFloatMoneyToString(freight);
}

void SettlementUtil::hideTabBar(platform::ui::ViewController& controller)
{
    placeTabBar(controller, kHiddenTabBarTop);
}

void SettlementUtil::showTabBar(platform::ui::ViewController& controller)
{
    placeTabBar(controller, kShownTabBarTop);
}
