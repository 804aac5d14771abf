/*
 * Shows one month as a grid under a row of weekday names, takes a tap on a day and reports to a
 * delegate. Its state is the shown month, the chosen day, the time of the last preparation and a
 * flag per day; changes to what is shown go through requestDisplay, which folds several requests
 * into one posted callback. That callback, or drawRect if it comes first, runs prepareDrawing,
 * which sends the title and the first month reports. cellOfDay and touchAtDate are inverses built
 * on the Monday-first number from getMonthWeekday, so they have to change together.
 */
#include "KVCommonLibs/KVShared/KVCalender/TdCalendarView.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Touch.h"

#include <cmath>
#include <cstdio>
#include <tuple>

using namespace platform;

namespace {

// Also the height of the weekday row, which is why the first week starts at y 44.
constexpr double kCellHeight = 44;

std::string dayText(int day)
{
    char buffer[16];
    // Pads to two places, so 7 becomes " 7" and single digits stand under the units of the longer
    // numbers.
    std::snprintf(buffer, sizeof buffer, "%2d", day);
    return buffer;
}

// Tuples compare year first, then month, then day, so dates can be ordered without their time of
// day.
auto ymd(const GregorianDate& d)
{
    return std::make_tuple(d.year, d.month, d.day);
}

} // namespace

std::shared_ptr<TdCalendarView> TdCalendarView::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<TdCalendarView>(new TdCalendarView(frame));
    view->initCalView();
    return view;
}

GregorianDate TdCalendarView::gregorianDateOf(Date date, bool utc)
{
    Calendar calendar(utc ? TimeZone::utc() : TimeZone::defaultZone());
    auto c = calendar.components(date);
    GregorianDate g;
    g.year = c.year.value_or(0);
    g.month = static_cast<std::int8_t>(c.month.value_or(0));
    g.day = static_cast<std::int8_t>(c.day.value_or(0));
    g.hour = static_cast<std::int8_t>(c.hour.value_or(0));
    g.minute = static_cast<std::int8_t>(c.minute.value_or(0));
    g.second = c.second.value_or(0);
    return g;
}

void TdCalendarView::initCalView()
{
    currentTime_ = Date::now().timeIntervalSinceReferenceDate();
    currentMonthDate_ = gregorianDateOf(Date::fromTimeIntervalSinceReferenceDate(currentTime_), false);
    // The shown month is kept as its first day at midnight; only year and month carry meaning.
    currentMonthDate_ = { currentMonthDate_.year, currentMonthDate_.month, 1, 0, 0, 0 };
    currentSelectDate_ = {};
    monthFlagArray_.fill(0);
}

void TdCalendarView::setCurrentMonthDate(const GregorianDate& month)
{
    currentMonthDate_ = month;
    currentMonthDate_.day = 1;
    requestDisplay();
}

int TdCalendarView::getDayCountOfaMonth(const GregorianDate& date)
{
    switch (date.month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2: {
        int y = date.year;
        // Centuries are leap years only when divisible by 400: 2000 has 29 days in February, 1900
        // has 28.
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return leap ? 29 : 28;
    }
    default:
        return 31;
    }
}

// Weekday of the first of the month, 1 = Monday to 7 = Sunday; the day in the argument is ignored.
// A date the calendar cannot build counts as a Monday.
int TdCalendarView::getMonthWeekday(const GregorianDate& date)
{
    Calendar calendar(TimeZone::defaultZone());
    DateComponents c;
    c.year = date.year;
    c.month = date.month;
    c.day = 1;
    c.hour = 0;
    c.minute = 0;
    c.second = 1;
    auto first = calendar.date(c);
    if (!first)
        return 1;
    int weekday = calendar.components(*first).weekday.value_or(2); // 1 = Sunday
    // Turns Sunday-first numbers into Monday-first ones: Sunday 1 becomes 6 + 1 = 7, and Monday 2
    // becomes 0 + 1 = 1.
    return (weekday + 5) % 7 + 1;
}

