/*
 * Turns one task record into a filled header and, for a time task not yet open, a ticking
 * countdown. First build creates the subviews with the optional ones hidden and both buttons
 * inert; apply then chooses, by task kind, participation and status codes, which small look
 * helpers run. The helpers change only what they need and nothing resets the rest, so they rely on
 * a freshly built view. startCountdown stores the end time and the offset between server and
 * device clocks, and the ticks compute the remaining time from those two. The tick that finds none
 * left stops the timer and hands over the finish block.
 */
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"

#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// The device clock in whole milliseconds, the unit of the record's times; 12.3456 seconds gives
// 12345.
double detailHeadDeviceMs()
{
    return std::floor(platform::Clock::current().now() * 1000.0);
}

// The screen's width, not the header's: positions computed from it do not follow the frame given
// to initWithFrame.
double detailHeadW()
{
    return platform::ui::Screen::mainScreen().bounds().size.width;
}

bool detailHeadReasonSet(const std::string& reason)
{
    // The record keeps absent values as empty text; "null"-like texts are no reason either.
    return !reason.empty() && !platform::isNullWord(reason);
}

} // namespace

std::shared_ptr<KVRedPaperDetailTableHeadView> KVRedPaperDetailTableHeadView::initWithFrame(
    const Rect& frame, const std::shared_ptr<KVRedPaperDetailDTO>& dto, std::function<void()> timeFinishBlock)
{
    // The order matters. The finish block is stored before apply because a countdown can end
    // inside it, build comes before apply because apply writes to the subviews, and the shared_ptr
    // exists first because starting a countdown calls shared_from_this.
    std::shared_ptr<KVRedPaperDetailTableHeadView> view(new KVRedPaperDetailTableHeadView(frame));
    view->timeFinishBlock_ = std::move(timeFinishBlock);
    view->build();
    view->apply(dto);
    return view;
}

KVRedPaperDetailTableHeadView::~KVRedPaperDetailTableHeadView()
{
    if (detailTimer_)
        detailTimer_->invalidate();
}

