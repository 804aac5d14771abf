#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

// The securities kit's entry page (stand-in): the firm's quote centre as a member sees it. It shows
// the watch list it was started with as a table (code, name, market), tells that the wallet account
// is linked without showing its number, the login name or the phone, and has the buttons that call
// the app's hooks: "交易登录" (a trade login report), "开户" (the account opening), "分享" (a share
// request) and "离开" (leave). With "BlackTitle" "1" the bar is black while the page shows.
class StockKitViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<StockKitViewController> create();
    static constexpr const char* kShareTitle = "分享";
    static constexpr const char* kOpenAccountTitle = "开户";
    static constexpr const char* kTradeLoginTitle = "交易登录";
    // The trade login button's title once it reported the login.
    static constexpr const char* kTradeLoggedInTitle = "交易已登录";
    static constexpr const char* kLeaveTitle = "离开";
    static constexpr const char* kWatchListTitle = "自选股";
    static constexpr const char* kEmptyWatchList = "暂无自选股";
    static constexpr const char* kAccountLinked = "已关联钱包账户";
    static constexpr const char* kNoAccount = "未关联钱包账户";

    // One row of the watch list.
    struct Quote {
        std::string code;
        std::string name;
        std::string market;
        bool operator==(const Quote&) const = default;
    };
    // The watch list of the "StockInfo" entries: "code|name|market" texts after the header row; rows
    // without a code and name are left out, and the market code is named ("4353" is the Shanghai A
    // market, "4609" the Shenzhen one; another code shows as given).
    static std::vector<Quote> quotesFrom(const platform::Value& stockInfo);
    static std::string marketName(const std::string& code);
    // Whether "BlackTitle" asks for the black bar ("1", alone or first in an array).
    static bool wantsBlackTitle(const platform::Value& blackTitle);

    const std::vector<Quote>& quotes() const { return quotes_; }
    // The share request the "分享" button sends (its type is the last entry).
    void setShareType(std::string type) { shareType_ = std::move(type); }

    void share();
    void openAccount();
    void reportTradeLogin();
    void leave();

protected:
    StockKitViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The bar's look before the page made it black, given back when the page goes.
    struct BarLook {
        platform::ui::BarStyle style = platform::ui::BarStyle::Default;
        std::optional<platform::gfx::Color> tint;
        platform::ui::TitleTextAttributes title;
        std::shared_ptr<platform::gfx::Image> background;
    };
    std::weak_ptr<platform::ui::Button> tradeLoginButton_;
    std::vector<Quote> quotes_;
    std::optional<BarLook> savedBar_;
    bool blackTitle_ = false;
    std::string shareType_ = "0";
};
