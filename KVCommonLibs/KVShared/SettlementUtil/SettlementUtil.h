#pragma once

#include <string>
#include <string_view>

namespace platform::ui {
class ViewController;
}

// Amounts with the yuan sign for the settlement pages, their summary line, and the two tab-bar
// layout operations of the pages that hide the tab bar. Amounts are kept in double precision, so a
// six-digit amount keeps its cents.
class SettlementUtil {
public:
    // An amount text, optionally beginning with "￥", read in the locale's decimal style (grouping
    // allowed); 0 when it does not read.
    static double convertStringMoneyToFloat(std::string_view text);
    // "￥" and the decimal style, ".00" added when there is no point: 12 gives "￥12.00", 12.5 gives
    // "￥12.5", 123456.78 gives "￥123,456.78".
    static std::string convertFloatMoneyToString(double amount);
    // "原始金额:%@ － 优惠:%@ + 运费:%@" with the three amounts.
    static std::string generatePaytableMoney(double full, double favorable, double freight);

    // Over the direct subviews of the controller's view: a tab bar gets y 480 (hide) or 431 (show),
    // every other subview that height. No animation.
    static void hideTabBar(platform::ui::ViewController& controller);
    static void showTabBar(platform::ui::ViewController& controller);
};