// Hours are not wrapped into days: 3725 gives "01时02分05秒" and 90000 gives "25时00分00秒". Expects a
// count that is not negative, which addTimeOut ensures by handling the end separately.
std::string KVRedPaperDetailTableHeadView::timeFormatted(int seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02d时%02d分%02d秒", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

// Returns only the "HH:MM" part, such as "09:05"; the day word is left to the caller through
// today, which may be null. Both times are divided by 1000 because dates are built from seconds.
std::string KVRedPaperDetailTableHeadView::openingClock(double taskEndTime, double serverTime, bool* today)
{
    const platform::Calendar calendar;
    const auto open = calendar.components(platform::Date::fromTimeIntervalSince1970(taskEndTime / 1000.0));
    const auto server = calendar.components(platform::Date::fromTimeIntervalSince1970(serverTime / 1000.0));
    if (today)
        *today = open.day == server.day;
    auto two = [](int value) { return (value > 9 ? "" : "0") + std::to_string(value); };
    return two(open.hour.value_or(0)) + ":" + two(open.minute.value_or(0));
}

void KVRedPaperDetailTableHeadView::build()
{
    const double W = detailHeadW();
    const double SW = frame().size.width;
    loadingView_ = platform::ui::ActivityIndicatorView::create(Rect(W / 2 - 40, 220, 50, 50));
    loadingView_->setActivityIndicatorViewStyle(platform::ui::ActivityIndicatorViewStyle::Gray);
    addSubview(loadingView_);
    labTopshare_ = platform::ui::Label::create(Rect(0, 12, W - 40, 30));
    labTopshare_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labTopshare_->setTextColor(redPaperColor("f15641"));
    labTopshare_->setFont(Font::systemFontOfSize(14));
    addSubview(labTopshare_);
    labTopshareMoney_ = platform::ui::Label::create(Rect(0, 47, SW - 40, 30));
    labTopshareMoney_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labTopshareMoney_->setTextColor(redPaperColor("f15641"));
    addSubview(labTopshareMoney_);
    // Both buttons start at the same corner and differ in width; the states that use the round one
    // give it a new frame. Interaction is off until a state enables it, so a state without an
    // action leaves its button dead.
    for (auto* button : { &btnletterhead_, &btnletterTimeHead_ }) {
        *button = platform::ui::Button::create(Rect(47, 106, button == &btnletterhead_ ? W - 95 : 50, 50));
        (*button)->layer().setCornerRadius(5);
        (*button)->setUserInteractionEnabled(false);
        (*button)->setTitleColor(redPaperColor("ffe7b8"));
        addSubview(*button);
    }
    btnletterhead_->setAccessibilityIdentifier("redpaper.detail.main");
    btnletterTimeHead_->setAccessibilityIdentifier("redpaper.detail.grab");
    btnagree_ = platform::ui::Button::create(Rect(W / 2 - 140, 158, 30, 30));
    btnagree_->setImage(redPaperImage("repaper_yes"));
    btnagree_->setImage(redPaperImage("repaper_no"), platform::ui::ControlStateSelected);
    btnagree_->setHidden(true);
    addSubview(btnagree_);
    labAgree_ = platform::ui::Label::create(Rect(W / 2 - 110, 158, 60, 30));
    labAgree_->setText("同意并接受");
    labAgree_->setFont(Font::systemFontOfSize(12));
    labAgree_->setTextColor(redPaperColor("999999"));
    labAgree_->setHidden(true);
    addSubview(labAgree_);
    btnxieyi_ = platform::ui::Button::create(Rect(W / 2 - 55, 158, 180, 30));
    btnxieyi_->setTitle("《普路摩拼手气红包服务协议》");
    btnxieyi_->titleLabel()->setFont(Font::systemFontOfSize(12));
    btnxieyi_->setTitleColor(redPaperColor("3399ff"));
    btnxieyi_->setHidden(true);
    addSubview(btnxieyi_);
    // Occupies the same strip at y 158 as the agreement row. They do not collide, because the row
    // appears only for viewers who have not joined and the note only for those who have.
    labNote_ = platform::ui::Label::create(Rect((W - 40) / 2 - 90, 158, 180, 30));
    labNote_->setText("已为您存入普路摩余额");
    labNote_->setTextAlignment(platform::gfx::TextAlignment::Center);
    labNote_->setFont(Font::systemFontOfSize(12));
    labNote_->setTextColor(redPaperColor("f15641"));
    labNote_->setHidden(true);
    addSubview(labNote_);
    imageRightTop_ = platform::ui::ImageView::create(Rect(W - 180, 0, 180, 152));
    imageRightTop_->setImage(redPaperImage("redpaper_detail_shouqixia"));
    imageRightTop_->setContentMode(platform::ui::ContentMode::Top);
    imageRightTop_->setHidden(true);
    addSubview(imageRightTop_);
}

// The look of a button that can be tapped. This is the one place where the wide button is enabled.
void KVRedPaperDetailTableHeadView::actionLook(const std::string& title)
{
    btnletterhead_->setTitle(title);
    btnletterhead_->setUserInteractionEnabled(true);
    btnletterhead_->setBackgroundImage(redPaperImage("repaper_redbtnback"));
}

// The look of a finished state. It leaves interaction alone, so the button stays disabled as build
// set it.
void KVRedPaperDetailTableHeadView::doneLook(const std::string& title)
{
    btnletterhead_->setTitle(title);
    btnletterhead_->setTitleColor(redPaperColor("f15641"));
    btnletterhead_->setBackgroundColor(Color::clearColor());
    btnletterhead_->setBackgroundImage(redPaperImage("repaper_alreadypart"));
}

// For states whose headline stands alone: larger text, moved down from y 12 to y 40.
void KVRedPaperDetailTableHeadView::largeHeadline(const std::string& text)
{
    labTopshare_->setFont(Font::systemFontOfSize(20));
    labTopshare_->setFrame(Rect(0, 40, detailHeadW() - 26, 30));
    labTopshare_->setText(text);
}

// Shows an amount with two decimals, so 1.5 becomes "1.50元".
void KVRedPaperDetailTableHeadView::amountLine(double yuan)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f元", yuan);
    labTopshareMoney_->setAttributedText(platform::gfx::AttributedString(
        text, { .font = Font::systemFontOfSize(40), .foregroundColor = redPaperColor("f15641") }));
    // Tall enough for the 40-point figures.
    auto frame = labTopshareMoney_->frame();
    frame.size.height = std::max(frame.size.height, 48.0);
    labTopshareMoney_->setFrame(frame);
}