// Tells whether a day of the shown month can be chosen: past days are out, and so are days beyond
// the window of 364 days ahead. It does not check the day against the month's length, which is why
// touchAtDate does so itself.
bool TdCalendarView::isActivity(int day) const
{
    GregorianDate today = gregorianDateOf(Date::fromTimeIntervalSinceReferenceDate(currentTime_), false);
    GregorianDate last
        = gregorianDateOf(Date::fromTimeIntervalSinceReferenceDate(currentTime_ + 364 * 86400.0), true);
    GregorianDate candidate = currentMonthDate_;
    candidate.day = static_cast<std::int8_t>(day);
    return ymd(today) <= ymd(candidate) && ymd(candidate) <= ymd(last);
}

int TdCalendarView::getDayFlag(int day) const
{
    return day >= 1 && day <= 31 ? monthFlagArray_[static_cast<std::size_t>(day - 1)] : 0;
}

void TdCalendarView::setDayFlag(int day, int flag)
{
    if (day < 1 || day > 31 || flag == 0)
        return;
    // Only the sign is kept, so 5 is stored as 1 and -3 as -1. Zero is turned away above; flags
    // are removed with clearAllDayFlag. They belong to day numbers, not to a month, and a month
    // step leaves them in place.
    monthFlagArray_[static_cast<std::size_t>(day - 1)] = flag > 0 ? 1 : -1;
    requestDisplay();
}

void TdCalendarView::clearAllDayFlag()
{
    monthFlagArray_.fill(0);
    requestDisplay();
}

void TdCalendarView::movePrevMonth()
{
    // January wraps to December of the year before: 2026-01 becomes 2025-12. The month has to
    // change before movePrevNext, which reports it as the new one.
    if (currentMonthDate_.month <= 1) {
        currentMonthDate_.month = 12;
        currentMonthDate_.year -= 1;
    } else {
        currentMonthDate_.month -= 1;
    }
    movePrevNext(0);
}

void TdCalendarView::moveNextMonth()
{
    if (currentMonthDate_.month >= 12) {
        currentMonthDate_.month = 1;
        currentMonthDate_.year += 1;
    } else {
        currentMonthDate_.month += 1;
    }
    movePrevNext(1);
}

void TdCalendarView::movePrevNext(int direction)
{
    bool next = direction == 1;
    // A zero year means that no day is chosen, so the choice does not carry over to the same day
    // number in the new month.
    currentSelectDate_.year = 0;
    // Keeps the view alive if the delegate lets go of it during a report; the animation block
    // holds it as well.
    auto self = sharedView();
    if (auto d = delegate_.lock())
        d->beforeMonthChange(*this, currentMonthDate_);

    // The old month as it still looks: the picture is taken before the view asks for its redraw.
    snapshotting_ = true;
    auto picture = ui::Renderer::snapshot(*this);
    snapshotting_ = false;
    auto superview = this->superview();
    if (!viewImageView_) {
        // The picture is a sibling of the calendar rather than a child, so the two can move in
        // opposite directions. It is made once and reused for later steps.
        viewImageView_ = ui::ImageView::create(picture);
        viewImageView_->setFrame({ { 0, 0 }, bounds().size });
        viewImageView_->setCenter(center());
        if (superview)
            superview->addSubview(viewImageView_);
    }
    viewImageView_->setImage(picture);
    // The previous slide left the picture shifted by 320 points to one side; it has to be back in
    // place before it is shown.
    viewImageView_->setTransform(gfx::AffineTransform::identity());
    viewImageView_->setHidden(false);

    setHidden(true);
    requestDisplay();
    // The new month waits on the side it comes from, right for next and left for previous, and
    // both views then travel 320 points the same way.
    setTransform(gfx::AffineTransform::makeTranslation(next ? 320 : -320, 0));
    setHidden(false);
    auto picturedView = viewImageView_;
    View::animateWithDuration(0.5, [self, picturedView, next] {
        self->setTransform(gfx::AffineTransform::identity());
        picturedView->setTransform(gfx::AffineTransform::makeTranslation(next ? -320 : 320, 0));
    });
    if (auto d = delegate_.lock())
        d->monthChanged(currentMonthDate_, frame().origin, static_cast<float>(monthHeight()));
}

double TdCalendarView::monthHeight() const
{
    int w = getMonthWeekday(currentMonthDate_);
    int count = getDayCountOfaMonth(currentMonthDate_);
    // count + w - 2 is the zero-based slot of the last day. 30 days from a Monday give 29 / 7 + 1
    // = 5 weeks and 264 points; 31 days from a Sunday give 36 / 7 + 1 = 6 weeks and 308.
    return ((count + w - 2) / 7 + 1) * kCellHeight + kCellHeight;
}

