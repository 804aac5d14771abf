#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/View.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
}

class TdCalendarView;

// A Gregorian date as the calendar passes it around.
struct GregorianDate {
    std::int32_t year = 0;
    std::int8_t month = 0;
    std::int8_t day = 0;
    std::int8_t hour = 0;
    std::int8_t minute = 0;
    double second = 0;
    friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

// What the calendar tells its delegate; every operation is optional.
class CalendarViewDelegate {
public:
    virtual ~CalendarViewDelegate() = default;
    virtual void selectDateChanged(const GregorianDate& date) { (void)date; }
    virtual void monthChanged(const GregorianDate& month, platform::gfx::Point viewLeftTop, float height)
    {
        (void)month, (void)viewLeftTop, (void)height;
    }
    virtual void beforeMonthChange(TdCalendarView& calendarView, const GregorianDate& willto)
    {
        (void)calendarView, (void)willto;
    }
    virtual void returnCurrentYearAndMonth(const GregorianDate& month) { (void)month; }
};

// One month as a grid of 44-point cells under a row of weekday names (Monday first). Days from today
// to the day 364 days ahead (by its UTC date) may be chosen; the others are grey and ignore touches.
// Today is orange, the selection blue, and per-day dots red or green. Turning the month slides the new
// month in over 0.5 s. Dates are those of the default time zone; "now" is the clock's.
//
// Each drawing (a display the view asks for on the main loop when it is shown or changed, or the
// rendering that comes first) sends returnCurrentYearAndMonth; the first drawing of each view also
// sends monthChanged and beforeMonthChange for the month it starts on.
class TdCalendarView : public platform::ui::View {
public:
    static std::shared_ptr<TdCalendarView> initWithFrame(const platform::gfx::Rect& frame);

    void setCalendarViewDelegate(std::weak_ptr<CalendarViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<CalendarViewDelegate> calendarViewDelegate() const { return delegate_.lock(); }
    const GregorianDate& currentMonthDate() const { return currentMonthDate_; }
    void setCurrentMonthDate(const GregorianDate& month);
    const GregorianDate& currentSelectDate() const { return currentSelectDate_; }
    double currentTime() const { return currentTime_; }
    const std::shared_ptr<platform::ui::ImageView>& viewImageView() const { return viewImageView_; }
    std::optional<platform::Date> disableBeginDate;
    std::optional<platform::Date> disableEndDate;

    void initCalView();
    static int getDayCountOfaMonth(const GregorianDate& date);
    // 1 = Monday ... 7 = Sunday, of the first day of that month.
    static int getMonthWeekday(const GregorianDate& date);
    bool isActivity(int day) const;
    int getDayFlag(int day) const;
    void setDayFlag(int day, int flag);
    void clearAllDayFlag();
    void movePrevMonth();
    void moveNextMonth();
    void movePrevNext(int direction);
    void touchAtDate(platform::gfx::Point point);
    static std::optional<platform::Date> dateFromString(const std::optional<std::string>& text);
    static platform::Date getDateOfFewDays(int days);
    static void drawPrevButton(platform::gfx::DrawingContext& context, platform::gfx::Point point);
    static void drawNextButton(platform::gfx::DrawingContext& context, platform::gfx::Point point);

    // The cell of a day of the shown month, in the view.
    platform::gfx::Rect cellOfDay(int day) const;
    // The height the shown month needs: header row plus week rows.
    double monthHeight() const;
    // Runs the reports of a drawing now when one was asked for and has not run yet.
    void displayIfNeeded();

    void drawRect(platform::gfx::DrawingContext& context, const platform::gfx::Rect& rect) override;

protected:
    explicit TdCalendarView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void didMoveToWindow() override;

private:
    void requestDisplay();
    void prepareDrawing();
    int cellWidth() const;
    static GregorianDate gregorianDateOf(platform::Date date, bool utc);
    void drawTopGradientBar(platform::gfx::DrawingContext& context);
    void drawTopBarWords(platform::gfx::DrawingContext& context);
    void drawGirdLines(platform::gfx::DrawingContext& context);
    void drawDateWords(platform::gfx::DrawingContext& context);
    void drawToday(platform::gfx::DrawingContext& context);
    void drawCurrentSelectDate(platform::gfx::DrawingContext& context);

    GregorianDate currentMonthDate_;
    GregorianDate currentSelectDate_;
    double currentTime_ = 0;
    std::shared_ptr<platform::ui::ImageView> viewImageView_;
    std::weak_ptr<CalendarViewDelegate> delegate_;
    std::array<std::int32_t, 31> monthFlagArray_ {};
    // Each view reports its own first drawing (not once per process).
    bool firstDrawingReported_ = false;
    bool displayPending_ = false;
    bool displayPosted_ = false;
    bool snapshotting_ = false;
};