// The headline has no text in this state, so the second label moves up into its place. The minutes
// are inserted as text: "30" gives "红包开抢前30分钟任务关闭".
void KVRedPaperDetailTableHeadView::closedLine(const std::string& closeTime)
{
    labTopshareMoney_->setFrame(Rect(0, 40, detailHeadW() - 26, 30));
    labTopshareMoney_->setFont(Font::systemFontOfSize(17));
    labTopshareMoney_->setTextColor(redPaperColor("f15641"));
    labTopshareMoney_->setText("红包开抢前" + closeTime + "分钟任务关闭");
}

// Swaps the emphasis of the two labels: the headline becomes the 32-point clock and the second
// line a small caption under it.
void KVRedPaperDetailTableHeadView::countdownLayout()
{
    const double W = detailHeadW();
    labTopshare_->setFrame(Rect(0, 30, W - 26, 30));
    labTopshare_->setFont(Font::systemFontOfSize(32));
    labTopshareMoney_->setFrame(Rect(0, 65, W - 26, 30));
    labTopshareMoney_->setFont(Font::systemFontOfSize(12));
    labTopshareMoney_->setTextColor(redPaperColor("cf9700"));
}

void KVRedPaperDetailTableHeadView::received(const KVRedPaperDetailDTO& dto)
{
    labTopshare_->setText("您已分得");
    labNote_->setText("已为您存入普路摩余额");
    labNote_->setHidden(false);
    // For queryUserIsBest "0" means yes, while for queryUserIsPartake "0" means the viewer has not
    // joined.
    doneLook(dto.queryUserIsBest == "0" ? "红包已领，最佳手气" : "红包已领");
    amountLine(dto.queryUserGetAmount);
}

void KVRedPaperDetailTableHeadView::refundNote()
{
    labNote_->setText("资金会原路退回至您的付款账户");
    labNote_->setHidden(false);
}

void KVRedPaperDetailTableHeadView::agreementRow()
{
    btnagree_->setHidden(false);
    labAgree_->setHidden(false);
    btnxieyi_->setHidden(false);
}

void KVRedPaperDetailTableHeadView::apply(const std::shared_ptr<KVRedPaperDetailDTO>& dto)
{
    // Without a record only the query state is shown; returning here keeps the code below from
    // dereferencing null.
    if (!dto) {
        const double W = detailHeadW();
        labTopshare_->setText("参与结果获取异常");
        labTopshare_->setFrame(Rect(0, 30, W - 26, 30));
        labTopshare_->setFont(Font::systemFontOfSize(17));
        labTopshareMoney_->setFrame(Rect(0, 65, W - 26, 30));
        labTopshareMoney_->setFont(Font::systemFontOfSize(12));
        labTopshareMoney_->setTextColor(redPaperColor("cf9700"));
        labTopshareMoney_->setNumberOfLines(2);
        labTopshareMoney_->setText("您可再次查询参与结果，参与失败系统将自动退款至您原账户");
        actionLook("再次查询");
        return;
    }
    // Any kind other than "1", an empty one included, is treated as a time task.
    if (dto->hbType == "1")
        applyPeople(*dto);
    else
        applyTime(*dto);
    // Runs after both kinds so that a failure reason replaces whatever they put in the second
    // line.
    if (detailHeadReasonSet(dto->queryUserFailReason)) {
        labTopshareMoney_->setFrame(Rect(0, 40, detailHeadW() - 26, 30));
        labTopshareMoney_->setFont(Font::systemFontOfSize(17));
        labTopshareMoney_->setTextColor(redPaperColor("f15641"));
        // An amount may have been set as attributed text before; it is cleared first so that the
        // plain reason takes its place.
        labTopshareMoney_->setAttributedText(std::nullopt);
        labTopshareMoney_->setText(dto->queryUserFailReason);
        labTopshareMoney_->setAdjustsFontSizeToFitWidth(true);
    }
}