int TdCalendarView::cellWidth() const
{
    // Whole points only: a width of 308 gives 44, while 320 gives 45 and leaves 5 points at the
    // right edge.
    return static_cast<int>(bounds().size.width) / 7;
}

gfx::Rect TdCalendarView::cellOfDay(int day) const
{
    // Zero-based slot counted from the Monday of the first week. If the month starts on a
    // Wednesday (3), day 12 gets slot 13: column 6, second week, origin (264, 88) with 44-point
    // cells.
    int k = day + getMonthWeekday(currentMonthDate_) - 2;
    double c = cellWidth();
    return { c * (k % 7), (k / 7) * kCellHeight + kCellHeight, c, kCellHeight };
}

void TdCalendarView::touchesEnded(const ui::TouchSet& touches, const ui::Event&)
{
    if (touches.empty())
        return;
    gfx::Point p = touches.front()->locationInView(this);
    // Touches in the weekday row choose nothing. Only the first touch of the set is looked at.
    if (p.y > kCellHeight)
        touchAtDate(p);
}

void TdCalendarView::touchAtDate(gfx::Point p)
{
    double w = static_cast<int>(bounds().size.width);
    // A view without width has no columns, and the division below needs a positive one.
    if (w <= 0)
        return;
    int column = static_cast<int>(p.x * 7 / w);
    int row = static_cast<int>((p.y - kCellHeight) / kCellHeight);
    // Reverses cellOfDay. With a width of 308 and a month starting on a Wednesday, a touch at
    // (270, 100) gives column 6 and row 1, so d = 7 + 6 - 3 + 2 = 12. Blank slots before the first
    // give d below 1 and are refused, as are those after the last day.
    int d = row * 7 + column - getMonthWeekday(currentMonthDate_) + 2;
    if (!(isActivity(d) && d >= 1 && d <= getDayCountOfaMonth(currentMonthDate_)))
        return;
    currentSelectDate_
        = { currentMonthDate_.year, currentMonthDate_.month, static_cast<std::int8_t>(d), 0, 0, 1.0 };
    // The delegate may dismiss the page that owns this view, and requestDisplay still needs it
    // afterwards.
    auto self = sharedView();
    if (auto delegate = delegate_.lock())
        delegate->selectDateChanged(currentSelectDate_);
    requestDisplay();
}

std::optional<Date> TdCalendarView::dateFromString(const std::optional<std::string>& text)
{
    if (!text || platform::isNullWord(*text))
        return std::nullopt;
    PLATFORM_LOG_VERBOSE("%s", text->c_str());
    int year = 0, month = 0, day = 0;
    char end = 0;
    // The extra %c catches trailing text: "2026-02-03" fills three fields and passes,
    // "2026-02-03x" fills four and is refused.
    if (std::sscanf(text->c_str(), "%d-%d-%d%c", &year, &month, &day, &end) != 3)
        return std::nullopt;
    // The month is checked first, so only 1 to 12 reaches the narrowing cast; the day is then held
    // to that month's length, which refuses February 30.
    if (month < 1 || month > 12 || day < 1
        || day > getDayCountOfaMonth({ year, static_cast<std::int8_t>(month), 1, 0, 0, 0 }))
        return std::nullopt;
    Calendar calendar(TimeZone::defaultZone());
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = 0;
    c.minute = 0;
    c.second = 0;
    return calendar.date(c);
}

// Counts in spans of 86400 seconds from this moment, so the result carries a time of day, and a
// negative count goes back.
Date TdCalendarView::getDateOfFewDays(int days)
{
    return Date::fromTimeIntervalSinceReferenceDate(
        Date::now().timeIntervalSinceReferenceDate() + days * 86400.0);
}

void TdCalendarView::drawPrevButton(gfx::DrawingContext& context, gfx::Point p)
{
    context.beginPath();
    // The tip lies halfway down the left side, so the triangle points left. It is filled with
    // whatever fill colour the context has.
    context.moveTo({ p.x, p.y + 10 });
    context.lineTo({ p.x + 20, p.y });
    context.lineTo({ p.x + 20, p.y + 20 });
    context.closePath();
    context.fillPath();
}

