/*
 * Lays out a calendar page from lazily built views and relays between the month calendar and the
 * page's own delegate. loadView pulls in the title strip and the calendar, and building the
 * calendar makes this controller its delegate. The arrows ask the calendar to change month; it
 * answers with callbacks, of which the month events are passed on and the title event fills the
 * label between the arrows. A chosen day is given its weekday, closes the page and goes to the
 * delegate. The views refer back to the controller weakly, so a shared pointer elsewhere must own
 * it.
 */
#include "KVCommonLibs/KVShared/KVCalender/CalendarViewController.h"

#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"
#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"

#include <cstdio>

using namespace platform;

std::shared_ptr<CalendarViewController> CalendarViewController::initWithNavigationItemTitle(
    const std::string& title)
{
    auto page = std::shared_ptr<CalendarViewController>(new CalendarViewController());
    page->setTitle(title);
    return page;
}

int CalendarViewController::weekdayOf(const GregorianDate& date)
{
    int first = TdCalendarView::getMonthWeekday(date);
    // Both numbers are made zero-based before the wrap. In a month that starts on a Wednesday (3),
    // day 10 gives (2 + 9) % 7 + 1 = 5, a Friday.
    return (first - 1 + date.day - 1) % 7 + 1;
}

void CalendarViewController::loadView()
{
    CommonViewController::loadView();
    if (isHidenBackBtn())
        navigationItem()->setHidesBackButton(true);
    if (auto pattern = kvCommonImage("home_system_background.png"))
        view()->setBackgroundColor(gfx::Color::colorWithPatternImage(pattern));
    view()->addSubview(headView());
    view()->addSubview(calendarView());
}

const std::shared_ptr<ui::View>& CalendarViewController::headView()
{
    if (!headView_) {
        // The strip covers y 44 to 104, and the calendar starts right below it at 104.
        headView_ = ui::View::create({ 0, 44, 320, 60 });
        headView_->setBackgroundColor(gfx::Color::clearColor());
        headView_->addSubview(leftImageView());
        headView_->addSubview(rightImageView());
        // The buttons are added after the arrow pictures and so lie above them: their clear
        // 32-point squares take the taps, which gives a target wider than the 21-point arrow.
        headView_->addSubview(leftBtn());
        headView_->addSubview(rightBtn());
        headView_->addSubview(dateLbl());
    }
    return headView_;
}

const std::shared_ptr<ui::ImageView>& CalendarViewController::leftImageView()
{
    if (!leftImageView_) {
        leftImageView_ = ui::ImageView::create({ 30, 15, 21, 32 });
        leftImageView_->setImage(kvCommonImage("plane_left_arrow.png"));
    }
    return leftImageView_;
}

const std::shared_ptr<ui::ImageView>& CalendarViewController::rightImageView()
{
    if (!rightImageView_) {
        rightImageView_ = ui::ImageView::create({ 270, 15, 21, 32 });
        rightImageView_->setImage(kvCommonImage("plane_right_arrow.png"));
    }
    return rightImageView_;
}

const std::shared_ptr<ui::Button>& CalendarViewController::leftBtn()
{
    if (!leftBtn_) {
        leftBtn_ = ui::Button::create({ 30, 15, 32, 32 }, ui::ButtonType::Custom);
        leftBtn_->setBackgroundColor(gfx::Color::clearColor());
        leftBtn_->setAccessibilityIdentifier("calendarLastMonth");
        // The controller owns the button through leftBtn_, so a strong pointer in the action would
        // form a cycle and neither would ever be freed.
        std::weak_ptr<ui::ViewController> weakSelf = sharedController();
        leftBtn_->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = std::static_pointer_cast<CalendarViewController>(weakSelf.lock()))
                    self->goToLastMonth();
            },
            ui::ControlEventTouchUpInside);
    }
    return leftBtn_;
}

const std::shared_ptr<ui::Button>& CalendarViewController::rightBtn()
{
    if (!rightBtn_) {
        rightBtn_ = ui::Button::create({ 270, 15, 32, 32 }, ui::ButtonType::Custom);
        rightBtn_->setBackgroundColor(gfx::Color::clearColor());
        rightBtn_->setAccessibilityIdentifier("calendarNextMonth");
        // Weak for the same reason as in leftBtn().
        std::weak_ptr<ui::ViewController> weakSelf = sharedController();
        rightBtn_->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = std::static_pointer_cast<CalendarViewController>(weakSelf.lock()))
                    self->goToNextMonth();
            },
            ui::ControlEventTouchUpInside);
    }
    return rightBtn_;
}

const std::shared_ptr<ui::Label>& CalendarViewController::dateLbl()
{
    if (!dateLbl_) {
        dateLbl_ = ui::Label::create({ 100, 0, 120, 60 });
        dateLbl_->setTextAlignment(gfx::TextAlignment::Center);
        dateLbl_->setTextColor(gfx::Color::grayColor());
        dateLbl_->setFont(gfx::Font::systemFontOfSize(20));
        dateLbl_->setBackgroundColor(gfx::Color::clearColor());
    }
    return dateLbl_;
}