void KVRedPaperDetailTableHeadView::applyPeople(const KVRedPaperDetailDTO& dto)
{
    const std::string& status = dto.status;
    const std::string& sub = dto.queryUserSubTaskStatus;
    // For a viewer who has not joined, the task's status alone decides. A status not listed leaves
    // the labels empty and the button disabled.
    if (dto.queryUserIsPartake == "0") {
        if (status == "111") {
            largeHeadline("任务已完成，红包正在被瓜分");
            doneLook("任务已完成");
        } else if (status == "113") {
            largeHeadline("任务已完成，红包已被瓜分");
            doneLook("任务已完成");
        } else if (status == "101") {
            labTopshare_->setText("最高可分");
            amountLine(dto.maxGetAmount);
            actionLook("戳我参与");
            agreementRow();
        } else if (status == "112" || status == "114") {
            largeHeadline("来晚了，任务失败");
            doneLook("任务超时");
        }
        return;
    }
    if (dto.queryUserIsPartake != "1")
        return;
    // The first two cases need the task's status as well, since sub "11" covers both waiting and
    // ready to open. From there on the viewer's own status is enough.
    if (status == "101" && sub == "11") {
        labTopshare_->setText("最高可分");
        amountLine(dto.maxGetAmount);
        // Set directly rather than through actionLook, so the button shows the state but cannot be
        // tapped.
        btnletterhead_->setTitle("已参与");
        btnletterhead_->setTitleColor(redPaperColor("f15641"));
        btnletterhead_->setBackgroundImage(redPaperImage("repaper_alreadypart"));
    } else if (status == "111" && sub == "11") {
        largeHeadline("拼手气的时候到啦");
        actionLook("戳我拆红包");
    } else if (sub == "15" || sub == "13") {
        received(dto);
    } else if (sub == "12") {
        refundNote();
        doneLook("退款中");
    } else if (sub == "14") {
        labTopshare_->setFrame(Rect(0, 40, detailHeadW() - 26, 30));
        refundNote();
        doneLook("退款成功");
    } else if (sub == "99") {
        labTopshare_->setText("24小时未完成");
        doneLook("任务关闭");
    }
}