void TdCalendarView::drawNextButton(gfx::DrawingContext& context, gfx::Point p)
{
    context.beginPath();
    context.moveTo(p);
    context.lineTo({ p.x + 20, p.y + 10 });
    context.lineTo({ p.x, p.y + 20 });
    context.closePath();
    context.fillPath();
}

void TdCalendarView::didMoveToWindow()
{
    View::didMoveToWindow();
    // This also runs when the view leaves a window, and then there is nothing to display.
    if (window())
        requestDisplay();
}

void TdCalendarView::requestDisplay()
{
    setNeedsDisplay();
    displayPending_ = true;
    // One posted callback serves all requests made before it runs, such as several setDayFlag
    // calls in a row.
    if (displayPosted_)
        return;
    displayPosted_ = true;
    std::weak_ptr<View> weakSelf = sharedView();
    RunLoop::main().post([weakSelf] {
        if (auto self = std::static_pointer_cast<TdCalendarView>(weakSelf.lock())) {
            // Cleared before displaying, so a request made by the delegate during the reports
            // posts a new callback.
            self->displayPosted_ = false;
            self->displayIfNeeded();
        }
    });
}

void TdCalendarView::displayIfNeeded()
{
    // Does nothing if drawRect has already prepared this display.
    if (displayPending_)
        prepareDrawing();
}

void TdCalendarView::prepareDrawing()
{
    // Cleared before the delegate is called, so a request made during a report stays pending.
    displayPending_ = false;
    // Refreshed for each display, so today's mark and the range of selectable days move on while
    // the view stays open.
    currentTime_ = Date::now().timeIntervalSinceReferenceDate();
    auto self = sharedView();
    if (!firstDrawingReported_) {
        // Set before the calls, so a display triggered from within them does not send the first
        // reports twice.
        firstDrawingReported_ = true;
        if (auto d = delegate_.lock()) {
            d->monthChanged(currentMonthDate_, frame().origin, static_cast<float>(monthHeight()));
            d->beforeMonthChange(*this, currentMonthDate_);
        }
    }
    // Sent at every preparation. A delegate that asks for a display in here would be called again
    // on each following run loop turn, without end.
    if (auto d = delegate_.lock())
        d->returnCurrentYearAndMonth(currentMonthDate_);
}

void TdCalendarView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    // A display asked for and not yet run reports now (not for the picture of the old month).
    if (!snapshotting_ && (displayPending_ || !firstDrawingReported_))
        prepareDrawing();
    // The order matters: today's square and then the chosen day's are painted over the plain
    // number, and each draws its number again on top.
    drawTopGradientBar(context);
    drawTopBarWords(context);
    drawGirdLines(context);
    drawDateWords(context);
    drawToday(context);
    drawCurrentSelectDate(context);
}

void TdCalendarView::drawTopGradientBar(gfx::DrawingContext& context)
{
    gfx::Gradient gradient;
    gradient.colors = { gfx::Color::whiteColor(), gfx::Color(0.8, 0.8, 0.9, 1), gfx::Color::whiteColor() };
    // The tint is strongest at the middle of the 394-point line, y 197, and fades to white at both
    // ends.
    gradient.locations = { 0, 0.5, 1 };
    context.save();
    context.drawLinearGradient(gradient, { 44, 0 }, { 44, 394 }, false, false);
    context.restore();
}

void TdCalendarView::drawTopBarWords(gfx::DrawingContext& context)
{
    static const char* names[] = { "一", "二", "三", "四", "五", "六", "日" };
    int c = cellWidth();
    auto font = gfx::Font::boldSystemFontOfSize(18);
    for (int i = 0; i < 7; ++i) {
        // Indices 5 and 6 are Saturday and Sunday.
        gfx::Color color = i < 5 ? gfx::Color::blackColor() : UIColorKVAdditions::darkRedColor();
        context.drawString(names[i], { static_cast<double>(i * c + 12), 14 }, font, color);
    }
    context.setFillColor(gfx::Color::blackColor());
}