const std::shared_ptr<TdCalendarView>& CalendarViewController::calendarView()
{
    if (!calendarView_) {
        // A width of 308 gives seven columns of 44 points, and the height holds the weekday row
        // plus six weeks of 44 each, the tallest month there is.
        calendarView_ = TdCalendarView::initWithFrame({ 6, 104, 308, 308 });
        // The calendar locks its delegate anew for each report instead of owning it, so the page
        // can own the calendar without a cycle.
        calendarView_->setCalendarViewDelegate(
            std::static_pointer_cast<CalendarViewController>(sharedController()));
        calendarView_->setAlpha(0.8);
        calendarView_->layer().setShadowColor(gfx::Color::blackColor());
        calendarView_->layer().setShadowOffset({ 5, 3 });
        calendarView_->layer().setShadowOpacity(0.7);
        calendarView_->layer().setShadowRadius(8);
    }
    return calendarView_;
}

const std::shared_ptr<ui::NavigationBar>& CalendarViewController::navigationBar()
{
    if (!navigationBar_) {
        navigationBar_ = ui::NavigationBar::create({ 0, 0, 320, 44 });
        navigationBar_->setTintColor(UIColorKVAdditions::navTintColor());
        // The title is read once, when the bar is built; a title set after that does not reach
        // this item.
        auto item = ui::NavigationItem::create(title());
        auto back = ui::Button::create({ 10, 5, 100, 22 }, ui::ButtonType::Custom);
        // The first 20 points of the picture keep their shape, and what follows stretches to fill
        // the 100-point button.
        if (auto image = kvCommonImage("ios7_backToMyMarto.png"))
            back->setBackgroundImage(image->stretchableImageWithLeftCapWidth(20, 0), ui::ControlStateNormal);
        std::string text = Bundle::main().localizedString("Back");
        // The text is measured in the regular face but drawn in bold, so part of the 23 extra
        // points goes to the wider bold letters.
        double textWidth = gfx::TextLayout::sizeOfLine(text, gfx::Font::systemFontOfSize(14)).width;
        auto label = ui::Label::create({ 18, 0, textWidth + 23, 20 });
        label->setFont(gfx::Font::boldSystemFontOfSize(14));
        label->setTextColor(gfx::Color::whiteColor());
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setText(text);
        back->addSubview(label);
        std::weak_ptr<ui::ViewController> weakSelf = sharedController();
        back->addAction(
            [weakSelf](ui::Control&) {
                if (auto self = std::static_pointer_cast<CalendarViewController>(weakSelf.lock()))
                    self->pressReturn();
            },
            ui::ControlEventTouchUpInside);
        item->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(back));
        navigationBar_->setItems({ item });
        navigationBar_->setBackgroundImage(kvCommonImage("home_title.png"));
    }
    return navigationBar_;
}

void CalendarViewController::goToLastMonth()
{
    calendarView()->movePrevMonth();
}

void CalendarViewController::goToNextMonth()
{
    calendarView()->moveNextMonth();
}

// Closes the page without a choice, as pressReturn does; neither of them calls the delegate.
void CalendarViewController::backAction()
{
    dismissViewControllerAnimated(true);
}

void CalendarViewController::pressReturn()
{
    dismissViewControllerAnimated(true);
}

void CalendarViewController::selectDateChanged(const GregorianDate& date)
{
    int weekday = weekdayOf(date);
    // Holds the controller through the dismissal and the delegate's call: either may release its
    // last other owner while *this is still in use.
    auto self = sharedController();
    dismissViewControllerAnimated(true);
    if (auto d = calendarViewControllerDelegate_.lock())
        d->selectDateChanged(date, weekday, *this);
}

// The point and height describe the calendar, not the page: the point is the calendar's origin
// within the page's view.
void CalendarViewController::monthChanged(const GregorianDate& month, gfx::Point viewLeftTop, float height)
{
    if (auto d = calendarViewControllerDelegate_.lock())
        d->monthChanged(month, viewLeftTop, height);
}

void CalendarViewController::beforeMonthChange(TdCalendarView& calendarView, const GregorianDate& willto)
{
    if (auto d = calendarViewControllerDelegate_.lock())
        d->beforeMonthChange(calendarView, willto);
}

// Runs each time the calendar prepares a drawing, so the label follows the month without the arrow
// handlers touching it.
void CalendarViewController::returnCurrentYearAndMonth(const GregorianDate& month)
{
    // Enough for the longest values: 11 characters for the year, 4 for the month, 3 UTF-8 bytes
    // for each of the two signs and the closing zero make 22.
    char buffer[32];
    std::snprintf(
        buffer, sizeof buffer, "%i年%d月", static_cast<int>(month.year), static_cast<int>(month.month));
    dateLbl()->setText(buffer);
}