void KVRedPaperDetailTableHeadView::applyTime(const KVRedPaperDetailDTO& dto)
{
    const std::string& status = dto.status;
    const std::string& sub = dto.queryUserSubTaskStatus;
    // An unknown server clock counts as the device's.
    const double server = dto.currentTime > 0 ? dto.currentTime : detailHeadDeviceMs();
    if (dto.queryUserIsPartake == "0") {
        // A task still marked "101" counts as closed once its end time has passed on the server's
        // clock. When both times are equal it goes on to the countdown, which then ends in its
        // first tick.
        if (status == "111" || status == "113" || status == "112" || status == "114"
            || (status == "101" && dto.taskEndTime < server)) {
            closedLine(dto.closeTime);
            actionLook("我也要发起");
        } else if (status == "101") {
            actionLook("戳我参与");
            agreementRow();
            startCountdown(dto, true);
        }
        return;
    }
    if (dto.queryUserIsPartake != "1")
        return;
    // Sub "11" splits by the clock: before the end time the viewer waits with a countdown, from
    // that moment on the button offers the grab.
    if (sub == "11" && server < dto.taskEndTime) {
        btnletterTimeHead_->setTitle("等待开抢");
        btnletterTimeHead_->setBackgroundImage(redPaperImage("redpaper_detail_btnqiangNo"));
        // Centred within the width W - 26, the same width the countdown labels use: at 375 points
        // x is 349 / 2 - 50 = 124.5.
        btnletterTimeHead_->setFrame(Rect((detailHeadW() - 26) / 2 - 50, 106, 100, 100));
        btnletterTimeHead_->setUserInteractionEnabled(true);
        startCountdown(dto, false);
    } else if (sub == "11") {
        countdownLayout();
        labTopshare_->setText("00时00分00秒");
        labTopshareMoney_->setText("红包正在开抢");
        btnletterTimeHead_->setTitle("抢红包");
        btnletterTimeHead_->setBackgroundImage(redPaperImage("redpaper_detail_btnqiang"));
        btnletterTimeHead_->setFrame(Rect((detailHeadW() - 26) / 2 - 50, 106, 100, 100));
        btnletterTimeHead_->setUserInteractionEnabled(true);
        initIBeaconAnimate(btnletterTimeHead_);
    } else if (sub == "15" || sub == "13") {
        received(dto);
        // There is one badge image, so when several conditions hold the last one wins: first, then
        // best, then the smallest amount.
        if (dto.queryUserIsFirst == "0")
            showBadge("redpaper_detail_shousuxia");
        if (dto.queryUserIsBest == "0")
            showBadge("redpaper_detail_shouqixia");
        // Rounding to hundredths avoids comparing a double exactly: 0.01 yuan becomes 1 and
        // matches, 0.02 becomes 2 and does not.
        if (std::lround(dto.queryUserGetAmount * 100) == 1)
            showBadge("redpaper_detail_beijujun");
    } else if (sub == "14") {
        labTopshare_->setFrame(Rect(0, 40, detailHeadW() - 26, 30));
        refundNote();
        doneLook("退款成功");
    } else if (sub == "98" || sub == "16") {
        labTopshareMoney_->setFrame(Rect(0, 60, detailHeadW() - 26, 30));
        labTopshareMoney_->setFont(Font::systemFontOfSize(17));
        labTopshareMoney_->setTextColor(redPaperColor("f15641"));
        labTopshareMoney_->setText("很遗憾，红包已被抢光，下次早点来哦~");
        actionLook("我也要发起");
    } else if (sub == "12") {
        refundNote();
        doneLook("退款中");
    } else if (sub == "99") {
        labTopshare_->setText("24小时未完成");
        doneLook("任务关闭");
    }
}

void KVRedPaperDetailTableHeadView::showBadge(const std::string& name)
{
    badgeName_ = name;
    imageRightTop_->setImage(redPaperImage(name));
    imageRightTop_->setHidden(false);
}

// withStopNotice adds the closing rule for viewers who may still join, for example
// "红包在今天09:05开抢，开抢前30分钟停止参与".
void KVRedPaperDetailTableHeadView::startCountdown(const KVRedPaperDetailDTO& dto, bool withStopNotice)
{
    countdownLayout();
    const double device = detailHeadDeviceMs();
    const double server = dto.currentTime > 0 ? dto.currentTime : device;
    taskEndTime_ = dto.taskEndTime;
    // Holds an offset, not a time: what must be added to the device clock to get the server's.
    // With the server at 1000000 and the device at 1002000 it is -2000. An unknown server time
    // makes it 0.
    currentTime_ = server - device;
    bool today = true;
    const std::string clock = openingClock(dto.taskEndTime, server, &today);
    std::string line = std::string("红包在") + (today ? "今天" : "明天") + clock + "开抢";
    if (withStopNotice)
        line += "，开抢前" + dto.closeTime + "分钟停止参与";
    labTopshareMoney_->setText(line);
    // Ticks once at once, so the clock is filled in without waiting a second for the timer.
    changeDetailTime();
    // A countdown that already ended stopped itself in the first tick.
    if (!countdownEnded_)
        startNStimer();
}

