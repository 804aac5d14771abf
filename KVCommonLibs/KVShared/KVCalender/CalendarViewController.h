/*
 * Declares a modal month-picker page and the interface through which it reports. The page is
 * itself the calendar's delegate: it receives the calendar's callbacks as overrides and hands
 * choices and month changes on to its own delegate. Its views are created by their accessors at
 * first use, so the view members start out null.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/KVCalender/TdCalendarView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class NavigationBar;
} // namespace platform::ui

class CalendarViewController;

// What the calendar page reports; every operation is optional.
class CalendarViewControllerDelegate {
public:
    virtual ~CalendarViewControllerDelegate() = default;
    // weekday: 1 = Monday ... 7 = Sunday.
    virtual void selectDateChanged(const GregorianDate& date, int weekday, CalendarViewController& controller)
    {
        (void)date, (void)weekday, (void)controller;
    }
    // height is the weekday row plus the weeks of the month at 44 points each: five weeks give
    // 264.
    virtual void monthChanged(const GregorianDate& month, platform::gfx::Point viewLeftTop, float height)
    {
        (void)month, (void)viewLeftTop, (void)height;
    }
    // willto is already the calendar's current month when this arrives. A month step sends this
    // before monthChanged, but the calendar's first drawing sends it after.
    virtual void beforeMonthChange(TdCalendarView& calendarView, const GregorianDate& willto)
    {
        (void)calendarView, (void)willto;
    }
};

// The calendar page: the month title ("2026年12月") between two arrows above the calendar. Presented
// modally; the first day chosen dismisses it and is reported with its weekday.
class CalendarViewController : public CommonViewController, public CalendarViewDelegate {
public:
    static std::shared_ptr<CalendarViewController> initWithNavigationItemTitle(const std::string& title);

    void setCalendarViewControllerDelegate(std::weak_ptr<CalendarViewControllerDelegate> delegate)
    {
        calendarViewControllerDelegate_ = std::move(delegate);
    }
    const std::shared_ptr<TdCalendarView>& calendarView();
    const std::shared_ptr<platform::ui::View>& headView();
    const std::shared_ptr<platform::ui::ImageView>& leftImageView();
    const std::shared_ptr<platform::ui::ImageView>& rightImageView();
    const std::shared_ptr<platform::ui::Button>& leftBtn();
    const std::shared_ptr<platform::ui::Button>& rightBtn();
    const std::shared_ptr<platform::ui::Label>& dateLbl();
    const std::shared_ptr<platform::ui::NavigationBar>& navigationBar();
    const std::string& navigationItemTitle() const { return navigationItemTitle_; }
    void setNavigationItemTitle(std::string title) { navigationItemTitle_ = std::move(title); }

    // Starts the step only; the title follows through returnCurrentYearAndMonth when the calendar
    // next prepares its drawing.
    void goToLastMonth();
    void goToNextMonth();
    void backAction();
    void pressReturn();

    // The calendar calls these four overrides; the first three reach the page's delegate, the last
    // one stays here and sets the title.
    void selectDateChanged(const GregorianDate& date) override;
    void monthChanged(const GregorianDate& month, platform::gfx::Point viewLeftTop, float height) override;
    void beforeMonthChange(TdCalendarView& calendarView, const GregorianDate& willto) override;
    void returnCurrentYearAndMonth(const GregorianDate& month) override;

    // 1 = Monday ... 7 = Sunday.
    static int weekdayOf(const GregorianDate& date);

protected:
    // Protected so that callers go through the factory, which supplies the shared ownership the
    // weak callbacks depend on.
    CalendarViewController() = default;
    void loadView() override;

private:
    std::shared_ptr<platform::ui::NavigationBar> navigationBar_;
    std::shared_ptr<TdCalendarView> calendarView_;
    // Weak, since the delegate may well own the page; once it is gone, the reports are dropped.
    std::weak_ptr<CalendarViewControllerDelegate> calendarViewControllerDelegate_;
    std::shared_ptr<platform::ui::ImageView> leftImageView_;
    std::shared_ptr<platform::ui::ImageView> rightImageView_;
    std::shared_ptr<platform::ui::Button> leftBtn_;
    std::shared_ptr<platform::ui::Button> rightBtn_;
    std::shared_ptr<platform::ui::Label> dateLbl_;
    std::shared_ptr<platform::ui::View> headView_;
    std::string navigationItemTitle_;
};
