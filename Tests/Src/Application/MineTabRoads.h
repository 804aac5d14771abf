#pragma once

#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Assets/View/AssetsHeadTableViewCell.h"
#include "Src/Assets/View/AssetsNewGuideUIView.h"

#include <memory>
#include <string>

// The roads the app tests walk through the "我的" tab as a finger does: the tab with its first-use
// guide, the head row ("立即登录" signed out, the account page signed in), the account page's rows, the
// balance row and the head's coupon button.
namespace minetab {

using platform::testing::UIDriver;

inline void settle(UIDriver& driver, double seconds = 1)
{
    driver.advance(seconds);
    driver.runUntilIdle();
}

// Touches the first-use guide away when it is up; false when it is up and the touch missed it.
inline bool passGuide(UIDriver& driver)
{
    auto guide = driver.findByClass<AssetsNewGuideUIView>();
    if (!guide)
        return true;
    const bool tapped = driver.tap(guide);
    settle(driver, 0.5);
    return tapped;
}

// Taps "我的" in the tab bar and passes the guide if it shows.
inline bool openTab(UIDriver& driver)
{
    if (!driver.tapText("我的"))
        return false;
    settle(driver);
    return passGuide(driver);
}

// The head row: signed out it reads "立即登录" and presents the login; signed in it opens the account
// page.
inline bool tapHeadRow(UIDriver& driver)
{
    auto head = driver.findByClass<AssetsHeadTableViewCell>();
    if (!head)
        return false;
    const bool tapped = driver.tap(head->userTypeLb());
    settle(driver);
    return tapped;
}

// The tab, then the head row: the login page of a signed-out user.
inline bool openLogin(UIDriver& driver)
{
    return openTab(driver) && tapHeadRow(driver);
}

// The tab, then the head row of a signed-in user: the account page.
inline bool openAccountPage(UIDriver& driver)
{
    return openTab(driver) && tapHeadRow(driver);
}

// A row of the account page by its title ("实名认证", "安全设置", "新消息通知", "个人信息" ...).
inline bool tapAccountRow(UIDriver& driver, const std::string& title)
{
    const bool tapped = driver.tapText(title);
    settle(driver);
    return tapped;
}

// Taps the table row that shows the text (its labels leave the touch to the row).
inline bool tapRow(UIDriver& driver, const std::string& text)
{
    auto view = driver.findByText(text);
    while (view && !std::dynamic_pointer_cast<platform::ui::TableViewCell>(view))
        view = view->superview();
    return view && driver.tap(view);
}

// The balance row of the list ("普路摩余额").
inline bool tapBalanceRow(UIDriver& driver)
{
    const bool tapped = driver.tapText("普路摩余额");
    settle(driver);
    return tapped;
}

// The head row's coupon button.
inline bool tapCoupons(UIDriver& driver)
{
    const bool tapped = driver.tap(driver.findByAccessibilityId("assets.coupons"));
    settle(driver);
    return tapped;
}

// The list's last row "好友邀请", reached by scrolling the list down.
inline bool tapInvitationRow(UIDriver& driver)
{
    auto table = driver.findByAccessibilityId("assets.table");
    auto underFinger = [&driver] {
        auto row = driver.findByText("好友邀请");
        return row && driver.reaches(driver.hitTest(UIDriver::screenCenter(*row)), *row);
    };
    for (int step = 0; table && step < 8 && !underFinger(); ++step) {
        driver.scrollWheel(UIDriver::screenCenter(*table), 0, 200);
        settle(driver, 0.5);
    }
    const bool tapped = driver.tapText("好友邀请");
    settle(driver);
    return tapped;
}

} // namespace minetab