void KVRedPaperDetailTableHeadView::startNStimer()
{
    // A second call while counting does nothing; otherwise two timers would run and only the later
    // one could be stopped.
    if (detailTimer_)
        return;
    // The timer itself holds the header weakly. Its lifetime during the countdown hangs on
    // keptWhileCounting_ alone, which stopNStimer can release.
    std::weak_ptr<KVRedPaperDetailTableHeadView> weak
        = std::static_pointer_cast<KVRedPaperDetailTableHeadView>(shared_from_this());
    detailTimer_ = platform::Timer::scheduled(1.0, true, [weak](platform::Timer&) {
        if (auto view = weak.lock())
            view->changeDetailTime();
    });
    // The running countdown keeps its header, also after the owner took it away.
    keptWhileCounting_ = std::static_pointer_cast<KVRedPaperDetailTableHeadView>(shared_from_this());
}

// Can be called when no timer runs. An owner that drops the header before zero must call this if
// it should be freed early, since the header otherwise holds itself until the countdown ends.
void KVRedPaperDetailTableHeadView::stopNStimer()
{
    if (detailTimer_)
        detailTimer_->invalidate();
    detailTimer_.reset();
    // Released last: this may be the header's final owner.
    auto kept = std::move(keptWhileCounting_);
}

void KVRedPaperDetailTableHeadView::changeDetailTime()
{
    addTimeOut();
}

void KVRedPaperDetailTableHeadView::addTimeOut()
{
    // Recomputed from the clock on each tick instead of counting down, so late or missed ticks
    // cause no drift. With the offset -2000, the device at 1010000 and the end at 1068000, 60000
    // ms are left and "00时01分00秒" is shown.
    const double left = taskEndTime_ - (detailHeadDeviceMs() + currentTime_);
    detailTimeOut_ = static_cast<int>(left / 1000);
    // Tests the milliseconds, not the truncated seconds: with 400 ms left the label already reads
    // zero, but the countdown ends only on a later tick.
    if (left <= 0) {
        detailTimeOut_ = 0;
        countdownEnded_ = true;
        // stopNStimer gives up the reference the countdown held; this one keeps the header's
        // members valid for the lines after it.
        auto self = std::static_pointer_cast<KVRedPaperDetailTableHeadView>(shared_from_this());
        stopNStimer();
        labTopshare_->setText("0小时0分0秒");
        // Once, after this tick: the owner reloads and replaces this header.
        if (auto finish = std::exchange(timeFinishBlock_, nullptr))
            platform::RunLoop::main().post([finish] { finish(); });
        return;
    }
    labTopshare_->setText(timeFormatted(detailTimeOut_));
}

// Grows the view to 1.2 times its size and back, 0.8 seconds each way, without end. The closure
// holds the view weakly, so the animation does not own it.
void KVRedPaperDetailTableHeadView::initIBeaconAnimate(const std::shared_ptr<platform::ui::View>& view)
{
    pulsing_ = true;
    std::weak_ptr<platform::ui::View> weak = view;
    platform::ui::View::animateWithDuration(0.8, 0,
        platform::ui::AnimationOptionRepeat | platform::ui::AnimationOptionAutoreverse
            | platform::ui::AnimationOptionCurveEaseOut,
        [weak] {
            if (auto target = weak.lock())
                target->setTransform(platform::gfx::AffineTransform::makeScale(1.2, 1.2));
        });
}