void TdCalendarView::drawGirdLines(gfx::DrawingContext& context)
{
    double c = cellWidth();
    double w = static_cast<int>(bounds().size.width);
    context.save();
    context.setStrokeColor(gfx::Color::colorWithWhite(1));
    context.beginPath();
    for (int i = 0; i < 6; ++i) {
        // Each line lies on the last point of its column: with 44-point cells at 43, 87 and so on
        // to 263, six lines between seven columns.
        double x = c - 1 + i * c;
        context.moveTo({ x, -16 });
        context.lineTo({ x, 300 });
    }
    // The line at 44 closes the weekday row; the one at 264 opens the sixth week.
    for (int i = 1; i <= 6; ++i) {
        context.moveTo({ 0, kCellHeight * i });
        context.lineTo({ w, kCellHeight * i });
    }
    context.strokePath();
    context.restore();
}

void TdCalendarView::drawDateWords(gfx::DrawingContext& context)
{
    auto font = gfx::Font::boldSystemFontOfSize(18);
    int count = getDayCountOfaMonth(currentMonthDate_);
    for (int d = 1; d <= count; ++d) {
        gfx::Rect cell = cellOfDay(d);
        // Days that touchAtDate would refuse are drawn in grey.
        gfx::Color color = isActivity(d) ? gfx::Color::blackColor() : gfx::Color::colorWithWhite(0.4);
        context.drawString(dayText(d), { cell.origin.x + 13, cell.origin.y + 13 }, font, color);
    }
}

void TdCalendarView::drawToday(gfx::DrawingContext& context)
{
    GregorianDate today = gregorianDateOf(Date::fromTimeIntervalSinceReferenceDate(currentTime_), false);
    // Today is marked only when its own month is shown; otherwise cellOfDay would mark the same
    // day number in a different month.
    if (today.year != currentMonthDate_.year || today.month != currentMonthDate_.month)
        return;
    gfx::Rect cell = cellOfDay(today.day);
    context.setFillColor(gfx::Color(1, 0.6, 0, 1));
    context.fillRect(cell);
    auto font = gfx::Font::boldSystemFontOfSize(18);
    context.drawString(
        dayText(today.day), { cell.origin.x + 13, cell.origin.y + 13 }, font, gfx::Color::whiteColor());
    // A positive flag is a red dot, a negative one a green dot. Dots are drawn for today and the
    // chosen day only.
    int flag = getDayFlag(today.day);
    if (flag == 1)
        context.drawString(".", { cell.origin.x + 19, cell.origin.y + 6 },
            gfx::Font::boldSystemFontOfSize(25), gfx::Color(1, 0, 0, 1));
    else if (flag == -1)
        context.drawString(".", { cell.origin.x + 19, cell.origin.y + 6 },
            gfx::Font::boldSystemFontOfSize(25), gfx::Color(0, 1, 0.3, 1));
}

void TdCalendarView::drawCurrentSelectDate(gfx::DrawingContext& context)
{
    if (currentSelectDate_.year == 0)
        return;
    GregorianDate today = gregorianDateOf(Date::fromTimeIntervalSinceReferenceDate(currentTime_), false);
    gfx::Rect cell = cellOfDay(currentSelectDate_.day);
    // When the chosen day is today, bands of darker blue 3 points high stay visible at the top and
    // bottom of the cell.
    if (ymd(today) == ymd(currentSelectDate_)) {
        context.setFillColor(gfx::Color(0, 0, 0.7, 1));
        context.fillRect(cell);
        context.setFillColor(gfx::Color(0, 0, 1, 1));
        context.fillRect({ cell.origin.x, cell.origin.y + 3, cell.size.width, cell.size.height - 6 });
    } else {
        context.setFillColor(gfx::Color(0, 0, 1, 1));
        context.fillRect(cell);
    }
    auto font = gfx::Font::boldSystemFontOfSize(18);
    context.drawString(dayText(currentSelectDate_.day), { cell.origin.x + 12, cell.origin.y + 12 }, font,
        gfx::Color::whiteColor());
    // On the blue cell the dot is white for either sign of the flag.
    if (getDayFlag(currentSelectDate_.day) != 0)
        context.drawString(".", { cell.origin.x + 19, cell.origin.y + 6 },
            gfx::Font::boldSystemFontOfSize(25), gfx::Color::whiteColor());
}
